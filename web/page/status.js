// ---- The status: what the user did and what the analysis found, in words ----
// Said when a point is taken hold of or selected, when its moves settle,
// now and then during a long move, and when it is let go; the canvas's
// description gives all four points and the same counts.

import { controlPoints, glut } from "./program.js";
import { lastBlockText } from "./report.js";
import { resultRows } from "./results.js";
import { canvasText, deselectedText, heldText, resultText } from "./words.js";

const statusLine = document.getElementById("status");
const description = document.getElementById("canvas-description");
// The points the last display pass found, each counted once however often
// the report lists it.
const lastPoints = () => resultRows(lastBlockText());

const SETTLE_MS = 300;    // no move for this long: the move has settled
const MOVING_MS = 1000;   // during a continuous move, at most one status this often

const status = {
  moving: -1,      // the point whose moves are not yet told
  timer: 0,
  lastSaid: 0,
  /** @type {(() => string) | null} */
  afterFrame: null,  // what to say once the pending display pass has run
};


export function describeCanvas() {
  description.textContent = canvasText(controlPoints(), lastPoints());
}

/** @param {string} text */
export function say(text) {
  statusLine.textContent = text;
  status.lastSaid = performance.now();
  describeCanvas();
}

/** @param {number} i @param {string} verb */
const result = (i, verb) => resultText(i, verb, glut().controlPoint(i), lastPoints());

// Said after the display pass that a move asked for.
/** @param {number} i @param {string} verb */
function sayResult(i, verb) {
  sayWhenDrawn(() => result(i, verb));
}

/**
 * Says a text made once the display pass a move asked for has run, so
 * that it tells what the analysis found for the moved curve.
 * @param {() => string} text
 */
export function sayWhenDrawn(text) {
  clearTimeout(status.timer);
  status.moving = -1;
  if (glut().pending) {
    status.afterFrame = text;
  } else {
    status.afterFrame = null;
    say(text());
  }
}

/** A point's place and what the analysis of the curve finds. @param {number} i */
export const pointResult = (i) => result(i, " at ");

/** @param {number} i */
export function statusHeld(i) {
  clearTimeout(status.timer);
  status.moving = -1;
  status.afterFrame = null;
  say(heldText(i, glut().controlPoint(i)));
}

/** @param {number} i */
export function statusMoved(i) {
  status.moving = i;
  clearTimeout(status.timer);
  status.timer = setTimeout(function () { sayResult(i, " at "); }, SETTLE_MS);
}

/** @param {number} i */
export const statusReleased = (i) => sayResult(i, " at ");
/** @param {number} i */
export const statusSelected = (i) => sayResult(i, " selected at ");
/** @param {number} i */
export const statusDeselected = (i) => say(deselectedText(i));

export function statusFrameDone() {
  if (status.afterFrame !== null) {
    const text = status.afterFrame;
    status.afterFrame = null;
    say(text());
  } else if (status.moving >= 0 && performance.now() - status.lastSaid >= MOVING_MS) {
    say(result(status.moving, " at "));
  }
}
