// ---- Setting the curve exactly: typed points, undo and redo, reset, the link ----
// Every move here reaches the program as a mouse drag would: a left press
// that takes hold of the point, one motion to where it goes, a release
// there, so the report stays the exact log of what the program did. Each
// completed move that changed a point is one step of the history, which
// the page's address also holds as the curve's link.

import { fragmentOf, parseCoordinate, parseFragment } from "./fields.js";
import { createHistory, stepBetween } from "./history.js";
import { keyHolding } from "./keyboard.js";
import { pressPosition } from "./press.js";
import { LEFT, controlPoints, drive, glut, move, onMoveCompleted, press,
         releaseAt } from "./program.js";
import { pointResult, say, sayWhenDrawn } from "./status.js";
import { pointCentre } from "./window.js";

/** @typedef {import("./history.js").Step} Step */

export const DEFAULT_POINTS = [[50, 100], [200, 300], [400, 300], [550, 100]];

const history = createHistory(1000);
const buttons = {
  undo: /** @type {HTMLButtonElement} */ (document.getElementById("undo")),
  redo: /** @type {HTMLButtonElement} */ (document.getElementById("redo")),
  reset: /** @type {HTMLButtonElement} */ (document.getElementById("reset")),
};
const linkField = /** @type {HTMLInputElement} */ (document.getElementById("link-field"));
/** @type {HTMLInputElement[]} */
const fields = [];
for (let i = 0; i < 4; ++i) {
  for (const axis of ["x", "y"]) {
    fields.push(/** @type {HTMLInputElement} */ (document.getElementById("p" + i + axis)));
  }
}

const edit = {
  applying: false,   // the page is moving points itself: not a new step
  busy: false,       // a move of several points is under way
  /** @type {Promise<void>} */
  queue: Promise.resolve(),  // undo, redo, reset and links, one after another
  /** @type {(() => void)[]} */
  waiting: [],       // who waits for the next display pass
  dirty: new Set(),  // fields typed in since they were last shown
};

// "P1", "P1 and P3", "P0, P1 and P3".
const names = (list) => {
  const p = list.map((i) => "P" + i);
  return p.length === 1 ? p[0] : p.slice(0, -1).join(", ") + " and " + p[p.length - 1];
};

// A completed move by the user (mouse, pen, touch, keys, two clicks).
onMoveCompleted(function (before, after) {
  if (!edit.applying) {
    record(stepBetween(before, after));
  }
});

