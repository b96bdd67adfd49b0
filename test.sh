#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them with CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${VELMORA_BUILD_PACKAGES[@]}"

jobs=$(nproc)
build=build/test
# CI sets VELMORA_WARNINGS_AS_ERRORS=ON so that a compiler warning fails the build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${VELMORA_WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" --no-tests=error
