// ---- What a screen reader is told of the parts that follow every frame ----
// The report panel, the results table, the readout of Follow the curve
// (with the slider's value text) and the curvature plot, its summary and
// its table are rewritten in every display
// pass while a point moves. Exposed then, they would reach a screen reader
// as a stream of changes that drowns the status (Orca drops whole queues
// of events when they come faster than it can handle them), so they are
// hidden from assistive technology from the moment a point is taken hold
// of until the status has told where it came to rest. The panel's lines,
// the report's raw text, are exposed only while the panel has the focus:
// a reader reading the whole page hears the panel's name and how to read
// it, and reads the lines by moving into it (the focus goes on to them).

const panel = document.getElementById("report");
const lines = document.getElementById("report-lines");
const changing = ["results", "follow", "curvature-plot", "curvature-summary", "curvature-table"]
  .map((id) => document.getElementById(id));

const quiet = {
  moving: false,
  panelFocused: false,
  /** @type {() => void} */
  rested: () => {},
};

/** Whether a point is being moved, and what changes with it is hidden. */
export const quietMoving = () => quiet.moving;

/** @param {() => void} listener  told when a point has come to rest */
export function onRest(listener) {
  quiet.rested = listener;
}

function expose() {
  lines.setAttribute("aria-hidden", String(quiet.moving || !quiet.panelFocused));
  for (const part of changing) {
    if (quiet.moving) {
      part.setAttribute("aria-hidden", "true");
    } else {
      part.removeAttribute("aria-hidden");
    }
  }
}

/** A point is being moved (true) or has come to rest (false). @param {boolean} on */
export function setMoving(on) {
  if (on !== quiet.moving) {
    quiet.moving = on;
    expose();
    if (!on) {
      quiet.rested();
    }
  }
}

export function listenToPanelFocus() {
  panel.addEventListener("focusin", function (e) {
    quiet.panelFocused = true;
    expose();
    // Arriving from outside, the focus moves on to the lines themselves
    // once they are exposed: a reader that took in the panel while its
    // lines were hidden then reads them from there (Orca, for one, would
    // otherwise move past them). Shift+Tab from the lines stays on the
    // panel, so the way back is open.
    const from = e.relatedTarget;
    if (e.target === panel && !(from instanceof Node && panel.contains(from))) {
      requestAnimationFrame(function () {
        if (document.activeElement === panel) {
          lines.focus({ preventScroll: true });
        }
      });
    }
  });
  panel.addEventListener("focusout", function (e) {
    quiet.panelFocused = e.relatedTarget instanceof Node && panel.contains(e.relatedTarget);
    expose();
  });
  expose();
}
