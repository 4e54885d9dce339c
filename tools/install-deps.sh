#!/usr/bin/env bash
# Installs every Debian package the build, the content generator and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # toolchain
  build-essential g++ cmake ninja-build pkg-config clang libclang-rt-dev lld
  # engine back ends
  libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libpng-dev libfreetype-dev libcurl4-openssl-dev libxcb-shm0-dev
  # framework and app libraries
  rapidjson-dev libsqlite3-dev libmp3lame-dev libcpprest-dev libpugixml-dev libssl-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # loopback web server and headless browser for the network tests (ads, social)
  libcpp-httplib-dev chromium chromium-driver
  # content generation
  python3 python3-pil python3-numpy fonts-noto-color-emoji fonts-sil-andika fonts-dejavu-core
  fonts-sil-annapurna fonts-ecolier-court
  espeak-ng sox libsox-fmt-mp3 lame
)

SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  dpkg_options=()
  # A fresh CI machine has nothing to lose to a crash while unpacking: dpkg skips its syncs there.
  if [ "${CI:-}" = "true" ]; then dpkg_options=(-o Dpkg::Options::=--force-unsafe-io); fi
  $SUDO apt-get install -y -qq --no-install-recommends "${dpkg_options[@]}" "${missing[@]}"
fi
