// ---- The status: what the user did and what the analysis found, in words ----
// Said when a point is taken hold of or selected, when its moves settle,
// now and then during a long move (never in its first second, so no stale
// first step is told), and when it is let go. Letting go tells the
// findings again only when they changed since they were last told, or
// were told just before.

import { showPointPositions } from "./controls.js";
import { afterDisplay, glut } from "./program.js";
import { setMoving } from "./quiet.js";
import { MOVING_MS, SETTLE_MS } from "./timing.js";
import { lastRows } from "./report.js";
import { deselectedText, foundText, heldText, letGoText, resultText } from "./words.js";

const statusLine = document.getElementById("status");


const status = {
  moving: -1,      // the point whose moves are not yet told
  movingSince: 0,  // when its run of moves began
  timer: 0,
  lastSaid: 0,
  lastFound: "",   // the findings last told
  waiting: 0,      // the sentence waiting for the display pass; a newer status drops it
};

/** @param {string} text */
export function say(text) {
  statusLine.textContent = text;
  status.lastSaid = performance.now();
  showPointPositions();
}

/** @param {number} i @param {string} verb */
function result(i, verb) {
  const rows = lastRows();
  status.lastFound = foundText(rows);
  return resultText(i, verb, glut().controlPoint(i), rows);
}

// Said after the display pass that a move asked for.
/** @param {number} i @param {string} verb */
const sayResult = (i, verb) => sayWhenDrawn(() => result(i, verb));

/**
 * Says a text made once the display pass a move asked for has run, so
 * that it tells what the analysis found for the moved curve; the point
 * has come to rest.
 * @param {() => string} text
 */
export function sayWhenDrawn(text) {
  clearTimeout(status.timer);
  status.moving = -1;
  const mine = ++status.waiting;
  afterDisplay(function () {
    if (status.waiting === mine) {
      say(text());
      setMoving(false);
    }
  });
}

/** A point's place and what the analysis of the curve finds. @param {number} i */
export const pointResult = (i) => result(i, " at ");

/** @param {number} i */
export function statusHeld(i) {
  clearTimeout(status.timer);
  status.moving = -1;
  status.waiting++;
  setMoving(true);
  say(heldText(i, glut().controlPoint(i)));
}

/** @param {number} i */
export function statusMoved(i) {
  if (status.moving !== i) {
    status.moving = i;
    status.movingSince = performance.now();
  }
  setMoving(true);
  clearTimeout(status.timer);
  status.timer = setTimeout(function () { sayResult(i, " at "); }, SETTLE_MS);
}

// Let go where it is: the findings too when they are not what was told
// last, or were told so shortly before that this status may cut them off.
/** @param {number} i */
export const statusReleased = (i) => sayWhenDrawn(function () {
  const told = status.lastFound;
  const heard = performance.now() - status.lastSaid >= SETTLE_MS;
  const text = result(i, " let go at ");
  return status.lastFound === told && heard ? letGoText(i, glut().controlPoint(i)) : text;
});
/** @param {number} i */
export const statusPlaced = (i) => sayResult(i, " at ");
/** @param {number} i */
export const statusSelected = (i) => sayResult(i, " selected at ");
/** @param {number} i */
export const statusDeselected = (i) => say(deselectedText(i));

// Called after every display pass, once the work waiting for it has run:
// during a long move, the findings now and then.
export function statusFrameDone() {
  const now = performance.now();
  if (status.moving >= 0 && now - status.movingSince >= MOVING_MS &&
      now - status.lastSaid >= MOVING_MS) {
    say(result(status.moving, " at "));
  }
}
