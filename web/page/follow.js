// ---- Following the curve: the readout at the cursor's t ----
// After every display pass and every change of t: the core's readout at t
// as the list of terms and values, the slider's value and value text, the
// t field (unless typed in and not yet applied) and the drawing on the
// picture. Nothing here is a live region: a screen reader reads the
// slider's value text as t changes. While a point moves, the value text
// waits until it comes to rest (as the readout is hidden then), so that a
// reader is not sent a change in every frame.

import { cursorNote, cursorT } from "./cursor.js";
import { drawCursor } from "./overlay.js";
import { geometry } from "./program.js";
import { quietMoving } from "./quiet.js";
import { READOUT_TERMS, readoutValues, tText, valueText } from "./readout.js";
import { lastRows } from "./report.js";

const list = document.getElementById("follow");
export const slider = /** @type {HTMLInputElement} */ (document.getElementById("t"));
export const tField = /** @type {HTMLInputElement} */ (document.getElementById("t-field"));

// The list's terms, once; each value's element, updated in place.
const values = READOUT_TERMS.map((term) => {
  const dt = document.createElement("dt");
  dt.textContent = term;
  const dd = document.createElement("dd");
  list.append(dt, dd);
  return dd;
});

const view = { fieldTyped: false };

/** The t field holds typed text not yet applied (true), or shows t (false). @param {boolean} on */
export function fieldTyped(on) {
  view.fieldTyped = on;
}

/** @param {Element} e @param {string} name @param {string} value */
function setAttr(e, name, value) {
  if (e.getAttribute(name) !== value) {
    e.setAttribute(name, value);
  }
}

export function showFollow() {
  const t = cursorT();
  const f = geometry().frameAt(t);
  readoutValues(f).forEach((text, k) => {
    if (values[k].textContent !== text) {
      values[k].textContent = text;
    }
  });
  if (Number(slider.value) !== t) {
    slider.value = String(t);
  }
  if (!quietMoving()) {
    const note = cursorNote();
    setAttr(slider, "aria-valuetext", (note ? note + "; " : "") + valueText(f, lastRows()));
  }
  if (!view.fieldTyped && tField.value !== tText(t)) {
    tField.value = tText(t);
  }
  drawCursor(f);
}
