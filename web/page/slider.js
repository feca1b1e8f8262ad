// ---- Setting t: the slider, its keys, the t field and the checkbox ----
// The slider is a native range (adjustable with a touch screen reader's
// gestures and a pointer as any range is); its keys are the page's own:
// the arrows by 0.01 (with Shift, 0.001) from where t is, Home and End to
// the ends, PageDown and PageUp to the next and previous t the last result
// lists. The t field takes a typed t on Enter or on leaving it.

import { cursorT, setCursorT } from "./cursor.js";
import { fieldTyped, showFollow, slider, tField } from "./follow.js";
import { listedBeside, noneBesideText, parseT, snapT } from "./readout.js";
import { lastRows } from "./report.js";
import { say } from "./status.js";

const fieldError = document.getElementById("t-field-error");
const shown = /** @type {HTMLInputElement} */ (document.getElementById("show-t"));

/** @param {KeyboardEvent} e */
function sliderKey(e) {
  if (e.altKey || e.ctrlKey || e.metaKey) {
    return;
  }
  const t = cursorT();
  const step = e.shiftKey ? 0.001 : 0.01;
  /** @type {Record<string, () => void>} */
  const keys = {
    ArrowRight: () => setCursorT(t + step),
    ArrowUp: () => setCursorT(t + step),
    ArrowLeft: () => setCursorT(t - step),
    ArrowDown: () => setCursorT(t - step),
    Home: () => setCursorT(0),
    End: () => setCursorT(1),
    PageDown: () => toListed(1),
    PageUp: () => toListed(-1),
  };
  const action = keys[e.key];
  if (action) {
    e.preventDefault();
    action();
  }
}

// To the next (1) or previous (-1) listed t; with none there, t stays and
// both the slider's text and the status say so (a screen reader does not
// speak a value text whose value did not change).
/** @param {1 | -1} direction */
function toListed(direction) {
  const t = cursorT();
  const next = listedBeside(lastRows(), t, direction);
  if (next === null) {
    const text = noneBesideText(t, direction);
    setCursorT(t, text);
    say(text.charAt(0).toUpperCase() + text.slice(1) + ".");
  } else {
    setCursorT(next);
  }
}

/** @param {string} text */
function markField(text) {
  if (text) {
    tField.setAttribute("aria-invalid", "true");
  } else {
    tField.removeAttribute("aria-invalid");
  }
  fieldError.textContent = text;
  fieldError.hidden = !text;
}

function commitField() {
  const parsed = parseT(tField.value);
  if ("error" in parsed) {
    markField(parsed.error);
    return;
  }
  markField("");
  fieldTyped(false);
  setCursorT(parsed.value);
}

export function listenToSlider() {
  slider.addEventListener("keydown", sliderKey);
  // A pointer's drag, or a screen reader's adjust gesture.
  slider.addEventListener("input", function () {
    setCursorT(snapT(Number(slider.value)));
  });
  tField.addEventListener("input", function () { fieldTyped(true); });
  tField.addEventListener("change", commitField);
  tField.addEventListener("keydown", function (e) {
    if (e.key === "Enter") {
      e.preventDefault();
      commitField();
    } else if (e.key === "Escape") {
      e.preventDefault();
      markField("");
      fieldTyped(false);
      showFollow();
    }
  });
  shown.addEventListener("change", showFollow);
}
