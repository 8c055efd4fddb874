#!/usr/bin/env bash
# The FTP client against the test server on 127.0.0.1, next to what a user would pick instead:
#   commands per file for a fresh upload of two built galleries, login to the last reply, beside
#   lftp's "mirror -R" (its time-stamp commands left out);
#   the time to upload a folder of many small files (2000 unless told) by the upload window's run,
#   three rounds, the programs taking turns;
#   the time to upload one large file, beside "curl -T" in active mode;
#   the time to upload the same number of megabytes as many pictures (70 unless told) by the upload
#   window's run, which keeps the record of what was sent (a digest of every file), beside one
#   "curl -T" of the same files in active mode, three rounds, all taking turns.
# Give one or more ftp_bench programs (for example one built before a change and one after); each
# is measured in the same run. Needs curl and lftp (scripts/bench-setup.sh). --only-pictures runs
# the last part alone (then neither lftp nor the gallery tools are needed). --pure-ftpd runs that
# part against pure-ftpd (as root: it serves the account as the user nobody) in place of the test
# server. For two cores, run the whole script under "taskset -c 0,1".
#   bench/ftp_bench.sh [--megabytes N] [--files N] [--pictures N] [--only-pictures] [--pure-ftpd]
#                      build/bench/ftp_bench [other/ftp_bench ...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
megabytes=200
many=2000
pictures=70
only_pictures=0
pure=0
while [ $# -ge 1 ]; do
  case "$1" in
    --megabytes) megabytes="$2"; shift 2 ;;
    --files) many="$2"; shift 2 ;;
    --pictures) pictures="$2"; shift 2 ;;
    --only-pictures) only_pictures=1; shift ;;
    --pure-ftpd) pure=1; only_pictures=1; shift ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--megabytes N] [--files N] [--pictures N] [--only-pictures] [--pure-ftpd] ftp_bench..." >&2; exit 2; }
if [ "$pure" = 1 ] && [ "$(id -u)" -ne 0 ]; then echo "--pure-ftpd needs root" >&2; exit 2; fi

work="$(mktemp -d)"
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# The server, on the work folder's root; the remote folders the uploads go into exist already, as
# one chosen in the folder chooser.
mkdir -p "$work/root"/c{1..40}
log="$work/commands.log"
# A folder below the server's root that the account may write into.
remote_folder() {
  mkdir -p "$work/root/$1"
  if [ "$pure" = 1 ]; then chown nobody:nogroup "$work/root/$1"; fi
}
if [ "$pure" = 1 ]; then
  # One virtual account on the root, its password under a quick hash: the login is not what is timed.
  chown nobody:nogroup "$work/root"
  hash=$(/usr/bin/python3 -W ignore -c 'import crypt; print(crypt.crypt("bench", crypt.mksalt(crypt.METHOD_MD5)))')
  printf 'bench:%s:%s:%s::%s/./::::::::::::\n' "$hash" "$(id -u nobody)" "$(id -g nobody)" "$work/root" \
    > "$work/pure.passwd"
  pure-pw mkdb "$work/pure.pdb" -f "$work/pure.passwd"
  port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  pure-ftpd -S "127.0.0.1,$port" -l "puredb:$work/pure.pdb" -E -H > "$work/pure.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do curl -s -o /dev/null "ftp://bench:bench@127.0.0.1:$port/" && break; sleep 0.1; done
else
  /usr/bin/python3 "$here/../tests/ftp/ftp_server.py" --root "$work/root" --user bench --password bench \
    --log "$log" > "$work/port" &
  server_pid=$!
  for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
  port="$(head -1 "$work/port")"
fi
touch "$log"

# The same megabytes as many pictures of one size, sent by each program and by one "curl -T".
upload_pictures() {
  local set="$work/pictures" names each round program out seconds start end
  mkdir -p "$set"
  each=$((megabytes * 1024 * 1024 / pictures))
  for i in $(seq -w 1 "$pictures"); do head -c "$each" /dev/urandom > "$set/p$i.jpg"; done
  names=$(cd "$set" && ls | paste -sd, -)
  echo "upload of $megabytes MB as $pictures pictures, with the record ($([ "$pure" = 1 ] && echo pure-ftpd || echo test server)):"
  for round in 1 2 3; do
    run=$((run + 1)); remote_folder "p$run"
    start=$(date +%s.%N)
    curl -s -P - -T "$set/{$names}" "ftp://bench:bench@127.0.0.1:$port/p$run/"
    end=$(date +%s.%N)
    curl_seconds=$(echo "$end - $start" | bc -l)
    printf '  round %d  %-40s %.3f s\n' "$round" "curl -T (active mode)" "$curl_seconds"
    for program in "$@"; do
      run=$((run + 1)); remote_folder "p$run"
      out=$("$program" gallery "127.0.0.1:$port" bench bench "/p$run" "$set")
      seconds=$(echo "$out" | awk '{print $2}')
      printf '  round %d  %-40s %.3f s  %.2fx curl  (%s)\n' "$round" "$program" "$seconds" \
        "$(echo "$seconds / $curl_seconds" | bc -l)" "$out"
    done
  done
}
run=0
if [ "$only_pictures" = 1 ]; then
  upload_pictures "$@"
  exit 0
