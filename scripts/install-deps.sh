#!/usr/bin/env bash
# Installs every Debian package Vantiro needs to build, test and run.
# Safe to run again: apt skips what is already there.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the fuzz targets (scripts/fuzz.sh): clang, whose libFuzzer and sanitizer
  # runtimes Debian ships apart from the compiler, in libclang-rt-14-dev
  clang-14 libclang-rt-14-dev
  # platform layer
  libglm-dev nlohmann-json3-dev libbullet-dev libtinygltf-dev libstb-dev
  zlib1g-dev libpng-dev libmpg123-dev libsndfile1-dev libopenal-dev libmp3lame-dev
  # renderer and desktop simulator
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libfreetype-dev libglu1-mesa-dev
  # the renderer's coarser meshes for models small on screen
  libmeshoptimizer-dev
  fonts-dejavu-core xvfb xauth
  # the desktop's screen recorder: H.264 (libx264, through libavcodec) in MP4
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  # the desktop web view (the home page and the credits' pages in a window)
  libwebkit2gtk-4.1-dev
  # plant identification: the classifier's features and random trees, and the
  # build-time generator that trains its model
  libopencv-core-dev libopencv-imgproc-dev libopencv-ml-dev libopencv-objdetect-dev
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_if_needed apt-get update -qq
  sudo_if_needed apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
