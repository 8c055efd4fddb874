#!/usr/bin/env bash
# Installs, updates and removes the program with scripts/install.sh in a temporary home, from the
# program already built in build/ (scripts/test.sh builds it first):
# - the program folder holds exactly the executable and the shipped data, the desktop entry is valid
#   and names the installed program and its icon;
# - the installed launcher starts the program headless, from another folder, and the program keeps
#   its settings in the installed folder;
# - an update while the program runs replaces the shipped files, drops those no longer shipped and
#   keeps every file of the user byte for byte; the uninstall is refused while the program runs;
# - a program folder the user cannot write is refused before anything changes;
# - the uninstall leaves only the user's files, --purge nothing; all of it also with XDG_DATA_HOME set;
# - the first install brings the galleries of scripts/run.sh's program folder (settings, captions,
#   records) and says so, keeps a file of the user's of the same name, and no update brings them
#   again; with nothing to bring it says nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ ! -x "$root/build/Mirovant" ]; then
  echo "test-install.sh: build/Mirovant is missing; build it first (scripts/build.sh)." >&2
  exit 1
fi
if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "test-install.sh: desktop-file-validate is missing (desktop-file-utils: scripts/setup.sh)." >&2
  exit 1
fi

work="$(mktemp -d)"
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf -- "$work"
}
trap cleanup EXIT
chmod 755 "$work" # another user (the read-only case) must reach the home inside
mkdir -p "$work/tmp" "$work/run" "$work/elsewhere"
# What scripts/run.sh's program folder (build/) holds for the installer, in place of the tree's own:
# at first a stray caption file without any settings file, so nothing to bring.
run_folder="$work/run folder"
mkdir -p "$run_folder"
printf '[PicText]\r\nlost.jpg=x\r\n' >"$run_folder/Stray.ini"
chmod 1777 "$work/tmp"
chmod 700 "$work/run"
home="$work/home dir" # a blank in every path the desktop entry names
mkdir -p "$home"

out=""
status=0
xdg=""      # XDG_DATA_HOME for the installer; empty: unset
as_user=()  # a command that runs the installer as another user
case_name=""

fail() {
  echo "FAIL ($case_name): $*" >&2
  if [ -n "$out" ]; then printf 'Output of scripts/install.sh:\n%s\n' "$out" >&2; fi
  exit 1
}

# Runs scripts/install.sh with the arguments as the user of the temporary home; its output goes to
# $out, its exit status to $status.
installer() {
  local -a env_args=(HOME="$home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" MIROVANT_RUN_FOLDER="$run_folder")
  if [ -n "$xdg" ]; then env_args+=(XDG_DATA_HOME="$xdg"); fi
  set +e
  out="$(cd "$work/elsewhere" && "${as_user[@]}" env -u XDG_DATA_HOME "${env_args[@]}" "$root/scripts/install.sh" "$@" 2>&1)"
  status=$?
  set -e
}

expect_success() {
  [ "$status" = 0 ] || fail "scripts/install.sh $* ended with status $status"
}

# Every file and link under a folder, relative, sorted.
files_in() {
  if [ -d "$1" ]; then (cd "$1" && find . -mindepth 1 \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort); fi
}

