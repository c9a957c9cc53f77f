#!/usr/bin/env bash
# Installs what is missing, builds a release build, and runs Vantiro.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VANTIRO_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTIRO_BUILD_TESTS=OFF -DVANTIRO_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/src/app/vantiro" "$@"
