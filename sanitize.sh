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
# Half the cores: the sanitized suites run slower, and a scan typed on a
# machine loaded to its last core arrives at a clerk's pace.
ctest --test-dir build-asan --output-on-failure -j "$(( ($(nproc) + 1) / 2 ))" --timeout 600
