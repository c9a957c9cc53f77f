#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz and runs each over its corpus
# (fuzz/corpus/<target>) for the given seconds (default 20). Any crash,
# sanitizer report, leak, timeout or out-of-memory fails the run; libFuzzer
# then leaves the input as build/fuzz/findings/<target>/crash-* (docs/FUZZING.md).
# New inputs a run finds go to build/fuzz/findings/<target>/new, not into the
# corpus; each run starts from the committed corpus alone.
# VANTIRO_FUZZ_RUNS=N runs each target for N executions in place of the time
# limit, and VANTIRO_FUZZ_JOBS=N sets how many targets run at once (default:
# one per core); VANTIRO_FUZZ_TARGETS="A B" picks the targets and their order.
# The long runs in docs/FUZZING.md were made that way.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${VANTIRO_FUZZ_BUILD_DIR:-build/fuzz}
read -r -a targets <<< "${VANTIRO_FUZZ_TARGETS:-ScriptParser WorldMap UserDefaults Room SceneLoader Identity}"
jobs=${VANTIRO_FUZZ_JOBS:-$(nproc)}
runs=${VANTIRO_FUZZ_RUNS:-}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVANTIRO_BUILD_FUZZ=ON -DVANTIRO_BUILD_TESTS=OFF -DVANTIRO_BUILD_BENCH=OFF \
  -DVANTIRO_WITH_RENDERER=OFF -DVANTIRO_WITH_WEBKIT=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/%/Fuzz}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

rm -rf "$build/findings"

# One target per core at a time; each writes its own log.
run() {
  local target=$1 findings="$build/findings/$1"
  local limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs="$runs")
  local options=("${limit[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=65536
                 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  mkdir -p "$findings/new"
  # stdin from /dev/null: a scene file naming /dev/stdin must not wait for a terminal.
  "$build/fuzz/${target}Fuzz" "${options[@]}" "$findings/new" "fuzz/corpus/$target" </dev/null >"$findings/log" 2>&1
}

failed=()
pids=()
names=()
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed+=("${names[0]}")
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed+=("${names[$i]}")
done

for target in "${targets[@]}"; do
  stats=$(grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec' "$build/findings/$target/log" | awk '{print $2}' | paste -sd' ' || true)
  echo "fuzz $target: ${stats:-no stats} (executions, per second)"
done
if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "fuzz $target FAILED; the end of its log ($build/findings/$target/log):"
    tail -n 40 "$build/findings/$target/log"
  done
  exit 1
fi
