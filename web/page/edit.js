// ---- The page moving points itself, as a mouse drag would ----
// Typed points, undo, redo, reset and links all move points through the
// same GLUT callbacks as the mouse: a left press that takes hold of the
// point, one motion to where it goes, a release there, so the report stays
// the exact log of what the program did. While they do, the page holds the
// points (the holder "edit"): no pointer or key drives the program at the
// same time. Undo, redo, reset and links run one after another, in the
// order asked for.

import { editEnds, editStarts, inTurn } from "./holding.js";
import { stepBetween } from "./history.js";
import { pressPosition } from "./press.js";
import { LEFT, afterDisplay, controlPoints, glut, move, press, releaseAt } from "./program.js";
import { setMoving } from "./quiet.js";
import { pointResult } from "./status.js";
import { pointCentre } from "./window.js";

/** @typedef {import("./history.js").Step} Step */
/** A point that could not be taken hold of, and the point lying on it. */
/** @typedef {{ i: number, on: number }} Skipped */

// "P1", "P1 and P3", "P0, P1 and P3".
/** @param {number[]} list */
export const names = (list) => {
  const p = list.map((i) => "P" + i);
  return p.length === 1 ? p[0] : p.slice(0, -1).join(", ") + " and " + p[p.length - 1];
};

// The point that point i lies on, which a press would pick instead.
/** @param {number} i */
export function blocker(i) {
  const c = pointCentre(i);
  return glut().pickAt(c[0], c[1]);
}

/**
 * Point i dragged to `to` (window pixels, y up), as the mouse would: a
 * left press where it takes hold of the point, a motion there, a release.
 * False when no press takes hold of it (it lies on a lower-numbered point).
 * The caller holds the points (editStarts).
 * @param {number} i
 * @param {number[]} to
 */
export function dragTo(i, to) {
  const g = glut();
  const at = pressPosition(pointCentre(i), i, (x, y) => g.pickAt(x, y));
  if (at === null) {
    return false;
  }
  const target = [to[0], g.height - to[1]];
  press(LEFT, at);
  move(target);
  releaseAt(LEFT, target);
  return true;
}

const drawn = () => new Promise((resolve) => afterDisplay(() => resolve(undefined)));

/**
 * Points moved one after another, each drag's display pass before the
 * next press. Returns the step done and the points that could not be
 * taken hold of, with the point in their way as it was then.
 * @param {{ i: number, to: number[] }[]} list
 * @returns {Promise<{ step: Step, skipped: Skipped[] }>}
 */
export async function dragAll(list) {
  const before = controlPoints();
  /** @type {Skipped[]} */
  const skipped = [];
  for (const m of list) {
    if (dragTo(m.i, m.to)) {
      await drawn();
    } else {
      skipped.push({ i: m.i, on: blocker(m.i) });
    }
  }
  return { step: stepBetween(before, controlPoints()), skipped };
}

/**
 * Runs an edit after those asked for before it, so that a quick Ctrl+Z,
 * Ctrl+Z undoes two steps, each after the other's display pass. The edit
 * holds the points while it runs; while anything else holds one, it does
 * nothing.
 * @param {() => Promise<void>} operation
 */
export const queued = (operation) => inTurn(async () => {
  if (glut().pickedPoint() >= 0 || !editStarts()) {
    return;
  }
  // The parts that follow every display pass stay hidden from assistive
  // technology while the edit's drags run, as during a drag by hand, until
  // its sentence is said (or, saying none, its last pass has run).
  setMoving(true);
  try {
    await operation();
  } finally {
    editEnds();
    afterDisplay(() => setMoving(false));
  }
});

/** @param {Skipped[]} skipped */
export const skippedText = (skipped) => skipped.length === 0 ? "" :
  " " + skipped.map((s) => `P${s.i} lies on P${s.on} and was not moved.`).join(" ");

/** @param {Step} step */
export const resultsText = (step) => step.map((m) => pointResult(m.i)).join("; ");
