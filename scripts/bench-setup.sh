#!/usr/bin/env bash
# Installs what the benchmarks in bench/ need besides the build itself: the two picture tools they
# are measured against, the reference decoder, the resource timer and the wallpaper package's tools.
# The upload benchmark compares the FTP client with curl and lftp, against the test server and
# pure-ftpd.
set -euo pipefail
wanted=(libvips-tools imagemagick libjpeg-turbo-progs time dpkg curl lftp pure-ftpd)
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
