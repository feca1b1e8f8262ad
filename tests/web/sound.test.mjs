// The curve as sound, in a real browser: the WAV the page saves, analysed
// here as a listener would check it against the formula: its header and
// length, the tone's pitch for the curve's height and its place between
// the speakers for the curve's x, and a beep of each reported point's kind
// at that point's time and nowhere else; the sound of a moved curve; and
// playing from the button and the key.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import {
  DEFAULT_CURVE, closeBrowser, closePage, expectedBlock, frames, launchBrowser, mouseDrag, openPage,
  settle,
} from "./harness.mjs";

before(() => launchBrowser());
after(closeBrowser);

const RATE = 44100;
const FRAMES = 88200;
const BEEPS = { axis: 1760, inflection: 2640, curvature: 3520 };

// The bytes the Save sound button hands to the browser, and their name.
async function savedSound(page) {
  const saved = await page.evaluate(() => new Promise((resolve) => {
    const create = URL.createObjectURL;
    let link = null;
    URL.createObjectURL = (blob) => {
      URL.createObjectURL = create;
      blob.arrayBuffer().then((data) => {
        let text = "";
        const bytes = new Uint8Array(data);
        for (let i = 0; i < bytes.length; i += 8192) {
          text += String.fromCharCode(...bytes.subarray(i, i + 8192));
        }
        resolve({ data: btoa(text), type: blob.type, name: link?.download });
      });
      return create(blob);
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      link = this;
      HTMLAnchorElement.prototype.click = click;
    };
    document.getElementById("save-sound").click();
  }));
  return { ...saved, bytes: Buffer.from(saved.data, "base64") };
}

// The header's fields and the two channels as numbers in [-1, 1).
function readWav(b) {
  const header = {
    riff: b.toString("latin1", 0, 4), size: b.readUInt32LE(4), wave: b.toString("latin1", 8, 12),
    fmt: b.toString("latin1", 12, 16), fmtSize: b.readUInt32LE(16), format: b.readUInt16LE(20),
    channels: b.readUInt16LE(22), rate: b.readUInt32LE(24), byteRate: b.readUInt32LE(28),
    align: b.readUInt16LE(32), bits: b.readUInt16LE(34), data: b.toString("latin1", 36, 40),
    dataSize: b.readUInt32LE(40),
  };
  const n = (b.length - 44) / 4;
  const left = new Float64Array(n);
  const right = new Float64Array(n);
  for (let i = 0; i < n; ++i) {
    left[i] = b.readInt16LE(44 + 4 * i) / 32768;
    right[i] = b.readInt16LE(46 + 4 * i) / 32768;
  }
  return { header, left, right, length: b.length };
}

// What the sound should be at time s for a curve in a w x h window: the
// cubic's point at t = s / 2, its pitch and its pan.
function formula(points, w, h, s) {
  const t = s / 2;
  const u = 1 - t;
  const k = [u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t];
  const x = k.reduce((sum, c, i) => sum + c * points[2 * i], 0);
  const y = k.reduce((sum, c, i) => sum + c * points[2 * i + 1], 0);
  const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);
  return { frequency: 220 * 4 ** clamp(y / h, 0, 1), pan: clamp((2 * x) / w - 1, -1, 1) };
}

// A Hann-windowed amplitude of frequency f in signal[from, from + n).
function amplitude(signal, from, n, f) {
  let re = 0;
  let im = 0;
  let weights = 0;
  const step = (2 * Math.PI * f) / RATE;
  for (let i = 0; i < n; ++i) {
    const w = 0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (n - 1));
    re += w * signal[from + i] * Math.cos(step * i);
    im += w * signal[from + i] * Math.sin(step * i);
    weights += w;
  }
  return (2 * Math.hypot(re, im)) / weights;
}

// The strongest frequency between 100 and 1,000 Hz, to a tenth of a hertz.
function pitch(signal, from, n) {
  let best = 100;
  let bestAmplitude = -1;
  const search = (lo, hi, step) => {
    for (let f = lo; f <= hi; f += step) {
      const a = amplitude(signal, from, n, f);
      if (a > bestAmplitude) {
        best = f;
        bestAmplitude = a;
      }
    }
  };
  search(100, 1000, 5);
  search(best - 5, best + 5, 0.1);
  return best;
}

// The beeps of one frequency: runs of 10 ms windows (every 2.5 ms) where
// it sounds, each taken as starting 30 ms before its middle.
function beepStarts(mono, f) {
  const n = 441;
  const hop = 110;
  const starts = [];
  let runStart = -1;
  for (let from = 0; from + n <= mono.length + hop; from += hop) {
    const on = from + n <= mono.length && amplitude(mono, from, n, f) > 0.1;
    if (on && runStart < 0) {
      runStart = from;
    } else if (!on && runStart >= 0) {
      const middle = (runStart + from - hop) / 2 + n / 2;
      starts.push(middle / RATE - 0.03);
      runStart = -1;
    }
  }
  return starts;
}

