#!/usr/bin/env bash
# Installs Mirovant for the current user, without root, builds it first when needed (Release, in
# build/), and updates or removes such an install.
#
#   scripts/install.sh                      install, or update an installed program
#   scripts/install.sh --uninstall          remove it; the settings and caption files stay
#   scripts/install.sh --uninstall --purge  remove it with the settings and caption files
#
# What it writes:
#   $XDG_DATA_HOME/mirovant/           the program folder (default ~/.local/share/mirovant): the
#                                      executable and its shipped data; the program keeps its settings
#                                      (Mirovant.ini), the caption files and its other records there
#   ~/.local/bin/mirovant              a launcher
#   $XDG_DATA_HOME/applications/mirovant.desktop                 the desktop menu entry
#   $XDG_DATA_HOME/icons/hicolor/scalable/apps/mirovant.svg      the icon
#
# A program built and started with scripts/run.sh has build/ as its program folder and keeps the
# user's galleries there. An install that finds no Mirovant.ini in its program folder while build/
# holds one brings them along: Mirovant.ini, and the caption files and records of the galleries (the
# files of build/ with the endings that src/core/GalleryFiles.h gives a gallery's own files), the
# galleries' icons shipped in build/GalleryImages named in the program folder's instead. build/
# keeps its own; a file of that name already in the program folder is the user's and stays. Once
# Mirovant.ini is there, no later install brings anything. MIROVANT_RUN_FOLDER names another folder
# to bring them from (the tests use it).
#
# The program folder lists the files that the install shipped in ".installed-files"; everything else
# in it is the user's. An update replaces the shipped files (each written beside its place, then
# renamed over it, so a running program keeps its old executable), removes those that the new version
# no longer ships, and leaves every other file alone, byte for byte. The uninstall removes exactly the
# listed files. A folder that the user cannot write is refused before anything is changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage() {
  echo "Usage: scripts/install.sh [--uninstall [--purge]]" >&2
  exit 2
}
mode=install
purge=0
for arg in "$@"; do
  case "$arg" in
    --uninstall) mode=uninstall ;;
    --purge) purge=1 ;;
    *) usage ;;
  esac
done
if [ "$purge" = 1 ] && [ "$mode" != uninstall ]; then usage; fi

fail() {
  echo "scripts/install.sh: $*" >&2
  exit 1
}

case "${HOME:-}" in
  /*) ;;
  *) fail "HOME is not set to an absolute folder." ;;
esac
# The data folder of the XDG base directories: a value that is not an absolute path is ignored.
data_home="$HOME/.local/share"
case "${XDG_DATA_HOME:-}" in
  /*) data_home="${XDG_DATA_HOME%/}" ;;
esac

folder="$data_home/mirovant"
manifest_name=".installed-files"
manifest="$folder/$manifest_name"
executable="$folder/Mirovant"
bin_dir="$HOME/.local/bin"
launcher="$bin_dir/mirovant"
apps_dir="$data_home/applications"
entry="$apps_dir/mirovant.desktop"
theme_dir="$data_home/icons/hicolor"
icon_dir="$theme_dir/scalable/apps"
icon="$icon_dir/mirovant.svg"
launcher_mark="# Mirovant launcher, written by scripts/install.sh"

for path in "$folder" "$bin_dir"; do
  case "$path" in
    *$'\n'* | *$'\r'* | *$'\t'*) fail "the folder name '$path' holds a line break or tab; a desktop entry cannot name it." ;;
  esac
done

# The shipped files that the manifest lists, one relative path a line. Lines that could reach outside
# the program folder (absolute, "..") are skipped, never acted on.
manifest_files() {
  [ -f "$manifest" ] || return 0
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      '' | '#'* | /* | ..|../* | */..|*/../* | "$manifest_name") continue ;;
    esac
    printf '%s\n' "$line"
  done <"$manifest"
}

# The folder that holds a path (absolute, no "/" at its end).
parent_of() {
  parent="${1%/*}"
  parent="${parent:-/}"
}

# Says why the user cannot create, replace or remove each of the given files (absolute paths), or
# nothing when all can be: that needs write permission on the nearest existing folder above the file,
# not on the file. A path ending in "/" names a folder whose own entries must be writable.
unwritable() {
  local path parent seen=$'\n'
  for path in "$@"; do
    if [[ "$path" == */ ]]; then
      parent="${path%/}"
    elif [ -d "$path" ] && [ ! -L "$path" ]; then
      echo "$path is a folder where a file belongs"
      continue
    else
      parent_of "$path"
    fi
    while [ ! -e "$parent" ] && [ ! -L "$parent" ]; do parent_of "$parent"; done
    case "$seen" in *$'\n'"$parent"$'\n'*) continue ;; esac
    seen+="$parent"$'\n'
    if [ ! -d "$parent" ]; then
      echo "$parent is a file where a folder belongs"
    elif [ ! -w "$parent" ] || [ ! -x "$parent" ]; then
      echo "$parent is not writable"
    fi
  done
}

