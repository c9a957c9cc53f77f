// The agents' brain cycle of bench/agents/AgentsBench.cpp (BM_BrainCycle) on
// three.js, so bench/compare-agents.sh can put the two side by side. Usage:
// node --expose-gc agents.mjs N [N...]; prints one JSON object per N on its
// own line. Times are wall milliseconds (median of runs).
//
// The crowd: the saucer the controller makes at start-up 1 m ahead, then N
// saucers on a 0.3 m grid centred 3 m ahead of the device, each picking one
// of the eleven saucer models (all with the saucer brain). Every agent is a
// record (brain, target flag, final position) with a THREE.Object3D body and
// a small mesh child in a scene. One cycle visits the list in order and takes
// each brain's step; a move is a fresh tween record pushed on the body's
// userData, and a step that waits for a running move only turns the body
// with lookAt. Between timed cycles every body's moves are dropped untimed,
// so each timed cycle starts a move on every agent whose step starts one.
//
// The draws: PCG32 on the engine's stream and default seed, advanced past
// the draws the controller makes before the timed cycle (the start-up
// saucer's model and name, its three cycles while the controller settles,
// then model, title and first name per crowd saucer), so the cycle sees the
// very numbers ours sees and the offsets come out the same.
import * as THREE from 'three';
import { performance } from 'node:perf_hooks';
// The generator as workload.mjs uses it, to check the fast one against.
import { Pcg32 as Pcg32Reference, median } from './peerSupport.mjs';

const engineSeed = 5489;            // Random::defaultSeed, which the platform uses unless told otherwise
const settleCycles = 3;             // brain cycles on the start-up saucer before the crowd is made
const drawsPerMove = 6;
const models = ['UFO1', 'UFO2', 'UFO3', 'UFO4', 'UFO5', 'UFO6', 'UFO7', 'UFO8', 'UFO9', 'UFO10', 'S4 Sports Model'];
const spacing = 0.3;
const arrivalDistance = 0.05;
const cameraPosition = new THREE.Vector3(0, 0, 0);
const pointAhead = new THREE.Vector3(0, 0, -1);  // 1 m along the camera's forward (-z)

// The same generator with the 64-bit state in two 32-bit halves: a draw is a
// few Math.imul and shifts, no BigInt allocation, since draws are on the timed path.
class Pcg32 {
  constructor(seed) {
    this.hi = 0;
    this.lo = 0;
    this.next();
    const lo = this.lo + (seed >>> 0);
    this.hi = (this.hi + (lo > 0xffffffff ? 1 : 0)) >>> 0;
    this.lo = lo >>> 0;
    this.next();
  }
  next() {
    const hi = this.hi;
    const lo = this.lo;
    // state = state * 6364136223846793005 + 109 (mod 2^64)
    const mHi = 0x5851f42d;
    const mLo = 0x4c957f2d;
    const a0 = lo & 0xffff, a1 = lo >>> 16, b0 = mLo & 0xffff, b1 = mLo >>> 16;
    const p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const mid = (p00 >>> 16) + (p01 & 0xffff) + (p10 & 0xffff);
    const carryHi = p11 + (p01 >>> 16) + (p10 >>> 16) + (mid >>> 16);
    const low = (Math.imul(lo, mLo) >>> 0) + 109;
    this.lo = low >>> 0;
    this.hi = (carryHi + Math.imul(lo, mHi) + Math.imul(hi, mLo) + (low > 0xffffffff ? 1 : 0)) >>> 0;
    // XSH-RR output from the old state
    const tLo = (lo ^ ((lo >>> 18) | (hi << 14))) >>> 0;
    const tHi = (hi ^ (hi >>> 18)) >>> 0;
    const x = ((tLo >>> 27) | (tHi << 5)) >>> 0;
    const rotation = hi >>> 27;
    return ((x >>> rotation) | (x << ((32 - rotation) & 31))) >>> 0;
  }
}

// Steps: horizontal divisors and duration, as the engine's step kinds.
const DRIFT = 0, SHORT_STEP = 1, LONG_GLIDE = 2;
const stepKinds = [
  { xDivisor: 10, zDivisor: 10, seconds: 1.0 },
  { xDivisor: 7, zDivisor: 7, seconds: 1.0 },
  { xDivisor: 1, zDivisor: 7, seconds: 5.0 },
];
const wanderingStep = {
  Dog: SHORT_STEP, Fish: SHORT_STEP, Humanoid: SHORT_STEP,
  Dolphin: LONG_GLIDE, Whale: LONG_GLIDE, Jellyfish: LONG_GLIDE,
  Butterfly: DRIFT, UFO: DRIFT,
};
const afterArrivalStep = (brain) => (brain === 'Humanoid' ? DRIFT : wanderingStep[brain]);

