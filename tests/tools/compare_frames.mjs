// Compares two frame dumps (tests/tools/frame_dump.cpp) line by line: the
// same curves, parameters and flags, every number within 1e-11 of the
// larger magnitude (or 1e-9 where both are near zero), as the same
// arithmetic gives on two platforms whose libraries may round hypot or a
// division differently in the last place.
//   node compare_frames.mjs NATIVE WASM
import { readFileSync } from "node:fs";

const [a, b] = process.argv.slice(2).map((f) => readFileSync(f, "utf8").trimEnd().split("\n"));
let worst = 0;
let values = 0;
let problem = a.length === b.length ? "" : `${a.length} lines against ${b.length}`;
for (let i = 0; !problem && i < a.length; ++i) {
  const x = a[i].split(" ");
  const y = b[i].split(" ");
  for (let k = 0; !problem && k < x.length; ++k) {
    if (/[a-z]=/.test(x[k]) && x[k] !== y[k]) {
      problem = `line ${i + 1}: ${x[k]} against ${y[k]}`;
    } else if (!/[a-z]=/.test(x[k])) {
      const u = Number(x[k]);
      const v = Number(y[k]);
      const scale = Math.max(Math.abs(u), Math.abs(v));
      const diff = Math.abs(u - v);
      if (!Number.isFinite(u) || !Number.isFinite(v) || diff > Math.max(1e-11 * scale, 1e-9)) {
        problem = `line ${i + 1}, value ${k + 1}: ${x[k]} against ${y[k]}`;
      }
      worst = Math.max(worst, scale > 0 ? diff / scale : 0);
      ++values;
    }
  }
}
if (problem) {
  console.error(`frames differ: ${problem}`);
  process.exit(1);
}
console.log(`${a.length} readouts, ${values} numbers, largest relative difference ${worst.toExponential(2)}`);
