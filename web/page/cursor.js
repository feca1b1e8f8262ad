// ---- The cursor's t: the one place of the curve the page follows ----
// The slider, the t field, the plot's keys and a link set it; the readout,
// the slider's text, the drawing on the picture and the link follow it.
// t moves on a grid of millionths within [0, 1], as the readout prints it.
// It stays where it is when the curve changes.

import { DEFAULT_T, snapT } from "./readout.js";

const cursor = {
  t: DEFAULT_T,
  note: "",  // said before the slider's value text until t next changes
  /** @type {() => void} */
  moved: () => {},
};

export const cursorT = () => cursor.t;
export const cursorNote = () => cursor.note;

/** @param {() => void} listener  told after every change of t */
export function onCursorMoved(listener) {
  cursor.moved = listener;
}

/**
 * Sets t (snapped to the grid and clamped); a note, when given, leads the
 * slider's value text until t changes again.
 * @param {number} t
 * @param {string} [note]
 */
export function setCursorT(t, note = "") {
  cursor.t = snapT(t);
  cursor.note = note;
  cursor.moved();
}
