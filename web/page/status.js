// ---- The status: what the user did and what the analysis found, in words ----
// Said when a point is taken hold of or selected, when its moves settle,
// now and then during a long move, and when it is let go; the canvas's
// description gives all four points and the same counts.

const statusLine = document.getElementById("status");
const description = document.getElementById("canvas-description");
const SETTLE_MS = 300;    // no move for this long: the move has settled
const MOVING_MS = 1000;   // during a continuous move, at most one status this often

const status = {
  moving: -1,      // the point whose moves are not yet told
  timer: 0,
  lastSaid: 0,
  afterFrame: null,  // what to say once the pending display pass has run
};

function plural(n, one, many) {
  return n + " " + (n === 1 ? one : many);
}

// A point's position as the report gives it: window pixels, y up.
function positionText(i) {
  const p = glut().controlPoint(i);
  return "(" + p[0] + ", " + p[1] + ")";
}

function countsText() {
  const c = { axis: 0, inflection: 0, curvature: 0 };
  for (const p of lastBlockPoints()) {
    c[p.kind]++;
  }
  return plural(c.axis, "axis extreme", "axis extremes") + ", " +
         plural(c.inflection, "inflection point", "inflection points") + ", " +
         plural(c.curvature, "curvature extreme", "curvature extremes");
}

function describeCanvas() {
  const points = [0, 1, 2, 3].map((i) => "P" + i + " " + positionText(i)).join(", ");
  description.textContent = "Control points: " + points + ". The analysis found " +
                            countsText() + ".";
}

function say(text) {
  statusLine.textContent = text;
  status.lastSaid = performance.now();
  describeCanvas();
}

// A point, where it is, and what the analysis of the curve now finds.
const resultText = (i, verb) => "P" + i + verb + positionText(i) + ": " + countsText();

// Said after the display pass that a move asked for.
function sayResult(i, verb) {
  clearTimeout(status.timer);
  status.moving = -1;
  const text = () => resultText(i, verb);
  if (glut().pending) {
    status.afterFrame = text;
  } else {
    status.afterFrame = null;
    say(text());
  }
}

function statusHeld(i) {
  clearTimeout(status.timer);
  status.moving = -1;
  status.afterFrame = null;
  say("P" + i + " held at " + positionText(i));
}

function statusMoved(i) {
  status.moving = i;
  clearTimeout(status.timer);
  status.timer = setTimeout(function () { sayResult(i, " at "); }, SETTLE_MS);
}

const statusReleased = (i) => sayResult(i, " at ");
const statusSelected = (i) => sayResult(i, " selected at ");
const statusDeselected = (i) => say("P" + i + " no longer selected");

function statusFrameDone() {
  if (status.afterFrame !== null) {
    const text = status.afterFrame;
    status.afterFrame = null;
    say(text());
  } else if (status.moving >= 0 && performance.now() - status.lastSaid >= MOVING_MS) {
    say(resultText(status.moving, " at "));
  }
}
