// What both peer workloads share: the engine's generator and the median
// the tables report.

// PCG32 on the same stream as the engine's Random, so both sides draw the same numbers.
export class Pcg32 {
  constructor(seed) {
    this.state = 0n;
    this.next();
    this.state = (this.state + BigInt(seed)) & 0xffffffffffffffffn;
    this.next();
  }
  next() {
    const old = this.state;
    this.state = (old * 6364136223846793005n + 109n) & 0xffffffffffffffffn;
    const xorShifted = Number((((old >> 18n) ^ old) >> 27n) & 0xffffffffn);
    const rotation = Number(old >> 59n);
    return ((xorShifted >>> rotation) | (xorShifted << ((32 - rotation) & 31))) >>> 0;
  }
  uniform(lo, hi) { return lo + (hi - lo) * (this.next() / 4294967296.0); }
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
