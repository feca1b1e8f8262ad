// ---- The window: size, pixel density, fitting a narrow screen ----
// The window's size lives with the GLUT layer (glut().width and height),
// which the canvas layer draws by.

import { glut } from "./program.js";

export const canvas = document.getElementById("canvas");
const frame = document.getElementById("frame");
const holder = document.getElementById("holder");
let started = false;

// The backing store holds the window at the screen's density; the canvas
// layer draws in window pixels, scaled to it. Called before every frame
// too, for browsers that change the density without telling the query
// below (as headless ones do when told to emulate); nothing changes then
// unless the density did.
export function setBackingStore() {
  const g = glut();
  const ratio = window.devicePixelRatio || 1;
  const c = /** @type {HTMLCanvasElement} */ (canvas);
  c.style.width = g.width + "px";
  c.style.height = g.height + "px";
  const w = Math.max(1, Math.round(g.width * ratio));
  const h = Math.max(1, Math.round(g.height * ratio));
  if (c.width !== w || c.height !== h) {
    c.width = w;
    c.height = h;
  }
}

// A change of density (browser zoom, another screen) redraws the picture
// at the new density; the window's size in CSS pixels stays.
export function watchDensity() {
  const query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
  query.addEventListener("change", function () {
    setBackingStore();
    glut().postRedisplay();
    watchDensity();
  }, { once: true });
}

// The canvas focused by a pointer shows no focus ring; a key pressed
// anywhere (Tab among them) brings it back.
export function markPointerFocus() {
  holder.classList.add("pointer-focus");
}
document.addEventListener("keydown", function () {
  holder.classList.remove("pointer-focus");
}, { capture: true });

let shownScale = 1;

/** The scale the window is shown at (below 1 on a narrow screen). */
export const currentScale = () => shownScale;

// On a screen narrower than the window, the frame is shown scaled down to
// fit; the program's window keeps its size.
export function fit() {
  const g = glut();
  const room = holder.parentElement.clientWidth;
  const scale = g.width > room && room > 0 ? room / g.width : 1;
  shownScale = scale;
  frame.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
  holder.style.width = g.width * scale + "px";
  holder.style.height = g.height * scale + "px";
}

// The window appears at the size the program asked for: the frame takes
// it, and from now on the frame's size is the window's.
export function openWindow() {
  const g = glut();
  frame.style.width = g.width + "px";
  frame.style.height = g.height + "px";
  setBackingStore();
  fit();
  started = true;
}

// The frame's size is the window's: the user resizing it resizes the
// window, and the program hears of it as from a desktop window.
function frameResized() {
  const g = glut();
  const w = Math.max(1, frame.clientWidth);
  const h = Math.max(1, frame.clientHeight);
  if (w !== g.width || h !== g.height) {
    g.width = w;
    g.height = h;
    setBackingStore();
    if (started) {
      g.call("reshape", w, h);
      g.postRedisplay();
    }
  }
  fit();
}

// A change of the frame's size is taken up in the next animation frame,
// not in the observer's callback: taking it up resizes the canvas and the
// holder, and so the panel beside them, which the same observation loop
// could then not deliver (the browser raises an error event for that).
let resizePending = false;
export function watchFrame() {
  new ResizeObserver(function () {
    if (!resizePending) {
      resizePending = true;
      requestAnimationFrame(function () {
        resizePending = false;
        frameResized();
      });
    }
  }).observe(frame);
}

/**
 * Window pixels, y from the top as GLUT counts, of a pointer event,
 * whatever the canvas's shown size.
 * @param {{ clientX: number, clientY: number }} e
 */
export function windowPosition(e) {
  const r = canvas.getBoundingClientRect();
  return [Math.floor((e.clientX - r.left) * glut().width / r.width),
          Math.floor((e.clientY - r.top) * glut().height / r.height)];
}

/**
 * Control point i in window pixels, y from the top, rounded: where a
 * press takes hold of it.
 * @param {number} i
 */
export function pointCentre(i) {
  const p = glut().controlPoint(i);
  return [Math.round(p[0]), glut().height - Math.round(p[1])];
}
