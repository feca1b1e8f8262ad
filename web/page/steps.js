// ---- The steps: undo, redo and reset ----
// Every completed move that changed a point is one step: the page notes
// the points when a left press takes hold of one and compares them when
// the left button lets go, whatever moved it; a typed field, a reset and a
// link record their own. A step of several points is undone in reverse
// order and redone in order.

import { writeLink } from "./address.js";
import { dragAll, names, queued, resultsText, skippedText } from "./edit.js";
import { editing } from "./holding.js";
import { createHistory, stepBetween } from "./history.js";
import { controlPoints, onMoveCompleted } from "./program.js";
import { say, sayWhenDrawn } from "./status.js";

/** @typedef {import("./history.js").Step} Step */

const DEFAULT_POINTS = [[50, 100], [200, 300], [400, 300], [550, 100]];

const history = createHistory(1000);
const buttons = {
  undo: /** @type {HTMLButtonElement} */ (document.getElementById("undo")),
  redo: /** @type {HTMLButtonElement} */ (document.getElementById("redo")),
  reset: /** @type {HTMLButtonElement} */ (document.getElementById("reset")),
};

// A completed move by the user (mouse, pen, touch, keys, two clicks); the
// page's own moves record their steps themselves.
onMoveCompleted(function (before, after) {
  if (!editing()) {
    record(stepBetween(before, after));
  }
});

/** A step done; the address follows. @param {Step} step */
export function record(step) {
  if (step.length > 0) {
    history.push(step);
    writeLink();
  }
  updateButtons();
}

function updateButtons() {
  buttons.undo.disabled = !history.canUndo();
  buttons.redo.disabled = !history.canRedo();
}

export const undo = () => queued(() => stepAgain(true));
export const redo = () => queued(() => stepAgain(false));

/**
 * The last step undone (its points back where they were, in reverse
 * order), or the last undone step redone (in its order).
 * @param {boolean} undoing
 */
async function stepAgain(undoing) {
  if (!(undoing ? history.canUndo() : history.canRedo())) {
    return;
  }
  const step = undoing ? history.nextUndo() : history.nextRedo();
  const list = undoing ? step.slice().reverse().map((m) => ({ i: m.i, to: m.from }))
                       : step.map((m) => ({ i: m.i, to: m.to }));
  const { step: done, skipped } = await dragAll(list);
  if (done.length === 0 && skipped.length > 0) {
    say((undoing ? "Could not undo:" : "Could not redo:") + skippedText(skipped));
    return;
  }
  if (undoing) {
    history.undid();
  } else {
    history.redid();
  }
  writeLink();
  updateButtons();
  sayWhenDrawn(() => (undoing ? "Undid " : "Redid ") + stepName(step) + ": " + resultsText(step) +
                     "." + skippedText(skipped));
}

/** @param {Step} step */
const stepName = (step) => step.length === 1 ? `P${step[0].i}'s move` :
  "the move of " + names(step.map((m) => m.i));

/**
 * Every point that is not at `points` moved there, P0 to P3, as one step.
 * Runs inside an edit (queued).
 * @param {number[][]} points
 * @param {string} what  the sentence's start: "Reset the curve"
 * @param {string} [note]  a sentence the status adds at the end
 * @returns {Promise<boolean>}  whether any point was to move
 */
export async function setCurve(points, what, note = "") {
  const now = controlPoints();
  const list = [];
  for (let i = 0; i < 4; ++i) {
    if (now[i][0] !== points[i][0] || now[i][1] !== points[i][1]) {
      list.push({ i, to: points[i] });
    }
  }
  if (list.length === 0) {
    return false;
  }
  const { step, skipped } = await dragAll(list);
  record(step);
  sayWhenDrawn(() => what + ": " + (step.length ? resultsText(step) + "." : "nothing moved.") +
                     skippedText(skipped) + (note ? " " + note : ""));
  return true;
}

export const resetCurve = () => queued(async () => { await setCurve(DEFAULT_POINTS, "Reset the curve"); });

/** @param {EventTarget} target */
const isTextField = (target) => target instanceof HTMLInputElement ||
  target instanceof HTMLTextAreaElement ||
  (target instanceof HTMLElement && target.isContentEditable);

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo (but in a text field, which
// keeps its own).
/** @param {KeyboardEvent} e */
function shortcut(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey || isTextField(e.target)) {
    return;
  }
  const key = e.key.toLowerCase();
  if (key === "z" && !e.shiftKey) {
    e.preventDefault();
    undo();
  } else if ((key === "z" && e.shiftKey) || key === "y") {
    e.preventDefault();
    redo();
  }
}

export function listenToSteps() {
  buttons.undo.addEventListener("click", undo);
  buttons.redo.addEventListener("click", redo);
  buttons.reset.addEventListener("click", resetCurve);
  document.addEventListener("keydown", shortcut);
  updateButtons();
}
