// ---- The curve as sound: its samples and their WAV file ----
// Two seconds: at time s the curve's point at t = s / 2 (as the program's
// core computes it) sets a sine tone's
// pitch by its height (220 Hz at the bottom of the window to 880 Hz at the
// top, two octaves) and its place between the left and right speakers by
// its x (equal power). Each point of the last display pass's report
// sounds a 60 ms beep at its t, starting at s = 2t, at the tone's place:
// 1,760 Hz for an axis extreme, 2,640 Hz for an inflection point and
// 3,520 Hz for a curvature extreme. The samples are 32-bit floats, as the
// Web Audio buffer that plays them holds them; the WAV is 16-bit stereo.

/** @typedef {import("./report.js").Mark} Mark */

export const SOUND = {
  rate: 44100,
  frames: 88200,           // 2 s
  toneAmplitude: 0.25,
  beepAmplitude: 0.25,
  beepSeconds: 0.06,
  fadeSeconds: 0.005,
  beeps: { axis: 1760, inflection: 2640, curvature: 3520 },
};

/** @param {number} v @param {number} lo @param {number} hi */
const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);

/**
 * Left and right gains for the place of x in a window w pixels wide.
 * @param {number} x
 * @param {number} w
 */
export function panGains(x, w) {
  const angle = (clamp(2 * x / w - 1, -1, 1) + 1) * Math.PI / 4;
  return [Math.cos(angle), Math.sin(angle)];
}

/**
 * The curve's point at t, window pixels with y up: on the page, the core's.
 * @typedef {(t: number) => number[]} PointAt
 */

/**
 * The left and right samples of the curve's sound in a window of the given
 * size, with a beep for each mark.
 * @param {PointAt} pointAt
 * @param {number} width
 * @param {number} height
 * @param {Mark[]} marks
 */
export function curveSamples(pointAt, width, height, marks) {
  const S = SOUND;
  const left = new Float32Array(S.frames);
  const right = new Float32Array(S.frames);
  let phase = 0;
  for (let n = 0; n < S.frames; ++n) {
    const [x, y] = pointAt(n / S.frames);
    const [gl, gr] = panGains(x, width);
    const v = S.toneAmplitude * Math.sin(phase);
    left[n] = gl * v;
    right[n] = gr * v;
    phase += 2 * Math.PI * 220 * Math.pow(4, clamp(y / height, 0, 1)) / S.rate;
    if (phase > 2 * Math.PI) {
      phase -= 2 * Math.PI;
    }
  }
  const length = Math.round(S.beepSeconds * S.rate);
  const fade = Math.round(S.fadeSeconds * S.rate);
  for (const mark of marks) {
    const first = Math.round(mark.t * S.frames);
    const [gl, gr] = panGains(pointAt(mark.t)[0], width);
    const step = 2 * Math.PI * S.beeps[mark.kind] / S.rate;
    for (let k = 0; k < length && first + k < S.frames; ++k) {
      const envelope = Math.min(1, k / fade, (length - k) / fade);
      const v = S.beepAmplitude * envelope * Math.sin(step * k);
      left[first + k] += gl * v;
      right[first + k] += gr * v;
    }
  }
  return [left, right];
}

/**
 * RIFF/WAVE, 16-bit PCM, the channels' samples interleaved.
 * @param {Float32Array[]} channels  of equal length
 * @param {number} rate  samples a second
 */
export function wavBytes(channels, rate) {
  const count = channels.length;
  const frames = channels[0].length;
  const bytes = frames * count * 2;
  const view = new DataView(new ArrayBuffer(44 + bytes));
  /** @param {number} at @param {string} s */
  const text = (at, s) => { for (let i = 0; i < s.length; ++i) view.setUint8(at + i, s.charCodeAt(i)); };
  text(0, "RIFF");
  view.setUint32(4, 36 + bytes, true);
  text(8, "WAVE");
  text(12, "fmt ");
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);  // PCM
  view.setUint16(22, count, true);
  view.setUint32(24, rate, true);
  view.setUint32(28, rate * count * 2, true);
  view.setUint16(32, count * 2, true);
  view.setUint16(34, 16, true);
  text(36, "data");
  view.setUint32(40, bytes, true);
  let at = 44;
  for (let n = 0; n < frames; ++n) {
    for (let c = 0; c < count; ++c) {
      view.setInt16(at, Math.round(clamp(channels[c][n], -1, 1) * 32767), true);
      at += 2;
    }
  }
  return new Uint8Array(view.buffer);
}
