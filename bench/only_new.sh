#!/usr/bin/env bash
# What "only new photos" costs when nothing changed, against a full build of the same gallery: for each
# count, a folder of that many small photos (make_pictures, WIDTHxHEIGHT) is built whole and then
# again with only new photos by build_bench, RUNS times in turn for each build folder given; the
# medians of both walls, their ratio and the peak memory are printed. Run it under taskset to time it
# on fewer cores.
# Usage: bench/only_new.sh "<count> [count...]" [runs=3] [build folder=build] [second build folder]
# Environment: WIDTH (64), HEIGHT (48).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
counts="${1:?usage: $0 \"<count> [count...]\" [runs] [build folder] [second build folder]}"
runs="${2:-3}"
builds=("${3:-$here/../build}")
[ -n "${4:-}" ] && builds+=("$4")
for b in "${builds[@]}"; do
  [ -x "$b/bench/build_bench" ] || { echo "$b/bench/build_bench is missing: build the project first" >&2; exit 1; }
done
language="$here/../data/kivryx_en.lng"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "$(nproc) cores, $runs runs each (medians), load now: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %-7s %10s %12s %8s %9s\n' "build" "photos" "full s" "only new s" "ratio" "peak MB"
for count in $counts; do
  "${builds[0]}/bench/make_pictures" "$work/photos" "$count" "${WIDTH:-64}" "${HEIGHT:-48}" 80 >/dev/null
  for ((r = 1; r <= runs; ++r)); do
    for i in "${!builds[@]}"; do
      rm -rf "$work/gallery"
      "${builds[$i]}/bench/build_bench" --build --only-new --language "$language" "$work/photos" "$work/gallery" \
        >"$work/out-$i-$r"
    done
  done
  for i in "${!builds[@]}"; do
    full="$(cat "$work"/out-"$i"-* | grep -v '^only new' | sed 's/.*wall \([0-9.]*\) s.*/\1/' | median)"
    onlynew="$(cat "$work"/out-"$i"-* | grep '^only new' | sed 's/.*wall \([0-9.]*\) s.*/\1/' | median)"
    peak="$(cat "$work"/out-"$i"-* | grep '^only new' | sed 's/.*peak \([0-9]*\) MB.*/\1/' | median)"
    printf '%-8s %-7s %10.2f %12.2f %8.3f %9s\n' "$((i + 1))" "$count" "$full" "$onlynew" \
      "$(awk -v a="$onlynew" -v b="$full" 'BEGIN { print a / b }')" "$peak"
  done
  rm -rf "$work/photos" "$work"/out-*
done
