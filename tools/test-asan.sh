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
# eglTerminate unloads Mesa's software driver, and the memory its globals still pointed at then
# looks leaked (with no stack to name it by, as the code is gone). Loading the driver up front keeps
# it mapped to the end, so that memory stays reachable; nothing of ours is hidden by this.
driver=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/dri/swrast_dri.so
if [ -f "$driver" ]; then
  export LD_PRELOAD=$driver${LD_PRELOAD:+:$LD_PRELOAD}
  export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
fi
# The games' monkey run (games_tests) plays every key the factory answers; under the sanitizers a
# frame costs several times more, so the run shares half the frames over the keys and a hang gets
# more time.
export CURIOLA_MONKEY_RUN_FRAMES=${CURIOLA_MONKEY_RUN_FRAMES:-3000}
export CURIOLA_MONKEY_HANG_SECONDS=${CURIOLA_MONKEY_HANG_SECONDS:-180}
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900 "$@"
