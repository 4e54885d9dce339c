#!/usr/bin/env bash
# Installs what is needed, builds and starts the program: in a window when a display is there,
# otherwise offscreen, saving a screenshot of what it drew.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"

if [ -x "$build/bin/Curiola" ]; then
  program=("$build/bin/Curiola")
elif [ -x "$build/bin/engine_demo" ]; then
  program=("$build/bin/engine_demo")
else
  echo "run.sh: nothing to run yet (neither Curiola nor engine_demo was built)" >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "${program[@]}" "$@"
else
  shot=${SCREENSHOT:-$build/screenshot.png}
  echo "No display: running offscreen for 180 frames, screenshot in $shot"
  exec "${program[@]}" --headless --frames 180 --screenshot "$shot" "$@"
fi