// Checks a saved sound against the curve and its reported points; returns
// the largest errors found.
function checkSound(wav, points, w, h, block) {
  const { left, right } = wav;
  const mono = left.map((v, i) => v + right[i]);
  const marks = block.filter((l) => !l.text.startsWith("mouse")).map((l) => ({
    kind: l.text.startsWith("Extreme") ? "axis"
      : l.text.startsWith("inflection") ? "inflection" : "curvature",
    start: 2 * Number(/t is ([0-9.]+)/.exec(l.text)[1]),
  }));
  const errors = { frequency: 0, pan: 0, timing: 0, frames: 0 };
  const n = 882;  // 20 ms
  for (let from = 0; from + n <= FRAMES; from += n) {
    const t0 = from / RATE;
    if (marks.some((m) => t0 + 0.02 > m.start - 0.005 && t0 < m.start + 0.065)) {
      continue;  // a beep sounds here
    }
    const want = formula(points, w, h, (from + n / 2) / RATE);
    const f = pitch(mono, from, n);
    const frequencyError = Math.abs(f - want.frequency) / want.frequency;
    let l2 = 0;
    let r2 = 0;
    for (let i = from; i < from + n; ++i) {
      l2 += left[i] * left[i];
      r2 += right[i] * right[i];
    }
    const pan = (Math.atan2(Math.sqrt(r2), Math.sqrt(l2)) * 4) / Math.PI - 1;
    const panError = Math.abs(pan - want.pan);
    assert.ok(frequencyError <= 0.02, `at ${t0.toFixed(2)} s: ${f} Hz, want ${want.frequency}`);
    assert.ok(panError <= 0.05, `at ${t0.toFixed(2)} s: pan ${pan}, want ${want.pan}`);
    errors.frequency = Math.max(errors.frequency, frequencyError);
    errors.pan = Math.max(errors.pan, panError);
    errors.frames++;
  }
  assert.ok(errors.frames >= 60, `only ${errors.frames} frames without a beep`);
  for (const [kind, f] of Object.entries(BEEPS)) {
    // A point reported twice sounds as one beep.
    const want = [...new Set(marks.filter((m) => m.kind === kind).map((m) => m.start))]
      .sort((a, b) => a - b);
    const found = beepStarts(mono, f);
    assert.equal(found.length, want.length, `${kind} beeps at ${found}, want ${want}`);
    found.forEach((s, i) => {
      assert.ok(Math.abs(s - want[i]) <= 0.015, `${kind} beep at ${s} s, want ${want[i]}`);
      errors.timing = Math.max(errors.timing, Math.abs(s - want[i]));
    });
  }
  return errors;
}

test("the saved sound: exact WAV, the tone's pitch and pan follow the curve, a beep at each point",
     async (t) => {
  const p = await openPage();
  const { page, at } = p;
  const saved = await savedSound(page);
  assert.equal(saved.name, "quorvel-curve.wav");
  assert.equal(saved.type, "audio/wav");
  const wav = readWav(saved.bytes);
  assert.deepEqual(wav.header, {
    riff: "RIFF", size: 36 + FRAMES * 4, wave: "WAVE", fmt: "fmt ", fmtSize: 16, format: 1,
    channels: 2, rate: RATE, byteRate: RATE * 4, align: 4, bits: 16, data: "data",
    dataSize: FRAMES * 4,
  });
  assert.equal(wav.length, 44 + FRAMES * 4);
  const first = checkSound(wav, DEFAULT_CURVE, 640, 480, expectedBlock(DEFAULT_CURVE));
  assert.match(await page.$eval("#status", (e) => e.textContent),
               /^Saved quorvel-curve\.wav.* 1 beep: axis extreme and curvature extreme at 50 %\.$/);

  // P1 dragged below the chord: an S-curve with inflection points.
  await mouseDrag(page, at, [[200, 180], [200, 300], [200, 440]]);
  await settle(page, 1);
  const moved = [50, 100, 200, 40, 400, 300, 550, 100];
  const block = expectedBlock(moved);
  assert.ok(block.some((l) => l.text.startsWith("inflection")));
  const second = checkSound(readWav((await savedSound(page)).bytes), moved, 640, 480, block);
  for (const [name, e] of [["default curve", first], ["S-curve", second]]) {
    t.diagnostic(`${name}: largest frequency error ${(e.frequency * 100).toFixed(3)} %, ` +
                 `pan error ${e.pan.toFixed(4)}, beep timing error ${(e.timing * 1000).toFixed(1)} ms ` +
                 `(${e.frames} tone frames)`);
  }
  await closePage(p);
});

test("Hear the curve and the h key play it and say what its marks are; again starts it over",
     async () => {
  const p = await openPage();
  const { page } = p;
  const status = () => page.$eval("#status", (e) => e.textContent);
  await page.click("#play-sound");
  assert.match(await status(), /^Playing the curve for 2 seconds.*; 1 beep: axis extreme and curvature extreme at 50 %\.$/);
  await page.focus("#canvas");
  await page.keyboard.press("h");
  await page.keyboard.press("h");
  assert.match(await status(), /^Playing the curve/);
  // Playing writes nothing and moves nothing.
  const text = await page.evaluate(() => Module.report.savedText());
  await frames(page, 5);
  assert.equal(await page.evaluate(() => Module.report.savedText()), text);
  assert.deepEqual(await page.evaluate(() => Module.glut.controlPoint(1)), [200, 300]);
  await closePage(p);
});