// Six draws; bit 0 of the first and fourth pick x in {0, 1, -1}, of the
// third and sixth pick z, as the engine's move table is keyed.
function drawOffset(step, random) {
  const d0 = random.next();
  random.next();
  const d2 = random.next();
  const d3 = random.next();
  random.next();
  const d5 = random.next();
  const x = (d0 & 1) | ((d3 & 1) << 1);
  const z = (d2 & 1) | ((d5 & 1) << 1);
  const signed1 = (bits) => ((bits & 2) === 0 ? bits & 1 : -(bits & 1));
  const kind = stepKinds[step];
  return { x: Math.fround(signed1(x) / kind.xDivisor), z: Math.fround(signed1(z) / kind.zDivisor), seconds: kind.seconds };
}

function wander(agent, step, world) {
  const move = drawOffset(step, world.random);
  agent.finalPosition.set(move.x, 0, move.z);
  agent.body.userData.moves.push({ kind: 'moveBy', dx: move.x, dy: 0, dz: move.z, seconds: move.seconds, start: world.now, done: 0 });
}

const facing = new THREE.Vector3();
function face(body, pointInParent) {
  facing.copy(pointInParent);
  if (body.parent) body.parent.localToWorld(facing);
  body.lookAt(facing);
}

function stepUnlessMoving(agent, step, world) {
  if (agent.body.userData.moves.length > 0) {
    face(agent.body, facing.copy(agent.body.position).add(agent.finalPosition));
    return;
  }
  wander(agent, step, world);
}

function take(step, agent, world) {
  if (step === DRIFT) wander(agent, step, world);  // every cycle: drifts add up
  else stepUnlessMoving(agent, step, world);
}

function seekTarget(agent, world) {
  const body = agent.body;
  if (body.userData.moves.length > 0) {
    face(body, agent.finalPosition);
    return;
  }
  const arrived = agent.walkingToTarget || body.position.distanceTo(agent.finalPosition) <= arrivalDistance;
  if (arrived) agent.targetSelected = false;
  agent.walkingToTarget = !arrived;
  body.userData.moves.push({ kind: 'moveTo', to: agent.finalPosition.clone(), seconds: 2.0, start: world.now, done: 0 });
}

function think(agent, world) {
  if (!agent.body) return;
  const treats = world.treats;
  if (agent.targetSelected === undefined) {
    if (treats.length > 0) {
      agent.finalPosition.copy(treats[treats.length - 1].position);
      agent.targetSelected = true;
    } else if (agent.brain) {
      take(wanderingStep[agent.brain], agent, world);
    }
  } else if (agent.targetSelected) {
    seekTarget(agent, world);
  } else {
    const target = agent.finalPosition.clone();
    if (agent.brain) take(afterArrivalStep(agent.brain), agent, world);
    agent.targetSelected = undefined;
    const eaten = treats.findIndex((treat) => treat.position.distanceTo(target) <= arrivalDistance);
    if (eaten >= 0) {
      treats[eaten].removeFromParent();
      treats.splice(eaten, 1);
    }
  }
}

// The list in order; a dead agent leaves and the next one takes its place.
function brainCycle(world) {
  const agents = world.agents;
  let index = 0;
  for (let left = agents.length; left > 0 && index < agents.length; --left) {
    const agent = agents[index];
    if (agent.health <= 0) {
      agents.splice(index, 1);
      agent.body.removeFromParent();
      continue;
    }
    think(agent, world);
    ++index;
  }
}

const saucerGeometry = new THREE.CylinderGeometry(0.1, 0.1, 0.03, 16);
const saucerMaterial = new THREE.MeshBasicMaterial({ color: 0x88aacc });

function makeAgent(world, x, y, z) {
  const random = world.random;
  const model = models[random.next() % models.length];
  random.next();  // title
  random.next();  // first name
  const body = new THREE.Object3D();
  body.name = 'AGENT' + world.agents.length;
  body.add(new THREE.Mesh(saucerGeometry, saucerMaterial));
  body.position.set(x, y, z);
  body.userData.moves = [];
  world.scene.add(body);
  const agent = { body, brain: 'UFO', modelID: model, targetSelected: undefined, walkingToTarget: false,
                  finalPosition: new THREE.Vector3(), health: 100 };
  world.agents.push(agent);
  return agent;
}

