// Prints the comparison table from our Google Benchmark JSON and the peer's
// JSON lines (see bench/compare.sh). A ratio is the peer's figure over ours:
// above 1 means we are faster or smaller. Exits 1 if any check failed.
import { readFileSync } from 'node:fs';

const [oursFile, peerFile] = process.argv.slice(2);
const ours = JSON.parse(readFileSync(oursFile, 'utf8')).benchmarks;
const peer = readFileSync(peerFile, 'utf8').trim().split('\n').map((line) => JSON.parse(line));

const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
// Names look like BM_Frame/10000/real_time or BM_FirstBrainCycle/1000/iterations:5/real_time.
function oursRun(name, n) {
  return ours.find((b) => b.name.startsWith(`${name}/${n}/`) && b.run_type !== 'aggregate');
}
function oursMs(name, n) {
  const run = oursRun(name, n);
  return run && !run.error_occurred ? run.real_time * toMs[run.time_unit] : NaN;
}

const fmt = (v, unit) => (Number.isFinite(v) ? `${v < 0.1 ? v.toFixed(4) : v < 10 ? v.toFixed(2) : v.toFixed(1)} ${unit}` : 'n/a');
const ratio = (theirs, mine) => (Number.isFinite(theirs) && Number.isFinite(mine) && mine > 0 ? `${(theirs / mine).toFixed(1)}×` : 'n/a');

let failed = false;
for (const p of peer) {
  const n = p.n;
  console.log(`\n| N = ${n.toLocaleString('en-US')} | three.js | ours | ratio |`);
  console.log('|---|---|---|---|');
  const rows = [
    ['construct', p.constructMs, oursMs('BM_Construct', n), 'ms'],
    ['first brain cycle', p.firstCycleMs, oursMs('BM_FirstBrainCycle', n), 'ms'],
    ['brain cycle replacing moves', p.cycleMs, oursMs('BM_BrainCycle', n), 'ms'],
    ['frame', p.frameMs, oursMs('BM_Frame', n), 'ms'],
    ['one ray after all moved, nearest first', p.rayMs, oursMs('BM_RayAfterAllMoved', n), 'ms'],
    ['heap per node', p.heapBytesPerNode, oursRun('BM_Construct', n)?.heapBytesPerNode, 'B'],
  ];
  for (const [label, theirs, mine, unit] of rows) console.log(`| ${label} | ${fmt(theirs, unit)} | ${fmt(mine, unit)} | ${ratio(theirs, mine)} |`);
  const cycle = oursRun('BM_BrainCycle', n);
  if (cycle) console.log(`\nours: ${cycle.allocationsPerMove.toFixed(3)} heap allocations per move started in a cycle that replaces moves`);
  if (!p.checksPassed) {
    failed = true;
    console.log(`three.js checks failed: ${p.failedChecks.join(', ')}`);
  }
  for (const b of ours.filter((r) => r.error_occurred && r.name.includes(`/${n}/`))) {
    failed = true;
    console.log(`our checks failed in ${b.name}: ${b.error_message}`);
  }
}
const beside = oursMs('BM_FrameBeside50kStatic', 100000);
if (Number.isFinite(beside)) {
  const alone = oursMs('BM_Frame', 100000);
  console.log(`\nours: 50k static nodes beside 100k moving ones add ${fmt(beside - alone, 'ms')} per frame (${fmt(beside, 'ms')} vs ${fmt(alone, 'ms')})`);
}
process.exit(failed ? 1 : 0);
