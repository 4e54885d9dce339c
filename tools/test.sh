#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

build=${BUILD_DIR:-build}
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

flags=()
if [ "${CI:-}" = "true" ]; then
  # CI compiles at -O1 without debug information: less compile time on a 2-core machine, and the
  # games' CPU in the tests is mostly the software renderer's, which this does not touch. The test
  # programs' own sources (steps, checks, tables) are not optimised at all: they cost little to run
  # and much to compile. Precompiled shared headers: a game source compiles in a quarter to a third
  # less time.
  flags=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG"
    -DCURIOLA_TEST_COMPILE_OPTIONS=-O0 -DCURIOLA_PCH=ON)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURIOLA_WERROR=$werror "${flags[@]}"
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600

# Fuzzing of the parsers of outside input, for a bounded time (CI: 30 s per target; set
# CURIOLA_FUZZ_SECONDS=0 to skip). libFuzzer needs clang.
fuzz_seconds=${CURIOLA_FUZZ_SECONDS:-}
if [ -z "$fuzz_seconds" ]; then
  if [ "${CI:-}" = "true" ]; then fuzz_seconds=30; else fuzz_seconds=0; fi
fi
if [ "$fuzz_seconds" -gt 0 ] && command -v clang++ >/dev/null 2>&1; then
  fuzz_build=${FUZZ_BUILD_DIR:-build-fuzz}
  # Only the readers and the drivers are compiled (with clang); the rest is the build's above.
  cmake -S tests/fuzz -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCURIOLA_BUILD="$(cd "$build" && pwd)"
  cmake --build "$fuzz_build" --parallel "$(nproc)"
  # New inputs go to each target's work folder; the committed corpus is only read. The targets run
  # side by side, one per core, each for its whole time; the first finding fails the run.
  cores=$(nproc)
  pids=()
  for target in potsprite_uri:512 tracing_data:4096 redirect_parameters:2048 ad_answers:4096 assembly_data:8192; do
    name=${target%%:*}
    work="$fuzz_build/corpus-$name"
    mkdir -p "$work"
    (
      "$fuzz_build/bin/${name}_fuzz" -max_total_time="$fuzz_seconds" -max_len="${target##*:}" \
        -close_fd_mask=3 -artifact_prefix="$fuzz_build/" "$work" "tests/fuzz/corpus/$name" >"$fuzz_build/$name.log" 2>&1 ||
        { cat "$fuzz_build/$name.log"; echo "fuzz: $name found a fault (input saved under $fuzz_build/)"; exit 1; }
      echo "fuzz: $name ran ${fuzz_seconds}s without a finding"
    ) &
    pids+=($!)
    if [ "${#pids[@]}" -ge "$cores" ]; then
      wait "${pids[0]}"
      pids=("${pids[@]:1}")
    fi
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
fi