refuse_unwritable() {
  local problems
  problems="$(unwritable "$@")"
  if [ -n "$problems" ]; then
    echo "scripts/install.sh: cannot $mode Mirovant in $folder; nothing was changed:" >&2
    printf '%s\n' "$problems" | sed 's/^/  /' >&2
    echo "  The program folder must be writable by its user: Mirovant keeps its settings and captions there." >&2
    exit 1
  fi
}

# Whether the installed program runs now (the executable of one of this user's processes, also one
# that an update has since replaced).
program_running() {
  local real links
  real="$(realpath -m -- "$executable")"
  links="$(find /proc -mindepth 2 -maxdepth 2 -name exe -printf '%l\n' 2>/dev/null || true)"
  grep -qxF -e "$real" -e "$real (deleted)" <<<"$links"
}

is_our_launcher() {
  [ -f "$launcher" ] && grep -qxF -- "$launcher_mark" "$launcher"
}

# Writes a file as a temporary file beside it, then renamed over it: from stdin with the given mode,
# or as a copy of a file (with that file's mode) when a source is given.
write_file() {
  local target="$1" mode="$2" source="${3:-}" tmp="${1%/*}/.${1##*/}.install-$$"
  if [ -n "$source" ]; then
    cp -- "$source" "$tmp"
  else
    cat >"$tmp"
    chmod "$mode" "$tmp"
  fi
  mv -f -T -- "$tmp" "$target"
}

# A path as one argument of a desktop entry's Exec key: quoted, with the quoting characters escaped,
# "%" doubled, then every backslash doubled again for the entry's string value.
exec_argument() {
  local s="$1"
  s="${s//\\/\\\\}"
  s="${s//\"/\\\"}"
  s="${s//\`/\\\`}"
  s="${s//\$/\\\$}"
  s="${s//%/%%}"
  s="\"$s\""
  printf '%s' "${s//\\/\\\\}"
}

# A path as a plain string value of a desktop entry.
string_value() {
  printf '%s' "${1//\\/\\\\}"
}

