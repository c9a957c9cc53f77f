#!/usr/bin/env bash
# Runs the scene workload on our engine (bench/scene/PeerWorkloadBench.cpp,
# Release build in build/bench) and on three.js (bench/peers/threejs), one
# after the other on this machine, and prints a table with the ratios.
# Usage: bench/compare.sh [N...]   (default: 1000 10000 100000)
# Needs node and npm for the peer; nothing here runs on CI.
set -euo pipefail
source "$(dirname "$0")/peers/compare-common.sh"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTIRO_BUILD_TESTS=OFF >/dev/null
fi
ninja -C "$build" -j2 scene_peer_bench >/dev/null

filter="$(IFS='|'; echo "/(${sizes[*]})(/|$)")"
"${pin[@]}" "$build/bench/scene/scene_peer_bench" --benchmark_filter="$filter" \
  --benchmark_format=json --benchmark_out="$out/ours.json" --benchmark_out_format=json >/dev/null
"${pin[@]}" node --expose-gc "$root/bench/peers/threejs/workload.mjs" "${sizes[@]}" > "$out/peer.jsonl"
node "$root/bench/peers/table.mjs" "$out/ours.json" "$out/peer.jsonl"
