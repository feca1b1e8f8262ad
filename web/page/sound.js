// ---- Playing and saving the curve's sound ----
// The samples are computed once for each play or save, into an AudioBuffer
// that plays them, or a WAV file of the same samples.

import { saveFile } from "./files.js";
import { geometry, glut } from "./program.js";
import { lastRows, marksOf } from "./report.js";
import { say } from "./status.js";
import { SOUND, curveSamples, wavBytes } from "./tone.js";
import { beepsText } from "./words.js";

/** @type {{ context: AudioContext | null, source: AudioBufferSourceNode | null }} */
const sound = { context: null, source: null };

// The sound of the current curve and its reported points.
function curveSound() {
  const g = glut();
  const marks = marksOf(lastRows());
  const channels = curveSamples(geometry().pointAt, g.width, g.height, marks);
  return { channels, marks };
}

// Plays the current curve; playing again while it plays starts it over.
export function playCurve() {
  const { channels, marks } = curveSound();
  const buffer = new AudioBuffer({ length: SOUND.frames, numberOfChannels: 2,
                                   sampleRate: SOUND.rate });
  channels.forEach((samples, c) => buffer.copyToChannel(samples, c));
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
      "as the curve goes, with a beep where along it the analysis marks a point; " +
      beepsText(marks) + ".");
}

export function saveCurveSound() {
  const { channels, marks } = curveSound();
  saveFile(new Blob([wavBytes(channels, SOUND.rate)], { type: "audio/wav" }), "quorvel-curve.wav");
  say("Saved quorvel-curve.wav, the curve's 2-second sound with " + beepsText(marks) + ".");
}