# Icon theme caches are read only while they are newer than the theme folder.
refresh_icon_theme() {
  [ -d "$theme_dir" ] || return 0
  touch -c -- "$theme_dir"
  if [ -f "$theme_dir/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
    gtk-update-icon-cache -q -t -f -- "$theme_dir" || true
  fi
}

# The endings of a gallery's own files beside the program (its captions, the records of its last
# build and upload), as the program itself names them.
gallery_file_endings() {
  sed -n 's/^inline constexpr const char\* k[A-Za-z]*Suffix = "\(\.[A-Za-z0-9]*\)";.*/\1/p' \
    "$root/src/core/GalleryFiles.h"
}

# Copies a file, with its mode and times, to a place where there is none, through a temporary file
# beside it; never replaces a file.
copy_new() {
  local tmp="${2%/*}/.${2##*/}.install-$$"
  if ! cp -p -- "$1" "$tmp" || ! mv -n -T -- "$tmp" "$2"; then
    rm -f -- "$tmp"
    fail "cannot copy $1 to $2; the files brought before it are in place, run the install again for the rest."
  fi
  rm -f -- "$tmp" # still there when a file of that name came meanwhile: that one stays
}

# Brings the galleries of scripts/run.sh's program folder into the program folder (see the top);
# what it copied is listed in "brought". The settings file comes last, so an install stopped on the
# way brings the rest the next time.
brought=()
bring_galleries() {
  local from="${MIROVANT_RUN_FOLDER:-$root/build}" ini=Mirovant.ini
  if [ ! -f "$from/$ini" ] || [ -e "$folder/$ini" ] || [ -L "$folder/$ini" ]; then return 0; fi
  local -a endings=() names=()
  mapfile -t endings < <(gallery_file_endings)
  [ "${#endings[@]}" -gt 0 ] || fail "src/core/GalleryFiles.h names no endings of a gallery's files."
  local -A ships=()
  local name lower ending
  for name in "${shipped[@]}"; do ships["$name"]=1; done
  # The program finds a gallery's file whatever the letter case of its name.
  while IFS= read -r -d '' name; do
    if [ "$name" = "$ini" ] || [ -n "${ships["$name"]:-}" ]; then continue; fi
    lower="${name,,}"
    for ending in "${endings[@]}"; do
      if [[ "$lower" == *"${ending,,}" ]]; then
        names+=("$name")
        break
      fi
    done
  done < <(find "$from" -mindepth 1 -maxdepth 1 -type f -printf '%P\0' | LC_ALL=C sort -z)
  names+=("$ini")
  for name in "${names[@]}"; do
    if [ -e "$folder/$name" ] || [ -L "$folder/$name" ]; then continue; fi
    if [ "$name" = "$ini" ]; then
      # The program names its own folder by its real path.
      copy_settings "$from/$name" "$folder/$name" "$(realpath -- "$from")/GalleryImages/" \
        "$(realpath -- "$folder")/GalleryImages/"
    else
      copy_new "$from/$name" "$folder/$name"
    fi
    brought+=("$name")
  done
  brought_from="$from"
}

# Copies the settings file as copy_new does, with every value that names a picture shipped in the
# old program folder's GalleryImages (a gallery's look: its icons) naming the same picture in the
# program folder instead, so the galleries keep their look when the old folder is gone. Every other
# byte stays as it is; a picture the program does not ship keeps its path.
copy_settings() {
  local tmp="${2%/*}/.${2##*/}.install-$$" f images=""
  for f in "${shipped[@]}"; do
    [[ "$f" == GalleryImages/* ]] && images+="${f#GalleryImages/}"$'\n'
  done
  if ! OLD="$3" NEW="$4" IMAGES="$images" LC_ALL=C awk '
      BEGIN {
        old = ENVIRON["OLD"]; new = ENVIRON["NEW"]
        count = split(ENVIRON["IMAGES"], names, "\n")
        for (i = 1; i <= count; i++) if (names[i] != "") ships[names[i]] = 1
      }
      {
        equals = index($0, "=")
        if (equals > 0) {
          value = substr($0, equals + 1)
          end = (substr(value, length(value)) == "\r") ? "\r" : ""
          name = substr(value, length(old) + 1, length(value) - length(old) - length(end))
          if (substr(value, 1, length(old)) == old && (name in ships)) {
            printf "%s%s%s%s\n", substr($0, 1, equals), new, name, end
            next
          }
        }
        print
      }' "$1" >"$tmp" ||
    # awk ends every line it writes; a last line that had no end keeps none.
    { [ -n "$(tail -c 1 -- "$1")" ] && ! truncate -s -1 -- "$tmp"; } ||
    ! chmod --reference="$1" -- "$tmp" || ! touch -r "$1" -- "$tmp" || ! mv -n -T -- "$tmp" "$2"; then
    rm -f -- "$tmp"
    fail "cannot copy $1 to $2; the files brought before it are in place, run the install again for the rest."
  fi
  rm -f -- "$tmp"
}

remove_empty_folders() {
  local dir
  local -A tried=()
  for dir in "$@"; do
    [ -n "${tried["$dir"]:-}" ] && continue
    tried["$dir"]=1
    while [ "$dir" != "$folder" ] && [ "$dir" != "$data_home" ] && [ -d "$dir" ]; do
      rmdir -- "$dir" 2>/dev/null || break
      dir="${dir%/*}"
    done
  done
}

uninstall() {
  local -a shipped=() targets=()
  local f
  mapfile -t shipped < <(manifest_files)
  if [ ! -f "$manifest" ] && [ ! -e "$entry" ] && [ ! -e "$icon" ] && ! is_our_launcher &&
    { [ "$purge" = 0 ] || [ ! -e "$folder" ]; }; then
    echo "Mirovant is not installed for this user (no $manifest); nothing to remove."
    return 0
  fi
  if program_running; then
    fail "Mirovant is running from $folder; close it first. Nothing was changed."
  fi
  for f in "${shipped[@]}"; do targets+=("$folder/$f"); done
  targets+=("$manifest" "$entry" "$icon")
  if is_our_launcher; then targets+=("$launcher"); fi
  if [ "$purge" = 1 ] && [ -d "$folder" ]; then
    targets+=("$data_home/")
    while IFS= read -r -d '' f; do targets+=("$f/"); done < <(find "$folder" -type d -print0)
  fi
  refuse_unwritable "${targets[@]}"

  local -a files=() dirs=()
  for f in "${shipped[@]}"; do
    files+=("$folder/$f")
    parent_of "$folder/$f"
    dirs+=("$parent")
  done
  rm -f -- "${files[@]}" "$manifest"
  remove_empty_folders "${dirs[@]}"
  rm -f -- "$entry" "$icon"
  remove_empty_folders "$icon_dir"
  refresh_icon_theme
  if is_our_launcher; then rm -f -- "$launcher"; fi

  if [ "$purge" = 1 ]; then
    rm -rf -- "$folder"
    echo "Mirovant was removed with its settings and captions ($folder)."
  elif [ -d "$folder" ] && ! rmdir -- "$folder" 2>/dev/null; then
    echo "Mirovant was removed. Kept in $folder (settings, captions and other files of your own):"
    (cd "$folder" && find . -mindepth 1 \( -type f -o -type l \) -printf '  %P\n' | sort)
    echo "scripts/install.sh --uninstall --purge removes them too."
  else
    echo "Mirovant was removed."
  fi
}

install() {
  local -a old=() planned=() targets=()
  local f
  mapfile -t old < <(manifest_files)
  if { [ -e "$launcher" ] || [ -L "$launcher" ]; } && ! is_our_launcher; then
    fail "$launcher exists and is not Mirovant's launcher; move it away first. Nothing was changed."
  fi
  # Refused before the build: the files this install would write, by what the source tree ships.
  planned=(Mirovant)
  while IFS= read -r -d '' f; do planned+=("$f"); done < <(cd "$root/data" && find . -type f ! -name '.*' -printf '%P\0')
  for f in "${old[@]}" "${planned[@]}" "$manifest_name"; do targets+=("$folder/$f"); done
  targets+=("$launcher" "$entry" "$icon")
  refuse_unwritable "${targets[@]}"

  # Build when needed: a Release build folder is brought up to date, any other is set up first.
  local build="$root/build"
  if [ ! -f "$build/CMakeCache.txt" ] || ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
    "$root/scripts/setup.sh"
    local generator=()
    if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then generator=(-G Ninja); fi
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$build" --parallel "$(nproc)" --target Mirovant

  # The new program folder's shipped files, laid out by the install rules in a folder of their own.
  stage="$(mktemp -d)"
  trap 'rm -rf -- "$stage"' EXIT
  cmake --install "$build" --prefix "$stage/mirovant" >/dev/null
  local -a shipped=()
  mapfile -t shipped < <(cd "$stage/mirovant" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
  [ -f "$stage/mirovant/Mirovant" ] || fail "the install rules gave no executable."
  targets=()
  for f in "${old[@]}" "${shipped[@]}" "$manifest_name"; do targets+=("$folder/$f"); done
  refuse_unwritable "${targets[@]}"

  local updating=0
  if [ -f "$manifest" ]; then updating=1; fi
  mkdir -p -- "$folder"
  # Until the update is done the manifest names the old and the new files, so an interrupted update
  # leaves nothing behind that an uninstall would not remove.
  {
    echo "# Installed by scripts/install.sh: these files are replaced by an update and removed by"
    echo "# the uninstall. Every other file in this folder is the user's and is kept."
    printf '%s\n' "${old[@]}" "${shipped[@]}" | LC_ALL=C sort -u
  } | write_file "$manifest" 644
  # The data first, the executable last; each written beside its place, then renamed over it.
  local -A made=()
  for f in "${shipped[@]}"; do
    [ "$f" = Mirovant ] && continue
    parent_of "$folder/$f"
    if [ -z "${made["$parent"]:-}" ]; then
      mkdir -p -- "$parent"
      made["$parent"]=1
    fi
    write_file "$folder/$f" - "$stage/mirovant/$f"
  done
  write_file "$executable" - "$stage/mirovant/Mirovant"
  bring_galleries
  # Files that an earlier version shipped and this one does not.
  local -a gone=() gone_dirs=()
  local -A ships=()
  for f in "${shipped[@]}"; do ships["$f"]=1; done
  for f in "${old[@]}"; do
    if [ -z "${ships["$f"]:-}" ]; then
      gone+=("$folder/$f")
      parent_of "$folder/$f"
      gone_dirs+=("$parent")
    fi
  done
  rm -f -- "${gone[@]}"
  remove_empty_folders "${gone_dirs[@]}"
  {
    echo "# Installed by scripts/install.sh: these files are replaced by an update and removed by"
    echo "# the uninstall. Every other file in this folder is the user's and is kept."
    printf '%s\n' "${shipped[@]}"
  } | write_file "$manifest" 644

  mkdir -p -- "$bin_dir" "$apps_dir" "$icon_dir"
  printf '#!/bin/sh\n%s\nexec '\''%s'\''\n' "$launcher_mark" "${executable//\'/\'\\\'\'}" | write_file "$launcher" 755
  write_file "$icon" 644 <"$root/desktop/mirovant.svg"
  refresh_icon_theme
  write_file "$entry" 644 <<EOF
[Desktop Entry]
Type=Application
Version=1.4
Name=Mirovant
Name[de]=Mirovant
GenericName=Web Gallery Maker
GenericName[de]=Webgalerie-Ersteller
Comment=Turn a folder of photos into a web gallery and publish it over FTP
Comment[de]=Aus einem Ordner mit Fotos eine Webgalerie machen und per FTP veröffentlichen
Keywords=photo;picture;gallery;web;HTML;thumbnail;slide show;FTP;
Keywords[de]=Foto;Bild;Galerie;Web;HTML;Vorschaubild;Diashow;FTP;
Exec=$(exec_argument "$executable")
TryExec=$(string_value "$executable")
Icon=mirovant
Terminal=false
Categories=Graphics;Photography;
StartupNotify=true
StartupWMClass=Mirovant
EOF

  if [ "$updating" = 1 ]; then
    echo "Mirovant was updated in $folder (your settings and captions there are kept)."
  else
    echo "Mirovant was installed in $folder; it keeps its settings and captions there."
  fi
  if [ "${#brought[@]}" -gt 0 ]; then
    echo "Your galleries made with scripts/run.sh came along from $brought_from (which keeps its own):"
    printf '  %s\n' "${brought[@]}"
  fi
  if program_running; then
    echo "Mirovant is running: the new version comes with its next start."
  fi
  echo "Start it from your desktop's menu (Graphics, Mirovant) or with: $launcher"
  case ":${PATH:-}:" in
    *":$bin_dir:"*) ;;
    *) echo "($bin_dir is not on your PATH: start it with the full path above.)" ;;
  esac
  echo "Update it by running scripts/install.sh again; remove it with scripts/install.sh --uninstall."
}

if [ "$mode" = uninstall ]; then uninstall; else install; fi
