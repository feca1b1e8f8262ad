// The curve's sound: the tone's pitch and place, the beeps, and the WAV bytes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { SOUND, curveSamples, panGains, wavBytes } from "../../web/page/tone.js";

// The page takes the curve's points from the program's core; here, the
// default arch in Bernstein form, and fixed points.
const DEFAULT = (t) => {
  const u = 1 - t;
  return [50 * u * u * u + 600 * u * u * t + 1200 * u * t * t + 550 * t * t * t,
          100 * u * u * u + 900 * u * u * t + 900 * u * t * t + 100 * t * t * t];
};
const at = (x, y) => () => [x, y];

test("equal-power panning: all left at x 0, even in the middle, all right at the edge and beyond", () => {
  const cases = [[0, [1, 0]], [320, [Math.SQRT1_2, Math.SQRT1_2]], [640, [0, 1]],
                 [-50, [1, 0]], [900, [0, 1]]];
  for (const [x, [l, r]] of cases) {
    const [gl, gr] = panGains(x, 640);
    assert.ok(Math.abs(gl - l) < 1e-12 && Math.abs(gr - r) < 1e-12, "x " + x);
    assert.ok(Math.abs(gl * gl + gr * gr - 1) < 1e-12);
  }
});

test("a flat curve at the bottom on the left is a 220 Hz tone in the left channel only", () => {
  const flat = at(0, 0);
  const [left, right] = curveSamples(flat, 640, 480, []);
  assert.equal(left.length, SOUND.frames);
  const step = 2 * Math.PI * 220 / SOUND.rate;
  for (const n of [0, 1, 1000, 88199]) {
    // The phase wraps at 2 pi, so compare the sine, not the phase.
    assert.ok(Math.abs(left[n] - 0.25 * Math.sin(step * n)) < 1e-5, "frame " + n);
    assert.ok(right[n] === 0, "right " + n);
  }
  // At the top of the window two octaves higher: 880 Hz.
  const top = curveSamples(at(0, 480), 640, 480, [])[0];
  assert.ok(Math.abs(top[7] - 0.25 * Math.sin(4 * step * 7)) < 1e-5);
});

test("each mark adds a faded 60 ms beep of its kind's pitch at 2t seconds, nothing elsewhere", () => {
  const marks = [{ kind: "axis", t: 0.5 }, { kind: "curvature", t: 0.25 }];
  const [plainL, plainR] = curveSamples(DEFAULT, 640, 480, []);
  const [left, right] = curveSamples(DEFAULT, 640, 480, [marks[0]]);
  const length = Math.round(0.06 * SOUND.rate);  // 2646 frames
  const fade = Math.round(0.005 * SOUND.rate);    // 220 frames
  const start = 44100;
  for (let n = 0; n < SOUND.frames; n += 7) {
    const k = n - start;
    const inBeep = k >= 0 && k < length;
    // At t 0.5 the default curve is at x 300, nearly central.
    const [gl] = panGains(300, 640);
    const beep = inBeep ? 0.25 * Math.min(1, k / fade, (length - k) / fade) *
                          Math.sin(2 * Math.PI * 1760 / SOUND.rate * k) : 0;
    assert.ok(Math.abs(left[n] - plainL[n] - gl * beep) < 1e-6, "frame " + n);
    if (!inBeep) {
      assert.equal(right[n], plainR[n]);
    }
  }
  // Two marks: the curvature extreme's beep is there too, at 0.5 s.
  const both = curveSamples(DEFAULT, 640, 480, marks)[0];
  assert.notEqual(both[22050 + 500], left[22050 + 500]);
  assert.equal(both[44100 + 500], left[44100 + 500]);
});

test("the WAV: a 44-byte PCM header and 16-bit samples interleaved, clamped and rounded", () => {
  const left = Float32Array.from([0, 1, -1, 2, 0.5]);
  const right = Float32Array.from([-2, 0.25, 1 / 32767, -0.5, 0]);
  const bytes = wavBytes([left, right], 44100);
  assert.equal(bytes.length, 44 + 5 * 2 * 2);
  const ascii = (at, n) => String.fromCharCode(...bytes.subarray(at, at + n));
  const view = new DataView(bytes.buffer);
  assert.equal(ascii(0, 4), "RIFF");
  assert.equal(view.getUint32(4, true), 36 + 20);
  assert.equal(ascii(8, 8), "WAVEfmt ");
  assert.deepEqual([view.getUint32(16, true), view.getUint16(20, true), view.getUint16(22, true),
                    view.getUint32(24, true), view.getUint32(28, true), view.getUint16(32, true),
                    view.getUint16(34, true)],
                   [16, 1, 2, 44100, 44100 * 4, 4, 16]);
  assert.equal(ascii(36, 4), "data");
  assert.equal(view.getUint32(40, true), 20);
  const samples = [];
  for (let at = 44; at < bytes.length; at += 2) {
    samples.push(view.getInt16(at, true));
  }
  assert.deepEqual(samples, [0, -32767, 32767, 8192, -32767, 1, 32767, -16383, 16384, 0]);
});
