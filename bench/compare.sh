#!/usr/bin/env bash
# One command for the build's speed against its peers on the same folder in the same run: a whole
# build with every task (640 x 480 pictures, 64-pixel thumbnails) through build_bench, vipsthumbnail
# and ImageMagick making the same two outputs per file with one process per file, as many at once as
# there are cores (both shrinking on load), and one serial full decode of every file (djpeg) as the
# yardstick for CPU time. Each runs RUNS times in turn; the medians are printed with the ratios. With
# an earlier build folder, its build_bench (the build before a change, say) runs in turn with the
# others on the same folder, and the build's wall and CPU time are given over the earlier build's,
# with the lowest PSNR of its pictures and thumbnails against the earlier build's (bench/picture_psnr).
# Usage: bench/compare.sh <folder of .jpg files> [build folder=build] [runs=3] [earlier build folder]
# Without a folder, the wallpaper folder is prepared first (bench/prepare_wallpapers.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=bench/bench_folder.sh
. "$here/bench_folder.sh"
bench_folder "${1:-}"
build="${2:-$here/../build}"
runs="${3:-3}"
bench="$build/bench/build_bench"
earlier="${4:+$4/bench/build_bench}"
programs=("$bench")
[ -z "$earlier" ] || programs+=("$earlier")
for b in "${programs[@]}"; do
  [ -x "$b" ] || { echo "$b is missing: build the project first" >&2; exit 1; }
done
cores="$(nproc)"

# Each contestant writes into a fresh folder; the timer's line is "wall user system peak-KB".
build_cmd() { "$bench" --build --language "$language" "$folder" "$1" >/dev/null; }
earlier_cmd() { "$earlier" --build --language "$language" "$folder" "$1" >/dev/null; }
vips_cmd() {
  find "$folder" -maxdepth 1 -iname '*.jp*g' -print0 | xargs -0 -P "$cores" -n 1 sh -c \
    'b=$(basename "$1" .jpg); vipsthumbnail "$1" -s 640x480 -o "$0/$b.jpg[Q=100]" &&
     vipsthumbnail "$1" -s 64 -o "$0/th_$b.jpg[Q=100]"' "$1"
}
magick_cmd() {
  find "$folder" -maxdepth 1 -iname '*.jp*g' -print0 | xargs -0 -P "$cores" -n 1 sh -c \
    'b=$(basename "$1" .jpg); convert -define jpeg:size=1280x960 "$1" -resize 640x480 -quality 100 \
     -write "$0/$b.jpg" -resize 64x64 "$0/th_$b.jpg"' "$1"
}
djpeg_cmd() {
  find "$folder" -maxdepth 1 -iname '*.jp*g' -print0 | sort -z | xargs -0 -n 1 djpeg -outfile /dev/null
}
export -f build_cmd earlier_cmd vips_cmd magick_cmd djpeg_cmd
language="$here/../data/kivryx_en.lng"
export bench earlier folder cores language

names=(build vipsthumbnail imagemagick djpeg-serial)
cmds=(build_cmd vips_cmd magick_cmd djpeg_cmd)
if [ -n "$earlier" ]; then
  names+=(earlier-build)
  cmds+=(earlier_cmd)
fi
for ((r = 1; r <= runs; ++r)); do
  for i in "${!names[@]}"; do
    out="$work/out-$i-$r"
    mkdir -p "$out"
    /usr/bin/time -f "%e %U %S %M" -o "$work/time-$i-$r" bash -c "${cmds[$i]} $out" 2>/dev/null
    # The last run's galleries of the two builds are kept to be compared.
    [ "$r" -eq "$runs" ] && { [ "$i" -eq 0 ] || [ "$i" -eq 4 ]; } || rm -rf "$out"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A wall cpu peak
for i in "${!names[@]}"; do
  wall[$i]="$(cat "$work"/time-"$i"-* | awk '{ print $1 }' | median)"
  cpu[$i]="$(cat "$work"/time-"$i"-* | awk '{ print $2 + $3 }' | median)"
  peak[$i]="$(cat "$work"/time-"$i"-* | awk '{ print $4 / 1024 }' | median)"
done
count="$(find "$folder" -maxdepth 1 -iname '*.jp*g' | wc -l)"
echo "$count pictures in $folder, $cores cores, $runs runs each (medians), load now: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-14s %8s %8s %10s\n' "" "wall s" "cpu s" "peak MB"
for i in "${!names[@]}"; do
  printf '%-14s %8.2f %8.2f %10.0f\n' "${names[$i]}" "${wall[$i]}" "${cpu[$i]}" "${peak[$i]}"
done
fastest="$(printf '%s\n%s\n' "${wall[1]}" "${wall[2]}" | sort -g | head -n 1)"
awk -v b="${wall[0]}" -v f="$fastest" -v c="${cpu[0]}" -v d="${cpu[3]}" 'BEGIN {
  printf "build wall / faster peer wall: %.2f (target at most 0.3)\n", b / f
  printf "build cpu / serial decode cpu: %.2f (target at most 0.9)\n", c / d }'
if [ -n "$earlier" ]; then
  awk -v b="${wall[0]}" -v e="${wall[4]}" -v c="${cpu[0]}" -v f="${cpu[4]}" 'BEGIN {
    printf "build / earlier build: wall %.2f, cpu %.2f\n", b / e, c / f }'
  # Every picture and thumbnail against the earlier build's: the lowest PSNR, and the pages and
  # style sheet byte for byte.
  echo -n "against the earlier build: "
  "$build/bench/picture_psnr" "$work/out-0-$runs" "$work/out-4-$runs" || true
fi
