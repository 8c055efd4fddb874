#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, address and undefined-behaviour checks) into build-fuzz/ and
# runs each for the given number of seconds (default 20) from its seed corpus in fuzz/corpus/.
# Inputs the fuzzer finds on the way go to build-fuzz/corpus/, so later runs start from them; a crash
# leaves its input in build-fuzz/findings/ and ends the script with a failure.
# Usage: scripts/fuzz.sh [seconds] [target ...]   (targets: exif imageinfo jpeg metadata ini language ftplisting)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(exif imageinfo jpeg metadata ini language ftplisting); fi
"$root/scripts/setup.sh"
out="$root/build-fuzz"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$out/CMakeCache.txt" ]; then generator=(-G Ninja); fi
cmake -S "$root" -B "$out" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DMIROVANT_FUZZ=ON -DMIROVANT_BUILD_TESTS=OFF -DMIROVANT_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --parallel "$(nproc)" --target "${targets[@]/%/_fuzz}"
mkdir -p "$out/findings"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  log="$out/findings/$t.log"
  if "$out/fuzz/${t}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/findings/${t}-" \
    "$out/corpus/$t" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    echo "$t: ${seconds} s, $(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs, no finding"
  else
    tail -n 60 "$log" >&2
    echo "$t found a failing input: see build-fuzz/findings/ ($log)" >&2
    exit 1
  fi
done
