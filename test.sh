#!/usr/bin/env bash
# Builds every test twice and runs the whole suite in both builds with CTest: once with
# AddressSanitizer and UndefinedBehaviorSanitizer, and once in the Release build that users
# run (benchmarks included, so that they keep building), so the two cannot drift apart.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${VELMORA_BUILD_PACKAGES[@]}"

jobs=$(nproc)
sanitized=build/test
release=build/release
# CI sets VELMORA_WARNINGS_AS_ERRORS=ON so that a compiler warning fails the build.
warnings_as_errors="${VELMORA_WARNINGS_AS_ERRORS:-OFF}"
cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="$warnings_as_errors"
cmake --build "$sanitized" -j "$jobs"
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="$warnings_as_errors"
cmake --build "$release" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== Tests of the sanitizer build"
ctest --test-dir "$sanitized" --output-on-failure -j "$jobs" --no-tests=error
echo "== Tests of the Release build"
ctest --test-dir "$release" --output-on-failure -j "$jobs" --no-tests=error