# Names, kinds, modes and contents of everything under a folder.
snapshot() {
  (cd "$1" && find . -printf '%P %y %m\n' | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

shipped_files() {
  (echo Mirovant && cd "$root/data" && find . -type f ! -name '.*' -printf '%P\n') | LC_ALL=C sort
}

same_lists() {
  local what="$1" got="$2" want="$3"
  [ "$got" = "$want" ] || fail "$what (< missing, > extra):"$'\n'"$(diff <(echo "$want") <(echo "$got") | grep '^[<>]')"
}

# The program folder holds the executable, the shipped data as shipped, the list of both, and the
# given files of the user.
check_program_folder() {
  local folder="$1"
  shift
  same_lists "program folder $folder" "$(files_in "$folder")" \
    "$( (shipped_files && echo .installed-files && if [ $# -gt 0 ]; then printf '%s\n' "$@"; fi) | LC_ALL=C sort)"
  [ -x "$folder/Mirovant" ] || fail "$folder/Mirovant is not executable"
  local f
  while IFS= read -r f; do
    cmp -s "$root/data/$f" "$folder/$f" || fail "$folder/$f differs from the shipped data/$f"
  done < <(cd "$root/data" && find . -type f ! -name '.*' -printf '%P\n')
  same_lists "the install's file list" "$(grep -v '^#' "$folder/.installed-files" | LC_ALL=C sort)" "$(shipped_files)"
}

# The desktop entry passes the validator, names the program in English and German, sits in the
# photo and graphics menu, and its Exec and Icon find the installed program and icon.
check_desktop_entry() {
  local entry="$1" executable="$2" icon="$3"
  [ -f "$entry" ] || fail "no desktop entry $entry"
  local problems
  problems="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $problems"
  [ -z "$problems" ] || fail "desktop-file-validate: $problems"
  cmp -s "$root/desktop/mirovant.svg" "$icon" || fail "the icon $icon is not the program's icon"
  problems="$(python3 - "$entry" "$executable" <<'EOF'
import re, sys
entry, executable = sys.argv[1], sys.argv[2]
keys = {}
for line in open(entry, encoding="utf-8"):
    line = line.rstrip("\n")
    if "=" in line and not line.startswith(("#", "[")):
        key, value = line.split("=", 1)
        keys[key] = value

def unescape(value):
    codes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    return re.sub(r"\\(.)", lambda m: codes.get(m.group(1), m.group(0)), value)

def command(value):
    """The arguments of an Exec value: quoted arguments, \\ escapes inside quotes, %% for %."""
    value, args, arg, quoted, begun, i = unescape(value), [], "", False, False, 0
    while i < len(value):
        c = value[i]
        if quoted and c == "\\" and i + 1 < len(value) and value[i + 1] in '"`$\\':
            arg += value[i + 1]
            i += 1
        elif c == '"':
            quoted, begun = not quoted, True
        elif c == " " and not quoted:
            if begun:
                args.append(arg)
            arg, begun = "", False
        else:
            arg, begun = arg + c, True
        i += 1
    if begun:
        args.append(arg)
    return [a.replace("%%", "%") for a in args]

problems = []
if command(keys.get("Exec", "")) != [executable]:
    problems.append("Exec runs %r, not %r" % (command(keys.get("Exec", "")), executable))
if unescape(keys.get("TryExec", "")) != executable:
    problems.append("TryExec names %r" % keys.get("TryExec"))
if keys.get("Icon") != "mirovant":
    problems.append("Icon is %r, not the theme icon mirovant" % keys.get("Icon"))
for key in ("Name", "Name[de]", "Comment", "Comment[de]"):
    if not keys.get(key):
        problems.append(key + " is missing")
if not {"Graphics", "Photography"} <= set(keys.get("Categories", "").split(";")):
    problems.append("Categories %r" % keys.get("Categories"))
print("; ".join(problems))
EOF
)"
  [ -z "$problems" ] || fail "desktop entry $entry: $problems"
}

# ---------------------------------------------------------------------------------------------------
case_name="first install, XDG_DATA_HOME unset"
folder="$home/.local/share/mirovant"
entry="$home/.local/share/applications/mirovant.desktop"
icon="$home/.local/share/icons/hicolor/scalable/apps/mirovant.svg"
launcher="$home/.local/bin/mirovant"
installer
expect_success
check_program_folder "$folder"
check_desktop_entry "$entry" "$folder/Mirovant" "$icon"
[ -x "$launcher" ] || fail "no launcher $launcher"
same_lists "files of the home" "$(files_in "$home")" "$( (
  files_in "$folder" | sed 's|^|.local/share/mirovant/|'
  printf '%s\n' .local/bin/mirovant .local/share/applications/mirovant.desktop \
    .local/share/icons/hicolor/scalable/apps/mirovant.svg
) | LC_ALL=C sort)"
[[ "$out" == *"$folder"* && "$out" == *"$launcher"* ]] || fail "the output names neither the folder nor the launcher"
[[ "$out" != *"came along"* && "$out" != *Stray.ini* ]] || fail "the output tells of galleries brought, with no settings file to bring"

# ---------------------------------------------------------------------------------------------------
case_name="the launcher starts the installed program"
ini="$folder/Mirovant.ini"
(cd "$work/elsewhere" && exec env HOME="$home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" \
  QT_QPA_PLATFORM=offscreen timeout 120 "$launcher") >"$work/program.log" 2>&1 &
program_pid=$!
# The main window's start stores a first gallery whose look files lie in the program folder.
for ((i = 0; i < 600; i++)); do
  grep -qF "IconIndex=$folder/GalleryImages/gindex.gif" "$ini" 2>/dev/null && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
  sleep 0.1
done
grep -qF "IconIndex=$folder/GalleryImages/gindex.gif" "$ini" 2>/dev/null ||
  fail "no gallery stored in $ini within 60 s: $(cat "$work/program.log")"
start=$'[Main]\r\nActualLanguage=EN\r\nLastGallery1='
[ "$(head -c ${#start} "$ini")" = "$start" ] ||
  fail "$ini begins $(head -c 60 "$ini" | od -c | head -3)"
[ -z "$(files_in "$work/elsewhere")" ] || fail "the program wrote into the folder it was started from"

case_name="uninstall while the program runs"
before="$(snapshot "$home")"
installer --uninstall
[ "$status" != 0 ] || fail "the uninstall went ahead while the program runs"
[[ "$out" == *running* ]] || fail "the refusal does not say that the program runs"
[ "$before" = "$(snapshot "$home")" ] || fail "the refused uninstall changed files"

