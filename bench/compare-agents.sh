#!/usr/bin/env bash
# Runs the agents' brain cycle on our engine (BM_BrainCycle in
# bench/agents/AgentsBench.cpp, Release build in build/bench) and on three.js
# (bench/peers/threejs/agents.mjs), one after the other on this machine, and
# prints a table with the ratios.
# Usage: bench/compare-agents.sh [N...]   (default: 1000 10000 100000)
# Needs node and npm for the peer; nothing here runs on CI.
set -euo pipefail
source "$(dirname "$0")/peers/compare-common.sh"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTIRO_BUILD_BENCH=ON -DVANTIRO_BUILD_TESTS=OFF >/dev/null
fi
# The controller loads the room and models from the built content.
ninja -C "$build" -j2 agents_bench vantiro_content >/dev/null

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); cores: ${cpus:-unpinned}"
# Ours is a mean over many cycles per repetition; the table takes the median
# of the repetitions, as the peer takes the median of its runs.
filter="$(IFS='|'; echo "BM_BrainCycle/(${sizes[*]})$")"
(cd "$build" && "${pin[@]}" "$build/bench/agents/agents_bench" --benchmark_filter="$filter" \
  --benchmark_repetitions=5 --benchmark_format=json --benchmark_out="$out/ours.json" \
  --benchmark_out_format=json >/dev/null)
"${pin[@]}" node --expose-gc "$root/bench/peers/threejs/agents.mjs" "${sizes[@]}" > "$out/peer.jsonl"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
node "$root/bench/peers/agents-table.mjs" "$out/ours.json" "$out/peer.jsonl"
