#!/usr/bin/env bash
# Builds Mirovant with its tests and runs every test through CTest (headless).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" -DMIROVANT_BUILD_TESTS=ON
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
