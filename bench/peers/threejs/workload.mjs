// The scene workload of bench/scene/PeerWorkloadBench.cpp on three.js, with
// the same seeds, sizes and checks, so bench/compare.sh can put the two side
// by side. Usage: node --expose-gc workload.mjs N [N...]; prints one JSON
// object per N on its own line. Times are wall milliseconds (median of runs).
//
// The workload: N meshes sharing one 5 cm sphere and one material, placed
// uniformly in a 20 m cube around the origin. A brain cycle gives every node
// a 1 s move by a random horizontal offset, keyed so it replaces the node's
// previous move; three.js has no actions, so each object gets the smallest
// equivalent tween (a record replaced per move, stepped by elapsed fraction).
// A frame advances time by 1/60 s, steps the tweens, updates world matrices
// and reads every one. A ray goes from the origin towards one node's centre.
import * as THREE from 'three';
import { performance } from 'node:perf_hooks';
import { Pcg32, median } from './peerSupport.mjs';

const cubeHalf = 10.0;
const sphereRadius = 0.05;
const moveSeconds = 1.0;
const frameSeconds = 1.0 / 60.0;
const positionSeed = 1;
const moveSeed = 2;
const targetSeed = 3;
const cycleSets = 4;

function startPositions(n) {
  const random = new Pcg32(positionSeed);
  const out = new Float64Array(3 * n);
  for (let i = 0; i < 3 * n; ++i) out[i] = random.uniform(-cubeHalf, cubeHalf);
  return out;
}

// cycleSets sets of (dx, dz) per node, drawn in order from one generator.
function moveOffsets(n) {
  const random = new Pcg32(moveSeed);
  const sets = [];
  for (let c = 0; c < cycleSets; ++c) {
    const set = new Float64Array(2 * n);
    for (let i = 0; i < 2 * n; ++i) set[i] = random.uniform(-1.0, 1.0);
    sets.push(set);
  }
  return sets;
}

const geometry = new THREE.SphereGeometry(sphereRadius, 16, 8);
const material = new THREE.MeshBasicMaterial({ color: 0xff0000 });

