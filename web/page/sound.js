// ---- The curve as sound ----
// Two seconds: at time s the curve's point at t = s / 2 sets a sine tone's
// pitch by its height (220 Hz at the bottom of the window to 880 Hz at the
// top, two octaves) and its place between the left and right speakers by
// its x (equal power). Each point of the last display pass's report
// sounds a 60 ms beep at its t, starting at s = 2t, at the tone's place:
// 1,760 Hz for an axis extreme, 2,640 Hz for an inflection point and
// 3,520 Hz for a curvature extreme. The samples are computed once into an
// AudioBuffer, which is both played and saved as a 16-bit stereo WAV.

const SOUND = {
  rate: 44100,
  frames: 88200,           // 2 s
  toneAmplitude: 0.25,
  beepAmplitude: 0.25,
  beepSeconds: 0.06,
  fadeSeconds: 0.005,
  beeps: { axis: 1760, inflection: 2640, curvature: 3520 },
};
const sound = { context: null, source: null };

// The cubic through the four control points at t, in window pixels (y up).
function curveAt(points, t) {
  const u = 1 - t;
  const a = u * u * u;
  const b = 3 * u * u * t;
  const c = 3 * u * t * t;
  const d = t * t * t;
  return [a * points[0][0] + b * points[1][0] + c * points[2][0] + d * points[3][0],
          a * points[0][1] + b * points[1][1] + c * points[2][1] + d * points[3][1]];
}

const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);

// Left and right gains for the place of x in a window w pixels wide.
function panGains(x, w) {
  const angle = (clamp(2 * x / w - 1, -1, 1) + 1) * Math.PI / 4;
  return [Math.cos(angle), Math.sin(angle)];
}

// The sound of the current curve and its reported points.
function curveSound() {
  const S = SOUND;
  const g = glut();
  const points = [0, 1, 2, 3].map((i) => g.controlPoint(i));
  const buffer = new AudioBuffer({ length: S.frames, numberOfChannels: 2, sampleRate: S.rate });
  const left = buffer.getChannelData(0);
  const right = buffer.getChannelData(1);
  let phase = 0;
  for (let n = 0; n < S.frames; ++n) {
    const [x, y] = curveAt(points, n / S.frames);
    const [gl, gr] = panGains(x, g.width);
    const v = S.toneAmplitude * Math.sin(phase);
    left[n] = gl * v;
    right[n] = gr * v;
    phase += 2 * Math.PI * 220 * Math.pow(4, clamp(y / g.height, 0, 1)) / S.rate;
    if (phase > 2 * Math.PI) {
      phase -= 2 * Math.PI;
    }
  }
  const marks = lastBlockPoints();
  const length = Math.round(S.beepSeconds * S.rate);
  const fade = Math.round(S.fadeSeconds * S.rate);
  for (const mark of marks) {
    const first = Math.round(mark.t * S.frames);
    const [gl, gr] = panGains(curveAt(points, mark.t)[0], g.width);
    const step = 2 * Math.PI * S.beeps[mark.kind] / S.rate;
    for (let k = 0; k < length && first + k < S.frames; ++k) {
      const envelope = Math.min(1, k / fade, (length - k) / fade);
      const v = S.beepAmplitude * envelope * Math.sin(step * k);
      left[first + k] += gl * v;
      right[first + k] += gr * v;
    }
  }
  return { buffer, marks };
}

// RIFF/WAVE, 16-bit PCM, the buffer's channels interleaved.
function wavBlob(buffer) {
  const channels = buffer.numberOfChannels;
  const bytes = buffer.length * channels * 2;
  const view = new DataView(new ArrayBuffer(44 + bytes));
  const text = (at, s) => { for (let i = 0; i < s.length; ++i) view.setUint8(at + i, s.charCodeAt(i)); };
  text(0, "RIFF");
  view.setUint32(4, 36 + bytes, true);
  text(8, "WAVE");
  text(12, "fmt ");
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);  // PCM
  view.setUint16(22, channels, true);
  view.setUint32(24, buffer.sampleRate, true);
  view.setUint32(28, buffer.sampleRate * channels * 2, true);
  view.setUint16(32, channels * 2, true);
  view.setUint16(34, 16, true);
  text(36, "data");
  view.setUint32(40, bytes, true);
  const data = [];
  for (let c = 0; c < channels; ++c) {
    data.push(buffer.getChannelData(c));
  }
  let at = 44;
  for (let n = 0; n < buffer.length; ++n) {
    for (let c = 0; c < channels; ++c) {
      view.setInt16(at, Math.round(clamp(data[c][n], -1, 1) * 32767), true);
      at += 2;
    }
  }
  return new Blob([view.buffer], { type: "audio/wav" });
}

function marksText(marks) {
  if (marks.length === 0) {
    return "no marks";
  }
  const names = { axis: "axis extreme", inflection: "inflection point",
                  curvature: "curvature extreme" };
  return plural(marks.length, "mark", "marks") + ": " + marks.map((m) =>
    names[m.kind] + " at t " + m.t.toFixed(6) + " (" + SOUND.beeps[m.kind] + " Hz)").join(", ");
}

// Plays the current curve; playing again while it plays starts it over.
function playCurve() {
  const { buffer, marks } = curveSound();
  if (sound.context === null) {
    sound.context = new AudioContext();
  }
  if (sound.source !== null) {
    sound.source.onended = null;
    sound.source.stop();
  }
  const source = sound.context.createBufferSource();
  source.buffer = buffer;
  source.connect(sound.context.destination);
  source.onended = function () {
    sound.source = null;
    say("The curve's sound has ended.");
  };
  sound.source = source;
  sound.context.resume();
  source.start();
  say("Playing the curve for 2 seconds, higher pitch for higher points, from left to right " +
      "as the curve goes; " + marksText(marks) + ".");
}

function saveCurveSound() {
  const { buffer, marks } = curveSound();
  saveFile(wavBlob(buffer), "quorvel-curve.wav");
  say("Saved quorvel-curve.wav, the curve's 2-second sound with " + marksText(marks) + ".");
}

document.getElementById("play-sound").addEventListener("click", playCurve);
document.getElementById("save-sound").addEventListener("click", saveCurveSound);