# ---------------------------------------------------------------------------------------------------
case_name="update while the program runs"
printf '[PicText]\r\nbeach.jpg=Am Strand \xe4\r\n' >"$folder/Holiday.ini"
printf 'th_pic0001.jpg 1234\r\n' >"$folder/Holiday.upload"
printf '2024-05-01 12:00\r\n' >"$folder/Holiday.built"
printf 'left by a write that did not finish' >"$folder/Holiday.ini.~4711-1.tmp"
mkdir "$folder/notes" && echo "my own" >"$folder/notes/todo.txt"
user_files=(Mirovant.ini Holiday.ini Holiday.upload Holiday.built Holiday.ini.~4711-1.tmp notes/todo.txt)
# What an earlier version shipped and this one does not, and a shipped file that was changed.
echo "old language" >"$folder/kivryx_xx.lng"
mkdir "$folder/oldhelp" && echo "old help" >"$folder/oldhelp/content_XX.htm"
printf '%s\n' kivryx_xx.lng oldhelp/content_XX.htm >>"$folder/.installed-files"
echo "changed" >"$folder/kivryx_en.lng"
user_before="$(cd "$folder" && sha256sum -- "${user_files[@]}")"
inode_before="$(stat -c %i "$folder/Mirovant")"
installer
expect_success
[[ "$out" == *updated* && "$out" == *running* ]] || fail "the output says neither the update nor that the program runs"
[ "$user_before" = "$(cd "$folder" && sha256sum -- "${user_files[@]}")" ] || fail "the update changed the user's files"
check_program_folder "$folder" "${user_files[@]}"
[ ! -e "$folder/oldhelp" ] || fail "the folder of a file no longer shipped is left"
[ "$inode_before" != "$(stat -c %i "$folder/Mirovant")" ] || fail "the executable was overwritten in place, not replaced"
kill -0 "$program_pid" 2>/dev/null || fail "the running program ended with the update"
kill -TERM "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""

# ---------------------------------------------------------------------------------------------------
case_name="a program folder the user cannot write"
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups) # nobody, in a folder of root's
else
  chmod a-w "$folder"
fi
before="$(snapshot "$home")"
for args in "" --uninstall "--uninstall --purge"; do
  # shellcheck disable=SC2086 # the words of one case
  installer $args
  [ "$status" != 0 ] || fail "scripts/install.sh $args went ahead"
  [[ "$out" == *"$folder"*"not writable"* ]] || fail "scripts/install.sh $args does not say that $folder is not writable"
  [ "$before" = "$(snapshot "$home")" ] || fail "the refused scripts/install.sh $args changed files"
done
as_user=()
chmod u+w "$folder"

# ---------------------------------------------------------------------------------------------------
case_name="uninstall"
installer --uninstall
expect_success --uninstall
same_lists "files left in the home" "$(files_in "$home")" \
  "$(printf '.local/share/mirovant/%s\n' "${user_files[@]}" | LC_ALL=C sort)"
[ "$user_before" = "$(cd "$folder" && sha256sum -- "${user_files[@]}")" ] || fail "the uninstall changed the user's files"
if [ -e "$folder/help" ] || [ -e "$folder/GalleryImages" ]; then fail "the shipped folders are left"; fi
[[ "$out" == *Mirovant.ini* && "$out" == *"--purge"* ]] || fail "the output names neither the kept files nor --purge"

case_name="purge after the uninstall"
installer --uninstall --purge
expect_success --uninstall --purge
[ -z "$(files_in "$home")" ] || fail "files left: $(files_in "$home" | tr '\n' ' ')"
[ ! -e "$folder" ] || fail "$folder is left"

# ---------------------------------------------------------------------------------------------------
case_name="another program's launcher"
mkdir -p "$home/.local/bin"
printf '#!/bin/sh\nexec /opt/elsewhere/mirovant\n' >"$launcher"
before="$(snapshot "$home")"
installer
[ "$status" != 0 ] || fail "the install replaced a launcher that is not its own"
[[ "$out" == *"$launcher"* ]] || fail "the refusal does not name $launcher"
[ "$before" = "$(snapshot "$home")" ] || fail "the refused install changed files"
rm -f -- "$launcher"

# ---------------------------------------------------------------------------------------------------
case_name="install and purge with XDG_DATA_HOME set"
xdg="$work/data 'home' \$1 100%" # quotes, a dollar and a per cent sign for the desktop entry's Exec
folder="$xdg/mirovant"
installer
expect_success
check_program_folder "$folder"
check_desktop_entry "$xdg/applications/mirovant.desktop" "$folder/Mirovant" \
  "$xdg/icons/hicolor/scalable/apps/mirovant.svg"
