#!/usr/bin/env bash
# Builds Mirovant with its tests and runs every test through CTest (headless), then the checked runs:
# every test but the browser test under AddressSanitizer and UBSan (build-asan/), the build-run and FTP client
# tests under ThreadSanitizer (build-tsan/) and each fuzz target for a short time (build-fuzz/).
# MIROVANT_FUZZ_SECONDS sets the time per fuzz target (default 15; 0 skips them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" -DMIROVANT_BUILD_TESTS=ON
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900

# The user install of scripts/install.sh from the build above, in a temporary home: install, start,
# update, refusals and uninstall.
echo "== Install, update and uninstall"
"$root/scripts/test-install.sh"

# A build of its own folder with the sanitizers given, RelWithDebInfo for readable reports.
checked_build() {
  local dir="$1" sanitize="$2"
  shift 2
  local generator=()
  if command -v ninja >/dev/null 2>&1 && [ ! -f "$root/$dir/CMakeCache.txt" ]; then generator=(-G Ninja); fi
  cmake -S "$root" -B "$root/$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMIROVANT_SANITIZE="$sanitize" -DMIROVANT_BUILD_TESTS=ON -DMIROVANT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$root/$dir" --parallel "$(nproc)" "$@"
}

# Every test program under AddressSanitizer and UBSan (the browser test, which drives Chromium over
# the built galleries, stays with the normal build); every report ends its test.
echo "== Tests under AddressSanitizer and UBSan"
checked_build build-asan address,undefined
(
  cd "$root/build-asan"
  QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --output-on-failure --parallel "$(nproc)" --timeout 900 -E Browser
)

# The build-run tests, which make pictures on worker threads, under ThreadSanitizer: the generator's own
# and the main window's (a build run from the window, events processed while the workers run); and the
# FTP client's, whose connection waits for the server on a worker thread. Qt and GLib are not
# instrumented; scripts/tsan-suppressions.txt says what that hides and why. Some tests start the test
# FTP server as a process after Qt's threads are running; the child only executes another program, so
# the sanitizer's refusal to go on after such a fork (die_after_fork) is turned off.
echo "== Build-run and FTP client tests under ThreadSanitizer"
checked_build build-tsan thread --target generator_tests mainwindow_ui_tests ftp_tests
for program in generator_tests mainwindow_ui_tests ftp_tests; do
  QT_QPA_PLATFORM=offscreen \
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/scripts/tsan-suppressions.txt" \
    "$root/build-tsan/tests/$program" --gtest_brief=1
done

seconds="${MIROVANT_FUZZ_SECONDS:-15}"
if [ "$seconds" != "0" ]; then
  echo "== Fuzz targets, ${seconds} s each"
  "$root/scripts/fuzz.sh" "$seconds"
fi
