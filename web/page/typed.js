// ---- The typed point fields ----
// Eight fields, x and y of P0 to P3. A committed value (Enter, or leaving
// the field changed) drags its point there, with its other coordinate
// where it is; a refused one marks the field with its reason and sends
// nothing. The fields show the program's points after every display pass,
// but for a field typed in and not yet committed.

import { blocker, dragTo } from "./edit.js";
import { editEnds, editStarts } from "./holding.js";
import { stepBetween } from "./history.js";
import { parseCoordinate } from "./fields.js";
import { controlPoints, glut } from "./program.js";
import { pointResult, say, sayWhenDrawn } from "./status.js";
import { record } from "./steps.js";

/** @type {HTMLInputElement[]} */
const fields = [];
for (let i = 0; i < 4; ++i) {
  for (const axis of ["x", "y"]) {
    fields.push(/** @type {HTMLInputElement} */ (document.getElementById("p" + i + axis)));
  }
}
const dirty = new Set();  // fields typed in since they were last shown

// Called after every display pass.
export function showFields() {
  const points = controlPoints();
  fields.forEach((field, k) => {
    // A field typed in keeps its text until it is committed or restored.
    if (!dirty.has(field)) {
      const text = String(points[k >> 1][k & 1]);
      if (field.value !== text) {
        field.value = text;
      }
    }
  });
}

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
  dirty.delete(field);
  const p = glut().controlPoint(i);
  const to = p.slice();
  to[k & 1] = parsed.value;
  if (to[0] === p[0] && to[1] === p[1]) {
    clearMark(field);
    field.value = String(p[k & 1]);
    return;
  }
  if (glut().pickedPoint() >= 0 || !editStarts()) {
    markInvalid(field, "A point is being moved: try again when it is let go.");
    return;
  }
  const before = controlPoints();
  let moved;
  try {
    moved = dragTo(i, to);
  } finally {
    editEnds();
  }
  if (!moved) {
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
    dirty.delete(field);
    clearMark(field);
    const k = fields.indexOf(field);
    field.value = String(glut().controlPoint(k >> 1)[k & 1]);
  }
}

export function listenToFields() {
  for (const field of fields) {
    field.addEventListener("input", function () { dirty.add(field); });
    field.addEventListener("change", function () { commit(field); });
    field.addEventListener("keydown", fieldKey);
  }
}
