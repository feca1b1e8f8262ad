// ---- Driving the program: presses, moves and releases as a mouse gives ----
// The program's module object is handed in once (attachProgram); its GLUT
// layer (glut()) keeps the window's size and the registered callbacks, and
// its geometry (geometry()) reads the curve at any t. The
// pointer and the keyboard reach the program only through press, move and
// releaseAt, as GLUT's mouse and motion callbacks with window pixels (y
// from the top), so the program cannot tell a key from a mouse.

import { select as selectPoint, selected } from "./holding.js";

/**
 * What the program's GLUT layer offers the page.
 * @typedef {object} Glut
 * @property {number} width   the window's size, window pixels
 * @property {number} height
 * @property {boolean} pending  whether a display pass is asked for
 * @property {(name: string, ...args: number[]) => void} call  a registered callback
 * @property {() => void} postRedisplay
 * @property {(i: number) => number[]} controlPoint  window pixels, y up
 * @property {(x: number, y: number) => number} pickAt  the point a left press would pick, or -1
 * @property {() => number} pickedPoint  the point being dragged, or -1
 */

/**
 * The curve's double-precision geometry in the program's core, for the
 * current control points.
 * @typedef {object} Geometry
 * @property {(t: number) => import("./readout.js").Frame} frameAt  the readout at t
 * @property {(t: number) => number[]} pointAt  the curve's point at t, y up
 * @property {(n: number) => import("./curvature.js").Along} curvatureAlong  n + 1 samples and where k changes sign, turns or stops
 */

/** @type {{ glut: Glut, geometry: Geometry }} */
let program = null;

/**
 * The program's module object, once its JavaScript has made its GLUT layer
 * and its geometry.
 * @param {{ glut: Glut, geometry: Geometry }} m
 */
export function attachProgram(m) {
  program = m;
}

export const glut = () => program.glut;
export const geometry = () => program.geometry;

export const LEFT = 0;

// Work that must see the display pass a move asked for (the sentence that
// tells the moved curve's findings, an edit's next point): run once the
// pending pass has run, in the order asked, or at once when none is
// pending. The one queue for "after the next display pass".
/** @type {(() => void)[]} */
const afterPass = [];

/** @param {() => void} work */
export function afterDisplay(work) {
  if (glut().pending) {
    afterPass.push(work);
  } else {
    work();
  }
}

// Called after every display pass.
export function displayDone() {
  const work = afterPass.splice(0);
  work.forEach((w) => w());
}

const ring = document.getElementById("ring");

export const controlPoints = () => [0, 1, 2, 3].map((i) => glut().controlPoint(i));

// A completed move: the control points when a left press took hold of a
// point, and when the left button let go. The page's history hears of it.
const moves = {
  /** @type {number[][] | null} */
  before: null,
  /** @type {(before: number[][], after: number[][]) => void} */
  completed: () => {},
};

/** @param {(before: number[][], after: number[][]) => void} listener */
export function onMoveCompleted(listener) {
  moves.completed = listener;
}

/** @param {number} button @param {number[]} p */
export function press(button, p) {
  const before = button === LEFT ? controlPoints() : null;
  glut().call("mouse", button, 0, p[0], p[1]);
  if (button === LEFT) {
    moves.before = glut().pickedPoint() >= 0 ? before : null;
  }
  updateRing();
}

/** @param {number[]} p */
export function move(p) {
  glut().call("motion", p[0], p[1]);
}

/** @param {number} button @param {number[]} p */
export function releaseAt(button, p) {
  glut().call("mouse", button, 1, p[0], p[1]);
  if (button === LEFT && moves.before !== null) {
    const before = moves.before;
    moves.before = null;
    moves.completed(before, controlPoints());
  }
  updateRing();
}

/** @param {number} i  a control point, or -1 for none */
export function select(i) {
  selectPoint(i);
  updateRing();
}

// The ring marks the point being moved (the one the program picked, which
// may be another lying within reach of the press), or else the selected
// one. It is the page's, over the canvas: the program's picture stays as
// the program drew it.
export function updateRing() {
  const picked = glut().pickedPoint();
  const i = picked >= 0 ? picked : selected();
  if (i < 0) {
    ring.hidden = true;
    return;
  }
  const p = glut().controlPoint(i);
  ring.style.transform = "translate(" + p[0] + "px, " + (glut().height - p[1]) + "px)";
  ring.hidden = false;
}