fi

# Built galleries, by the build run itself (build_bench) from made pictures (make_pictures), found
# beside one of the ftp_bench programs given: 8 and 22 pictures, each with its index, slide show,
# style sheet, photo pages, pictures and thumbnails in the folders a build makes.
tools=""
for program in "$@"; do
  if [ -x "$(dirname "$program")/build_bench" ]; then tools="$(dirname "$program")"; fi
done
[ -n "$tools" ] || { echo "no build_bench beside the programs given" >&2; exit 2; }
make_gallery() {
  local folder="$1" pictures="$2"
  "$tools/make_pictures" "$work/pictures$pictures" "$pictures" 1600 1200 > /dev/null
  "$tools/build_bench" --build "$work/pictures$pictures" "$folder" > /dev/null
}
make_gallery "$work/g8" 8
make_gallery "$work/g22" 22
head -c "$((megabytes * 1024 * 1024))" /dev/urandom > "$work/big.bin"

# Commands the server received while the given command ran, time stamps of lftp's left out.
count_commands() {
  local before after
  before=$(wc -l < "$log")
  "$@" > "$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }
  after=$(wc -l < "$log")
  tail -n "$((after - before))" "$log" | grep -cvE '^(MFMT|MDTM|SITE UTIME)' || true
}

files_of() { find "$1" -type f | wc -l; }

for set in g8 g22; do
  files=$(files_of "$work/$set")
  for program in "$@"; do
    run=$((run + 1))
    n=$(count_commands "$program" gallery "127.0.0.1:$port" bench bench "/c$run" "$work/$set")
    printf '%-4s %3d files  %-40s %4d commands  %.2f per file\n' "$set" "$files" "$program" "$n" \
      "$(echo "$n / $files" | bc -l)"
  done
  run=$((run + 1))
  n=$(count_commands lftp -u bench,bench -p "$port" 127.0.0.1 \
        -e "set cmd:fail-exit yes; mirror -R --no-perms $work/$set /c$run; quit")
  printf '%-4s %3d files  %-40s %4d commands  %.2f per file (without its time stamps)\n' \
    "$set" "$files" "lftp mirror -R" "$n" "$(echo "$n / $files" | bc -l)"
done

# Many small files in two folders, as the pages and thumbnails of a large gallery.
mkdir -p "$work/many/pages" "$work/many/thumbs"
head -c 2048 /dev/urandom > "$work/page.bin"
for i in $(seq "$many"); do
  if [ $((i % 2)) -eq 0 ]; then cp "$work/page.bin" "$work/many/pages/page_$i.htm"
  else cp "$work/page.bin" "$work/many/thumbs/th_$i.jpg"; fi
done
echo "upload of $many files of 2 kB:"
for round in 1 2 3; do
  for program in "$@"; do
    run=$((run + 1))
    out=$("$program" gallery "127.0.0.1:$port" bench bench "/c$run" "$work/many")
    printf '  round %d  %-40s %s\n' "$round" "$program" "$out"
  done
done

echo "upload of $megabytes MB:"
start=$(date +%s.%N)
curl -s -P - -T "$work/big.bin" "ftp://bench:bench@127.0.0.1:$port/curl.bin"
end=$(date +%s.%N)
curl_seconds=$(echo "$end - $start" | bc -l)
printf '  %-40s %.3f s\n' "curl -T (active mode)" "$curl_seconds"
for program in "$@"; do
  out=$("$program" file "127.0.0.1:$port" bench bench "$work/big.bin")
  seconds=$(echo "$out" | awk '{print $2}')
  printf '  %-40s %.3f s  %.1fx curl  (%s)\n' "$program" "$seconds" "$(echo "$seconds / $curl_seconds" | bc -l)" "$out"
done

upload_pictures "$@"
