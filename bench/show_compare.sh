#!/usr/bin/env bash
# Showing a photo on the picture page against one full decode by djpeg, in the same run: makes
# photo-like baseline pictures of 6000 x 4000 and 12000 x 9000, a progressive copy of the first
# (jpegtran), takes the files given besides (a wallpaper, say), and runs show_bench over them with
# each build folder given in turn (a second one: an older build to compare with), REPEATS times.
# Usage: bench/show_compare.sh [build folder=build] [second build folder] [-- more pictures...]
# Environment: RUNS (runs per file in show_bench, default 5), REPEATS (default 2), TILE (a wallpaper,
# 2560 x 1600 say: its tiles saved at quality 92 with colour sampled 4:2:0 as 6000 x 4000 baseline and
# progressive and 12000 x 9000 baseline photos are shown too, and the wallpaper itself).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/../scripts/bench-setup.sh"
builds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  builds+=("$1")
  shift
done
[ $# -gt 0 ] && shift
[ ${#builds[@]} -gt 0 ] || builds=("$here/../build")
for b in "${builds[@]}"; do
  [ -x "$b/bench/show_bench" ] || { echo "$b/bench/show_bench is missing: build the project first" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make="${builds[0]}/bench/make_pictures"
"$make" "$work/a" 1 6000 4000 92 >/dev/null
"$make" "$work/b" 1 12000 9000 92 >/dev/null
mv "$work/a/photo001.jpg" "$work/baseline-6000x4000.jpg"
mv "$work/b/photo001.jpg" "$work/baseline-12000x9000.jpg"
jpegtran -progressive -outfile "$work/progressive-6000x4000.jpg" "$work/baseline-6000x4000.jpg"
files=("$work/baseline-6000x4000.jpg" "$work/progressive-6000x4000.jpg" "$work/baseline-12000x9000.jpg" "$@")
if [ -n "${TILE:-}" ]; then
  for size in 6000x4000 12000x9000; do
    convert -size "$size" "tile:$TILE" -sampling-factor 2x2 -quality 92 "$work/tile-$size.jpg"
  done
  jpegtran -progressive -outfile "$work/tile-progressive-6000x4000.jpg" "$work/tile-6000x4000.jpg"
  files+=("$work/tile-6000x4000.jpg" "$work/tile-progressive-6000x4000.jpg" "$work/tile-12000x9000.jpg" "$TILE")
fi

for ((r = 1; r <= ${REPEATS:-2}; ++r)); do
  for b in "${builds[@]}"; do
    echo "== $b (load $(cut -d' ' -f1-3 /proc/loadavg))"
    "$b/bench/show_bench" --runs "${RUNS:-5}" "${files[@]}" 2>/dev/null
  done
done
