#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test under
# them. Leaks are fatal; only leaks inside system libraries are suppressed (tests/sanitizers/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=${BUILD_DIR:-build-asan}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" -G Ninja -DCURIOLA_SANITIZE=ON -DCURIOLA_WERROR=ON -DCURIOLA_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel "$jobs"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900 "$@"