function makeWorld(n) {
  const world = { scene: new THREE.Scene(), agents: [], treats: [], random: new Pcg32(engineSeed), now: 0 };
  makeAgent(world, pointAhead.x, pointAhead.y, pointAhead.z);
  for (let i = 0; i < settleCycles * drawsPerMove; ++i) world.random.next();
  const side = Math.ceil(Math.sqrt(n));
  const centre = pointAhead.clone().multiplyScalar(3).sub(cameraPosition.clone().multiplyScalar(2));
  const half = Math.fround((side - 1) * spacing / 2);
  for (let i = 0; i < n; ++i) {
    const x = Math.fround(centre.x - half + Math.fround((i % side) * spacing));
    const z = Math.fround(centre.z - half + Math.fround(Math.floor(i / side) * spacing));
    makeAgent(world, x, centre.y, z);
  }
  world.scene.updateMatrixWorld();
  return world;
}

function dropMoves(world) {
  for (const agent of world.agents) agent.body.userData.moves.length = 0;
}

// The first three agents' offsets in the first two cycles, as our engine
// drew them on the same crowd (printed once from a Release build).
const engineOffsets = {
  1000: [[[0.1, 0], [0, 0], [0.1, -0.1]], [[0.1, -0.1], [0, -0.1], [0, 0.1]]],
  10000: [[[0, 0], [-0.1, 0], [-0.1, 0]]],
  100000: [[[0.1, -0.1], [0, -0.1], [-0.1, 0]]],
};

function run(n, checks) {
  const runs = n >= 100000 ? 15 : n >= 10000 ? 31 : 101;
  let world = makeWorld(n);
  const firstOffsets = [];
  const times = [];
  let moves = 0;
  for (let r = 0; r < runs; ++r) {
    global.gc();
    const t0 = performance.now();
    brainCycle(world);
    times.push(performance.now() - t0);
    if (r < 2) firstOffsets.push(world.agents.slice(0, 3).map((a) => [a.finalPosition.x, a.finalPosition.z]));
    for (const agent of world.agents) moves += agent.body.userData.moves.length;
    dropMoves(world);
  }
  const expected = engineOffsets[n];
  if (expected) {
    const close = (a, b) => Math.abs(a - b) < 1e-6;
    const same = expected.every((cycle, c) => cycle.every(([x, z], i) => close(firstOffsets[c][i][0], x) && close(firstOffsets[c][i][1], z)));
    checks.push([`the first offsets at N = ${n} as the engine drew them`, same]);
  }
  checks.push([`a move started on every agent in every cycle at N = ${n}`, moves === runs * (n + 1)]);
  return { n, agents: world.agents.length, runs, cycleMs: median(times), minMs: Math.min(...times), firstOffsets };
}

if (typeof global.gc !== 'function') {
  console.error('run with node --expose-gc');
  process.exit(2);
}
const checks = [];
{
  const fast = new Pcg32(engineSeed);
  const reference = new Pcg32Reference(engineSeed);
  let same = true;
  for (let i = 0; i < 100000 && same; ++i) same = fast.next() === reference.next();
  checks.push(['the generator draws what the reference PCG32 draws', same]);
  const world = makeWorld(1000);
  checks.push(['the crowd picks the models ours picks',
               world.agents[0].modelID === 'UFO2' && world.agents[1].modelID === 'UFO7' &&
               world.agents[2].modelID === 'UFO2' && world.agents[3].modelID === 'UFO10' && world.agents[1000].modelID === 'UFO2']);
  const first = world.agents[1].body.position, last = world.agents[1000].body.position;
  checks.push(['the crowd stands where ours stands',
               Math.abs(first.x + 4.65) < 1e-5 && Math.abs(first.z + 7.65) < 1e-5 && Math.abs(last.x + 2.55) < 1e-5 && Math.abs(last.z - 1.65) < 1e-5]);
}
// A discarded pass first, so the JIT has compiled the hot paths before anything is timed.
run(2000, []);
const sizes = process.argv.slice(2).map(Number);
for (const n of sizes.length ? sizes : [1000, 10000, 100000]) {
  const sizeChecks = [...checks];
  const result = run(n, sizeChecks);
  result.checksPassed = sizeChecks.every(([, ok]) => ok);
  result.failedChecks = sizeChecks.filter(([, ok]) => !ok).map(([name]) => name);
  console.log(JSON.stringify(result));
}
