#!/usr/bin/env bash
# Installs what is missing, builds a release build, and runs Vantiro.
#   scripts/run.sh            the desktop window where there is a display;
#                             elsewhere the headless tour (content/scripts/tour.vsc),
#                             whose screenshots go into a folder named on the console
#   scripts/run.sh ARGS...    vantiro ARGS... (for example --headless --script FILE)
# VANTIRO_TOUR_DIR chooses the tour's folder (default build/tour/<date and time>).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VANTIRO_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTIRO_BUILD_TESTS=OFF -DVANTIRO_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
vantiro="$build/src/app/vantiro"

if [[ $# -gt 0 ]]; then
  exec "$vantiro" "$@"
fi

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  status=0
  "$vantiro" || status=$?
  # 4: the display named in the environment could not be opened; take the tour instead.
  [[ $status -eq 4 ]] || exit "$status"
fi

tour=${VANTIRO_TOUR_DIR:-$PWD/build/tour/$(date +%Y%m%d-%H%M%S)}
mkdir -p "$tour"
echo "run.sh: no display, so Vantiro runs its tour headless (content/scripts/tour.vsc)."
echo "run.sh: screenshots go to $tour"
"$vantiro" --headless --script content/scripts/tour.vsc --output-dir "$tour" > "$tour/states.jsonl"
echo "run.sh: done: $(find "$tour" -name '*.png' | wc -l) screenshots in $tour, and the dumped states in $tour/states.jsonl"
