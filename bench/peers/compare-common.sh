# Sourced by bench/compare.sh and bench/compare-agents.sh with the sizes as
# arguments: the build to run, the sizes, a scratch directory removed on
# exit, and the pinning both sides of a comparison run under.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${VANTIRO_BENCH_BUILD:-$root/build/bench}"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 100000)
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

[ -d "$root/bench/peers/threejs/node_modules/three" ] || "$root/bench/peers/threejs/install.sh" >/dev/null

# Both sides run on the same two cores (the project's machine has two), set
# VANTIRO_BENCH_CPUS to choose others, or to "" to leave them unpinned.
cpus="${VANTIRO_BENCH_CPUS-0,1}"
pin=()
if [ -n "$cpus" ] && command -v taskset >/dev/null; then pin=(taskset -c "$cpus"); fi