/** @param {Step} step */
function record(step) {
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

// Called after every display pass.
export function editFrameDone() {
  const points = controlPoints();
  fields.forEach((field, k) => {
    // A field typed in keeps its text until it is committed or restored.
    if (!edit.dirty.has(field)) {
      const text = String(points[k >> 1][k & 1]);
      if (field.value !== text) {
        field.value = text;
      }
    }
  });
  const waiting = edit.waiting;
  edit.waiting = [];
  waiting.forEach((resolve) => resolve());
}

const drawn = () => new Promise((resolve) => {
  if (glut().pending) {
    edit.waiting.push(() => resolve(undefined));
  } else {
    resolve(undefined);
  }
});

/**
 * Point i dragged to `to` (window pixels, y up), as the mouse would: a
 * left press where it takes hold of the point, a motion there, a release.
 * False when no press takes hold of it (it lies on a lower-numbered point).
 * @param {number} i
 * @param {number[]} to
 */
function dragTo(i, to) {
  const g = glut();
  const at = pressPosition(pointCentre(i), i, (x, y) => g.pickAt(x, y));
  if (at === null) {
    return false;
  }
  const target = [to[0], g.height - to[1]];
  edit.applying = true;
  try {
    press(LEFT, at);
    move(target);
    releaseAt(LEFT, target);
  } finally {
    edit.applying = false;
  }
  return true;
}

// The point that point i lies on, which a press would pick instead.
function blocker(i) {
  const c = pointCentre(i);
  return glut().pickAt(c[0], c[1]);
}

/**
 * Points moved one after another, each drag's display pass before the
 * next press. Returns the step done and the points that could not be
 * taken hold of.
 * @param {{ i: number, to: number[] }[]} list
 */
async function dragAll(list) {
  const before = controlPoints();
  /** @type {number[]} */
  const skipped = [];
  edit.busy = true;
  try {
    for (const m of list) {
      if (dragTo(m.i, m.to)) {
        await drawn();
      } else {
        skipped.push(m.i);
      }
    }
  } finally {
    edit.busy = false;
  }
  return { step: stepBetween(before, controlPoints()), skipped };
}

/**
 * Runs an operation after those asked for before it, so that a quick
 * Ctrl+Z, Ctrl+Z undoes two steps, each after the other's display pass.
 * @param {() => Promise<void>} operation
 */
function queued(operation) {
  edit.queue = edit.queue.then(operation, operation);
  return edit.queue;
}

const pointHeld = () => drive.pointer !== null || keyHolding() || glut().pickedPoint() >= 0;

/** @param {number[]} skipped */
const skippedText = (skipped) => skipped.length === 0 ? "" :
  " " + skipped.map((i) => `P${i} lies on P${blocker(i)} and was not moved.`).join(" ");

/** @param {Step} step */
const resultsText = (step) => step.map((m) => pointResult(m.i)).join("; ");

export const undo = () => queued(() => stepAgain(true));
export const redo = () => queued(() => stepAgain(false));

/**
 * The last step undone (its points back where they were, in reverse
 * order), or the last undone step redone (in its order).
 * @param {boolean} undoing
 */
async function stepAgain(undoing) {
  if (pointHeld() || !(undoing ? history.canUndo() : history.canRedo())) {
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
 * @param {number[][]} points
 * @param {string} what  the sentence's start: "Reset the curve"
 */
async function setCurve(points, what) {
  const now = controlPoints();
  const list = [];
  for (let i = 0; i < 4; ++i) {
    if (now[i][0] !== points[i][0] || now[i][1] !== points[i][1]) {
      list.push({ i, to: points[i] });
    }
  }
  if (list.length === 0) {
    return;
  }
  const { step, skipped } = await dragAll(list);
  record(step);
  sayWhenDrawn(() => what + ": " + (step.length ? resultsText(step) + "." : "nothing moved.") +
                     skippedText(skipped));
}

export const resetCurve = () => queued(async function () {
  if (!pointHeld()) {
    await setCurve(DEFAULT_POINTS, "Reset the curve");
  }
});

// ---- The link ----

function writeLink() {
  const hash = fragmentOf(controlPoints());
  if (location.hash !== hash) {
    // Replaced, not added: a move is no entry in the browser's history.
    window.history.replaceState(null, "", hash);
  }
}

// The curve a link's fragment holds, set by dragging each point that
// differs, P0 to P3; one step.
export const followLink = () => queued(async function () {
  const hash = location.hash;
  if (hash === "" || hash === "#" || pointHeld() || hash === fragmentOf(controlPoints())) {
    return;
  }
  const parsed = parseFragment(hash);
  if ("error" in parsed) {
    say(parsed.error + " The curve is unchanged.");
    return;
  }
  await setCurve(parsed.points, "Set the curve from the link");
});

export async function copyLink() {
  writeLink();
  const address = location.href;
  try {
    await navigator.clipboard.writeText(address);
    linkField.hidden = true;
    say("Copied the link to this curve.");
  } catch (e) {
    linkField.value = address;
    linkField.hidden = false;
    linkField.focus();
    linkField.select();
    say("The browser did not let the page copy: the link is selected in the field, to copy.");
  }
}

// ---- The fields ----

/** @param {HTMLInputElement} field */
function errorOf(field) {
  return document.getElementById(field.id + "-error");
}

/** @param {HTMLInputElement} field @param {string} text */
function markInvalid(field, text) {
  field.setAttribute("aria-invalid", "true");
  const e = errorOf(field);
  e.textContent = text;
  e.hidden = false;
}

/** @param {HTMLInputElement} field */
function clearMark(field) {
  field.removeAttribute("aria-invalid");
  const e = errorOf(field);
  e.textContent = "";
  e.hidden = true;
}

/**
 * A field's value committed: its point dragged there, with its other
 * coordinate where it is.
 * @param {HTMLInputElement} field
 */
function commit(field) {
  const k = fields.indexOf(field);
  const i = k >> 1;
  const parsed = parseCoordinate(field.value);
  if ("error" in parsed) {
    markInvalid(field, parsed.error);
    return;
  }
  edit.dirty.delete(field);
  const p = glut().controlPoint(i);
  const to = p.slice();
  to[k & 1] = parsed.value;
  if (to[0] === p[0] && to[1] === p[1]) {
    clearMark(field);
    field.value = String(p[k & 1]);
    return;
  }
  if (edit.busy || pointHeld()) {
    markInvalid(field, "A point is being moved: try again when it is let go.");
    return;
  }
  const before = controlPoints();
  if (!dragTo(i, to)) {
    const text = `P${i} lies on P${blocker(i)}: move P${blocker(i)} first.`;
    markInvalid(field, text);
    say(text);
    return;
  }
  clearMark(field);
  record(stepBetween(before, controlPoints()));
  field.value = String(glut().controlPoint(i)[k & 1]);
  sayWhenDrawn(() => pointResult(i));
}

/** @param {KeyboardEvent} e */
function fieldKey(e) {
  const field = /** @type {HTMLInputElement} */ (e.target);
  if (e.key === "Enter") {
    e.preventDefault();
    commit(field);
  } else if (e.key === "Escape") {
    e.preventDefault();
    edit.dirty.delete(field);
    clearMark(field);
    const k = fields.indexOf(field);
    field.value = String(glut().controlPoint(k >> 1)[k & 1]);
  }
}

/** @param {EventTarget} target */
const isTextField = (target) => target instanceof HTMLInputElement ||
  target instanceof HTMLTextAreaElement ||
  (target instanceof HTMLElement && target.isContentEditable);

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

export function listenToEdits() {
  for (const field of fields) {
    field.addEventListener("input", function () { edit.dirty.add(field); });
    field.addEventListener("change", function () { commit(field); });
    field.addEventListener("keydown", fieldKey);
  }
  buttons.undo.addEventListener("click", undo);
  buttons.redo.addEventListener("click", redo);
  buttons.reset.addEventListener("click", resetCurve);
  document.getElementById("copy-link").addEventListener("click", copyLink);
  document.addEventListener("keydown", shortcut);
  window.addEventListener("hashchange", followLink);
  updateButtons();
}