same_lists "files of the home" "$(files_in "$home")" ".local/bin/mirovant"
grep -qF "'$(printf '%s' "$folder/Mirovant" | sed "s/'/'\\\\''/g")'" "$launcher" || fail "the launcher does not start $folder/Mirovant"
printf '[Main]\r\nActualLanguage=DE\r\n' >"$folder/Mirovant.ini"
installer --uninstall --purge
expect_success --uninstall --purge
[ -z "$(files_in "$xdg")" ] || fail "files left: $(files_in "$xdg" | tr '\n' ' ')"
[ -z "$(files_in "$home")" ] || fail "files left: $(files_in "$home" | tr '\n' ' ')"

# ---------------------------------------------------------------------------------------------------
case_name="a first install brings the galleries of build/"
xdg=""
folder="$home/.local/share/mirovant"
rm -rf -- "$run_folder"
mkdir -p "$run_folder/CMakeFiles" "$folder"
# Its look: a shipped icon of build/ (named by build/'s real path, as the program names its folder), an
# icon build/ does not ship, one of another folder; the last line without its line end.
real_run="$(realpath "$run_folder")"
settings_of() {
  printf '[Main]\r\nActualLanguage=DE\r\nLastGallery1=Holiday\r\n[Holiday]\r\nRows=5\r\n'
  printf 'IconIndex=%s/GalleryImages/gindex.gif\r\nIconStart=%s/GalleryImages/mine.gif\r\n' "$1" "$real_run"
  printf 'IconPause=/elsewhere/GalleryImages/gindex.gif\r\nTitle=\xe4=%s/GalleryImages/gindex.gif' "$real_run"
}
settings_of "$real_run" >"$run_folder/Mirovant.ini"
printf '[PicText]\r\nbeach.jpg=Am Strand \xe4\r\n' >"$run_folder/Holiday.ini"
printf 'record of the build\r\n' >"$run_folder/Holiday.built"
printf 'record of the upload\r\n' >"$run_folder/Holiday.upload"
printf '[PicText]\r\na.jpg=old\r\n' >"$run_folder/Old Trip.INI"
# Not a gallery's: the build's own files, a shipped file, a write that did not finish, a subfolder.
printf 'x' >"$run_folder/CMakeCache.txt"
printf 'x' >"$run_folder/kivryx_en.lng"
printf 'x' >"$run_folder/Mirovant.ini.~4711-1.tmp"
printf 'x' >"$run_folder/CMakeFiles/Other.ini"
# A record of the user's already in the program folder.
printf 'my own record\r\n' >"$folder/Holiday.upload"
run_before="$(snapshot "$run_folder")"
installer
expect_success
brought=(Mirovant.ini Holiday.ini Holiday.built "Old Trip.INI")
check_program_folder "$folder" "${brought[@]}" Holiday.upload
for f in "${brought[@]}"; do
  [ "$f" = Mirovant.ini ] || cmp -s "$run_folder/$f" "$folder/$f" || fail "$f was not brought as it is"
  [[ "$out" == *"  $f"* ]] || fail "the output does not name $f"
done
# The shipped icon is now the program folder's own; every other byte as it was.
cmp -s <(settings_of "$(realpath "$folder")") "$folder/Mirovant.ini" ||
  fail "Mirovant.ini was not brought with its shipped icons in the program folder: $(od -c "$folder/Mirovant.ini" | head -20)"
[ "$(cat "$folder/Holiday.upload")" = $'my own record\r' ] || fail "the user's Holiday.upload was replaced"
[[ "$out" == *"$run_folder"* && "$out" != *"  Holiday.upload"* ]] || fail "the output names the wrong folder or files"
[ "$run_before" = "$(snapshot "$run_folder")" ] || fail "build/'s files changed"

case_name="an update brings nothing again"
printf '[PicText]\r\nbeach.jpg=changed in build\r\n' >"$run_folder/Holiday.ini"
printf '[PicText]\r\nn.jpg=new\r\n' >"$run_folder/New.ini"
printf '[PicText]\r\nbeach.jpg=edited by the user\r\n' >"$folder/Holiday.ini"
printf '[Main]\r\nActualLanguage=EN\r\n' >"$folder/Mirovant.ini"
user_before="$(cd "$folder" && sha256sum -- "${brought[@]}" Holiday.upload)"
installer
expect_success
[[ "$out" == *updated* && "$out" != *"came along"* ]] || fail "the update says it brought galleries, or not that it updated"
check_program_folder "$folder" "${brought[@]}" Holiday.upload
[ "$user_before" = "$(cd "$folder" && sha256sum -- "${brought[@]}" Holiday.upload)" ] || fail "the update changed the user's files"
installer --uninstall --purge
expect_success --uninstall --purge

echo "Install, update and uninstall: all passed."
