#!/usr/bin/env bash
# Peak memory of a whole build against the number of pictures: the folder as it is (1x), and with
# every picture there 4 and 16 times (hard links named beside it, so the copies cost no disk), each
# built RUNS times in turn with build_bench; the medians of the peak, the wall and the CPU time are
# printed with the peak of 4x and 16x over the peak of 1x. With a second build folder, its
# build_bench (an older build, say) runs in turn with the first on the same folders.
# Usage: bench/memory_growth.sh <folder of .jpg files> [build folder=build] [runs=3] [second build folder]
# Without a folder, the wallpaper folder is prepared first (bench/prepare_wallpapers.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=bench/bench_folder.sh
. "$here/bench_folder.sh"
bench_folder "${1:-}"
builds=("${2:-$here/../build}")
runs="${3:-3}"
[ -n "${4:-}" ] && builds+=("$4")
for b in "${builds[@]}"; do
  [ -x "$b/bench/build_bench" ] || { echo "$b/bench/build_bench is missing: build the project first" >&2; exit 1; }
done
language="$here/../data/kivryx_en.lng"

times=(1 4 16)
for t in "${times[@]}"; do
  mkdir -p "$work/x$t"
  find "$folder" -maxdepth 1 -iname '*.jp*g' -print0 | while IFS= read -r -d '' f; do
    base="$(basename "$f")"
    for ((k = 1; k <= t; ++k)); do
      ln "$f" "$work/x$t/${base%.*}-$(printf '%02d' "$k").jpg" 2>/dev/null || cp "$f" "$work/x$t/${base%.*}-$(printf '%02d' "$k").jpg"
    done
  done
done

# The timer's line is "wall user system peak-KB".
for ((r = 1; r <= runs; ++r)); do
  for t in "${times[@]}"; do
    for i in "${!builds[@]}"; do
      out="$work/out"
      rm -rf "$out" && mkdir -p "$out"
      /usr/bin/time -f "%e %U %S %M" -o "$work/time-$i-$t-$r" \
        "${builds[$i]}/bench/build_bench" --build --language "$language" "$work/x$t" "$out" >/dev/null
    done
  done
done
rm -rf "$work/out"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
count="$(find "$folder" -maxdepth 1 -iname '*.jp*g' | wc -l)"
echo "$count pictures in $folder, $(nproc) cores, $runs runs each (medians), load now: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %-6s %8s %8s %9s %12s\n' "build" "times" "wall s" "cpu s" "peak MB" "peak / 1x"
for i in "${!builds[@]}"; do
  base=""
  for t in "${times[@]}"; do
    wall="$(cat "$work"/time-"$i"-"$t"-* | awk '{ print $1 }' | median)"
    cpu="$(cat "$work"/time-"$i"-"$t"-* | awk '{ print $2 + $3 }' | median)"
    peak="$(cat "$work"/time-"$i"-"$t"-* | awk '{ print $4 / 1024 }' | median)"
    [ -n "$base" ] || base="$peak"
    printf '%-8s %-6s %8.2f %8.2f %9.0f %12.2f\n' "$((i + 1))" "${t}x" "$wall" "$cpu" "$peak" \
      "$(awk -v p="$peak" -v b="$base" 'BEGIN { print p / b }')"
  done
done
