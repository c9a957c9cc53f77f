// Prints the brain cycle's comparison table from our Google Benchmark JSON
// and the peer's JSON lines (see bench/compare-agents.sh). A ratio is the
// peer's figure over ours: above 1 means we are faster. Exits 1 if any check
// failed.
import { readFileSync } from 'node:fs';

const [oursFile, peerFile] = process.argv.slice(2);
const ours = JSON.parse(readFileSync(oursFile, 'utf8')).benchmarks;
const peer = readFileSync(peerFile, 'utf8').trim().split('\n').map((line) => JSON.parse(line));

const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
// The repetitions of BM_BrainCycle/N, each a mean over its iterations.
function oursRuns(n) {
  return ours.filter((b) => b.run_name === `BM_BrainCycle/${n}` && b.run_type === 'iteration');
}

const fmt = (v) => (Number.isFinite(v) ? `${v < 0.1 ? v.toFixed(4) : v < 10 ? v.toFixed(3) : v.toFixed(1)} ms` : 'n/a');
const ratio = (theirs, mine) => (Number.isFinite(theirs) && Number.isFinite(mine) && mine > 0 ? `${(theirs / mine).toFixed(1)}×` : 'n/a');

let failed = false;
console.log('\n| N | three.js | ours | ratio | three.js fastest run | ours fastest repetition |');
console.log('|---|---|---|---|---|---|');
for (const p of peer) {
  const runs = oursRuns(p.n);
  const times = runs.filter((b) => !b.error_occurred).map((b) => b.real_time * toMs[b.time_unit]);
  const mine = times.length ? median(times) : NaN;
  const fastest = times.length ? Math.min(...times) : NaN;
  console.log(`| ${p.n.toLocaleString('en-US')} | ${fmt(p.cycleMs)} | ${fmt(mine)} | ${ratio(p.cycleMs, mine)} | ${fmt(p.minMs)} | ${fmt(fastest)} |`);
  if (!p.checksPassed) {
    failed = true;
    console.log(`three.js checks failed at N = ${p.n}: ${p.failedChecks.join(', ')}`);
  }
  for (const b of runs.filter((r) => r.error_occurred)) {
    failed = true;
    console.log(`our checks failed in ${b.name}: ${b.error_message}`);
  }
}
const sample = peer[0];
if (sample) {
  console.log(`\nthree.js: ${peer.map((p) => `${p.runs} runs at ${p.n.toLocaleString('en-US')}`).join(', ')}, median; ` +
              `ours: median of ${oursRuns(sample.n).length} repetitions, each a mean over its iterations`);
}
process.exit(failed ? 1 : 0);
