#!/usr/bin/env bash
# Showing a photo on the picture page against one full decode by djpeg, in the same run: makes
# photo-like baseline pictures of 6000 x 4000 and 12000 x 9000, a progressive copy of the first
# (jpegtran), takes the files given besides (a wallpaper, say), and runs show_bench over them with
# each build folder given in turn (a second one: an older build to compare with), REPEATS times.
# Then the first photo a process shows, as after the program's start: FIRSTS fresh processes per file
# and build (show_bench --first), the builds taking turns, on all processors and again on two
# (taskset -c 0,1); the medians of the first and the second photo's time over djpeg's, process by
# process.
# Last a held Down key: BURSTS runs per build (default 3; 0 skips them) of show_bench --burst with
# BURST presses (default 200) at key repeat through names of the 6000 x 4000 baseline photo, on all
# processors and on two; each line gives the presses, the seconds they took and the seconds from the
# last press until the last photo was on view.
# Usage: bench/show_compare.sh [build folder=build] [second build folder] [-- more pictures...]
# Environment: RUNS (runs per file in show_bench, default 5), REPEATS (default 2), FIRSTS (default 9;
# 0 skips the first photos), ONLY_FIRST (set: only the first photos), TILE (a wallpaper,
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

if [ -z "${ONLY_FIRST:-}" ]; then
  for ((r = 1; r <= ${REPEATS:-2}; ++r)); do
    for b in "${builds[@]}"; do
      echo "== $b (load $(cut -d' ' -f1-3 /proc/loadavg))"
      "$b/bench/show_bench" --runs "${RUNS:-5}" "${files[@]}" 2>/dev/null
    done
  done
fi

# The median of column $1 over column $2 of the lines in file $3.
ratio() {
  awk -v a="$1" -v b="$2" '{ print $a / $b }' "$3" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
firsts=${FIRSTS:-9}
for cpus in all 0,1; do
  [ "$firsts" -gt 0 ] || break
  pin=()
  [ "$cpus" = all ] || pin=(taskset -c "$cpus")
  echo "== first photo of a process, processors: $cpus (load $(cut -d' ' -f1-3 /proc/loadavg))"
  printf '%-30s %-40s %9s %9s %9s %11s %11s\n' file build "djpeg s" "first/dj" "second/dj" "first cpu/dj" "second cpu/dj"
  for f in "${files[@]}"; do
    for ((i = 0; i < ${#builds[@]}; ++i)); do
      : >"$work/first-$i"
    done
    for ((n = 1; n <= firsts; ++n)); do
      for ((i = 0; i < ${#builds[@]}; ++i)); do
        "${pin[@]}" "${builds[$i]}/bench/show_bench" --first "$f" 2>/dev/null >>"$work/first-$i"
      done
    done
    for ((i = 0; i < ${#builds[@]}; ++i)); do
      out="$work/first-$i"
      djpeg_s=$(awk '{ print $3 }' "$out" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
      printf '%-30s %-40s %9.4f %9.3f %9.3f %11.3f %11.3f\n' "$(basename "$f")" "${builds[$i]}" "$djpeg_s" \
        "$(ratio 1 3 "$out")" "$(ratio 2 3 "$out")" "$(ratio 4 6 "$out")" "$(ratio 5 6 "$out")"
    done
  done
done

for cpus in all 0,1; do
  pin=()
  [ "$cpus" = all ] || pin=(taskset -c "$cpus")
  for ((r = 1; r <= ${BURSTS:-3}; ++r)); do
    for b in "${builds[@]}"; do
      echo "== held key, processors: $cpus, $b (load $(cut -d' ' -f1-3 /proc/loadavg)): $("${pin[@]}" "$b/bench/show_bench" --burst "${BURST:-200}" "$work/baseline-6000x4000.jpg" 2>/dev/null)"
    done
  done
done