function construct(n, positions) {
  const scene = new THREE.Scene();
  const meshes = new Array(n);
  for (let i = 0; i < n; ++i) {
    const mesh = new THREE.Mesh(geometry, material);
    mesh.position.set(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
    scene.add(mesh);
    meshes[i] = mesh;
  }
  scene.updateMatrixWorld();
  return { scene, meshes, now: 0.0 };
}

// Replaces each mesh's move with a new one starting now.
function brainCycle(world, offsets) {
  const { meshes, now } = world;
  for (let i = 0; i < meshes.length; ++i) {
    meshes[i].userData.move = { dx: offsets[2 * i], dz: offsets[2 * i + 1], start: now, done: 0.0 };
  }
}

function frame(world) {
  world.now += frameSeconds;
  const { meshes, now } = world;
  for (let i = 0; i < meshes.length; ++i) {
    const mesh = meshes[i];
    const move = mesh.userData.move;
    if (!move) continue;
    const progress = Math.min(Math.max((now - move.start) / moveSeconds, 0.0), 1.0);
    const step = progress - move.done;
    move.done = progress;
    mesh.position.x += move.dx * step;
    mesh.position.z += move.dz * step;
    if (progress >= 1.0) mesh.userData.move = null;
  }
  world.scene.updateMatrixWorld();
  let sum = 0.0;
  for (let i = 0; i < meshes.length; ++i) sum += meshes[i].matrixWorld.elements[12];
  return sum;
}

function run(n) {
  const positions = startPositions(n);
  const offsets = moveOffsets(n);
  const checks = [];
  const runs = n >= 100000 ? 3 : n >= 10000 ? 5 : 9;
  const rayRuns = 15;

  // Heap: live bytes after building, with garbage collected before and after.
  global.gc();
  const heapBefore = process.memoryUsage().heapUsed;
  let world = construct(n, positions);
  global.gc();
  const heapPerNode = (process.memoryUsage().heapUsed - heapBefore) / n;

  const constructTimes = [];
  for (let r = 0; r < runs; ++r) {
    world = null;
    global.gc();
    const t0 = performance.now();
    world = construct(n, positions);
    constructTimes.push(performance.now() - t0);
  }

  // The first cycle on a freshly built scene, then cycles that replace
  // every node's move (after one untimed cycle, as in a running scene).
  const firstCycleTimes = [];
  for (let r = 0; r < runs; ++r) {
    world = null;
    global.gc();
    world = construct(n, positions);
    const t0 = performance.now();
    brainCycle(world, offsets[0]);
    firstCycleTimes.push(performance.now() - t0);
  }
  brainCycle(world, offsets[cycleSets - 1]);
  const cycleTimes = [];
  for (let r = 0; r < runs; ++r) {
    const t0 = performance.now();
    brainCycle(world, offsets[r % cycleSets]);
    cycleTimes.push(performance.now() - t0);
  }

  // Frames after a fresh cycle from the start positions; after 61 frames
  // (a little over 1 s) every move has finished.
  world = construct(n, positions);
  brainCycle(world, offsets[0]);
  const frameTimes = [];
  let sink = 0.0;
  for (let f = 0; f < 61; ++f) {
    const t0 = performance.now();
    sink += frame(world);
    frameTimes.push(performance.now() - t0);
  }
  let placed = true;
  for (let i = 0; i < n && placed; ++i) {
    const p = world.meshes[i].position;
    placed = Math.abs(p.x - (positions[3 * i] + offsets[0][2 * i])) < 1e-4 &&
             Math.abs(p.y - positions[3 * i + 1]) < 1e-4 &&
             Math.abs(p.z - (positions[3 * i + 2] + offsets[0][2 * i + 1])) < 1e-4;
  }
  checks.push(['each node where its move says', placed]);

  // One ray right after a frame in which every node moved.
  const targets = new Pcg32(targetSeed);
  const raycaster = new THREE.Raycaster();
  const rayTimes = [];
  let aimedHits = true;
  let nearestFirst = true;
  for (let r = 0; r < rayRuns; ++r) {
    brainCycle(world, offsets[(r + 1) % cycleSets]);
    sink += frame(world);
    const target = world.meshes[targets.next() % n];
    const centre = new THREE.Vector3().setFromMatrixPosition(target.matrixWorld);
    raycaster.set(new THREE.Vector3(0, 0, 0), centre.clone().normalize());
    const t0 = performance.now();
    const hits = raycaster.intersectObjects(world.scene.children, false);
    rayTimes.push(performance.now() - t0);
    aimedHits = aimedHits && hits.some((h) => h.object === target);
    for (let h = 1; h < hits.length; ++h) nearestFirst = nearestFirst && hits[h - 1].distance <= hits[h].distance;
  }
  checks.push(['a ray aimed at a node hits it', aimedHits]);
  checks.push(['hits nearest first', nearestFirst]);

  return {
    n,
    constructMs: median(constructTimes),
    cycleMs: median(cycleTimes),
    firstCycleMs: median(firstCycleTimes),
    frameMs: median(frameTimes.slice(1, 60)),  // frames with every node still moving
    rayMs: median(rayTimes),
    heapBytesPerNode: heapPerNode,
    checksPassed: checks.every(([, ok]) => ok),
    failedChecks: checks.filter(([, ok]) => !ok).map(([name]) => name),
    sink,
  };
}

if (typeof global.gc !== 'function') {
  console.error('run with node --expose-gc');
  process.exit(2);
}
// A discarded pass first, so the JIT has compiled the hot paths before anything is timed.
run(2000);
const sizes = process.argv.slice(2).map(Number);
for (const n of sizes.length ? sizes : [1000, 10000, 100000]) console.log(JSON.stringify(run(n)));
