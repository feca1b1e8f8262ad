// bezier.js beside the core, on the curves of the geometry benchmark: the
// time of its length() and curvature() under node, and how far its length
// and curvature are from the core's (Gauss-Kronrod to 1e-10).
//   node bench/bezier_compare.mjs build/bench/geometry_timing
// (bench/ needs `npm ci` first; bezier.js is used here only.)
import { execFileSync } from "node:child_process";
import { Bezier } from "bezier-js";

const CURVES = {
  default: [50, 100, 200, 300, 400, 300, 550, 100],
  loop: [50, 100, 600, 400, 0, 400, 550, 100],
  cusp: [50, 100, 550, 400, 50, 400, 550, 100],
};

const core = Object.fromEntries(execFileSync(process.argv[2], ["--values"], { encoding: "utf8" })
  .trim().split("\n").map((l) => {
    const [name, length, curvature] = l.split(" ");
    return [name, { length: Number(length), curvature: Number(curvature) }];
  }));

// Median of 7 batches of `count` calls, in µs per call.
function time(call, count) {
  const batches = [];
  for (let b = 0; b < 7; ++b) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < count; ++i) {
      call(i);
    }
    batches.push(Number(process.hrtime.bigint() - start) / 1000 / count);
  }
  return batches.sort((a, b) => a - b)[3];
}

console.log("curve     bezier.js length()  curvature(t)   its length - core's   its curvature(0.25) - core's");
for (const [name, p] of Object.entries(CURVES)) {
  const b = new Bezier(...p);
  const lengthTime = time(() => b.length(), 20000);
  const curvatureTime = time((i) => b.curvature((i % 101) / 100), 200000);
  const lengthError = b.length() - core[name].length;
  const curvatureError = b.curvature(0.25).k - core[name].curvature;
  console.log(`${name.padEnd(9)} ${lengthTime.toFixed(2).padStart(9)} µs ${curvatureTime.toFixed(3)
    .padStart(12)} µs ${lengthError.toExponential(2).padStart(18)} px ${curvatureError.toExponential(2)
    .padStart(18)} /px`);
}
