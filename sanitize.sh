#!/usr/bin/env bash
# Builds the project once more with the address and undefined-behaviour
# sanitizers, into build-asan/, and runs every test headless there: the first
# report stops its program, and so fails its test.
set -euo pipefail
cd "$(dirname "$0")"
. ./setup.sh
install_missing
build_project build-asan -DVX_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 600
