#!/usr/bin/env bash
# Prepares a folder of large photos of fine detail in the forms a camera or an editor leaves, for
# comparing the build's pictures with an earlier build's (bench/compare.sh): wallpapers tiled to
# 6000 x 4000 (colour sampled 4:2:0, quality 92), one of them progressive, one grey, one CMYK, one
# with sides that fill no whole block (6001 x 3999), one standing (4000 x 6000), one 12000 x 9000, and
# photo-like pictures with sensor noise (bench/make_pictures).
# Usage: bench/prepare_detail_folder.sh <folder> <wallpaper folder> [build folder=build]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:?usage: $0 <folder> <wallpaper folder> [build folder]}"
walls="${2:?usage: $0 <folder> <wallpaper folder> [build folder]}"
build="${3:-$here/../build}"
mkdir -p "$out"
rm -f "$out"/*.jpg
mapfile -t sources < <(find "$walls" -maxdepth 1 -iname '*-01.jp*g' | LC_ALL=C sort | head -n 6)
[ ${#sources[@]} -gt 0 ] || { echo "no wallpapers in $walls" >&2; exit 1; }
n=0
for s in "${sources[@]}"; do
  n=$((n + 1))
  convert -size 6000x4000 "tile:$s" -sampling-factor 2x2 -quality 92 "$out/tile-$n.jpg"
done
first="${sources[0]}"
jpegtran -progressive -outfile "$out/progressive.jpg" "$out/tile-1.jpg"
convert -size 6000x4000 "tile:${sources[1]:-$first}" -colorspace Gray -quality 92 "$out/grey.jpg"
convert -size 6000x4000 "tile:${sources[2]:-$first}" -colorspace CMYK -quality 92 "$out/cmyk.jpg"
convert -size 6001x3999 "tile:${sources[3]:-$first}" -sampling-factor 2x2 -quality 92 "$out/odd-sides.jpg"
convert -size 4000x6000 "tile:${sources[4]:-$first}" -sampling-factor 2x2 -quality 92 "$out/standing.jpg"
convert -size 12000x9000 "tile:${sources[5]:-$first}" -sampling-factor 2x2 -quality 92 "$out/large.jpg"
"$build/bench/make_pictures" "$out" 4 6000 4000 92 >/dev/null
echo "$out: $(find "$out" -maxdepth 1 -iname '*.jpg' | wc -l) pictures, $(du -sh "$out" | cut -f1)"
