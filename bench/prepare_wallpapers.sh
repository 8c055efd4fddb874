#!/usr/bin/env bash
# Prepares the benchmark's folder of large photographs from Debian's wallpaper package: of each theme,
# the largest JPEG (most pixels, then most bytes) that is at least 2560 pixels wide; the first 18 such
# themes in name order; each picture copied COPIES times (default 3).
# Usage: bench/prepare_wallpapers.sh <folder> [copies]
set -euo pipefail
out="${1:?usage: $0 <folder> [copies]}"
copies="${2:-3}"
themes=18
command -v identify >/dev/null || { echo "identify (imagemagick) is missing: run scripts/bench-setup.sh" >&2; exit 1; }

work="$(mktemp -d)"
chmod 755 "$work" # apt downloads as its own user
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download plasma-workspace-wallpapers >/dev/null)
dpkg -x "$work"/plasma-workspace-wallpapers_*.deb "$work/root"
walls="$work/root/usr/share/wallpapers"

mkdir -p "$out"
rm -f "$out"/*.jpg
taken=0
while IFS= read -r theme; do
  [ "$taken" -lt "$themes" ] || break
  best="$(find "$walls/$theme" -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) -print0 |
    xargs -0 -r identify -ping -format '%w %h %B %i\n' 2>/dev/null |
    awk '$1 >= 2560 { print $1 * $2, $3, $4 }' | sort -k1,1n -k2,2n | tail -n 1 | cut -d' ' -f3-)"
  [ -n "$best" ] || continue
  for ((c = 1; c <= copies; ++c)); do
    cp "$best" "$out/$(printf '%s-%02d.jpg' "$theme" "$c")"
  done
  taken=$((taken + 1))
done < <(find "$walls" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)
echo "$out: $((taken * copies)) pictures from $taken themes, $(du -sh "$out" | cut -f1)"
