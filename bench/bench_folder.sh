# shellcheck shell=bash
# Sourced by the bench scripts (with here set to bench/): installs the bench tools, makes the work
# folder $work (removed on exit) and sets $folder to the absolute path of the folder of pictures
# given as the first argument of bench_folder, or, without one, of the wallpaper folder it prepares
# in $work (bench/prepare_wallpapers.sh).
# shellcheck disable=SC2154 # here is set by the script that sources this one
bench_folder() {
  "$here/../scripts/bench-setup.sh"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  folder="${1:-}"
  if [ -z "$folder" ]; then
    folder="$work/wallpapers"
    "$here/prepare_wallpapers.sh" "$folder"
  fi
  folder="$(cd "$folder" && pwd)"
}
