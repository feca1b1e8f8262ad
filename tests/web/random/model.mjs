// A model of the documented page and of the program behind it, for the
// random-input test: given the user's actions in window pixels (y from
// the top), the GLUT callbacks the page must send, and what the program
// then holds (its control points, the point it drags, its pick lines).
//
// The program: a left press picks the first control point within reach
// (squared distance under 30, in 32-bit floats, y measured from the
// bottom), a motion puts the picked point on the pointer, a left release
// lets go; other buttons do nothing; a reshape changes the window's size,
// keeping each point's place from the lower left corner.
//
// The page: the first pointer button pressed on the picture drives the
// program, and each further button change reaches it as a press or
// release where the pointer is; a left press away from every point while a
// point is selected moves that point there (press at its centre, one
// motion, release); a left click on a point (released within 3 CSS px of
// its press) selects it. Keys 1-4 take hold of a point by a left press at
// its rounded centre, arrows move the held point by 1 (Shift: 10) from
// where it is in the current window, kept inside the window, and Escape,
// Enter or Space let go (Escape also drops a selection); leaving the
// picture and a pointer press let go too. On a point's control, Enter or
// Space takes hold of its point, an arrow takes hold and moves it, and 1-4
// go to the control of the point they take hold of.
//
// The page's own moves (a typed field, undo, redo, reset, a link) drag
// each point as the mouse would: a left press where it takes hold of the
// point (its rounded centre, or the nearest integer position that picks
// it; none when it lies on a lower-numbered point, which is then skipped),
// one motion to where it goes and the release there. They do nothing while
// a point is held. Every completed left drag that changed points is a step
// to undo; the page's own moves record theirs; undo drags a step's points
// back in reverse order, redo again in order; the address's fragment is
// rewritten after every step, undo and redo. A link sets the curve from
// its fragment (eight whole numbers, or nothing), each point that differs
// dragged, P0 to P3; a fragment set to what the address already holds is
// no change. A key or press asked for while the page moves points waits
// until it is done.

const f32 = Math.fround;
export const LEFT = 0;
const CLICK_SLOP = 3;

export function newModel(width = 640, height = 480) {
  return {
    width, height,
    points: [[50, 100], [200, 300], [400, 300], [550, 100]],
    picked: -1,      // the program's picked point
    picks: [],       // the program's pick lines
    selected: -1,    // the page's selected point
    keyHold: null,   // { x, up, picked }: up is y from the bottom
    pointer: null,   // { own, held, x, y, client, picked, selects }
    calls: [],       // callbacks sent, as "name args..."
    focus: -1,       // the focused point control, -1 for the picture, null for another element
    done: [],        // steps that can be undone: [{ i, from, to }]
    undone: [],      // steps that can be redone
    before: null,    // the points when a left press took hold of one
    editing: false,  // the page is moving points itself
    hash: "",        // the address's fragment
  };
}

export function pickAt(m, x, y) {
  const fx = f32(x);
  const fy = f32(m.height - y);
  for (let i = 0; i < 4; ++i) {
    const dx = f32(f32(m.points[i][0]) - fx);
    const dy = f32(f32(m.points[i][1]) - fy);
    if (f32(f32(dy * dy) + f32(dx * dx)) < 30) {
      return i;
    }
  }
  return -1;
}

// The program's callbacks.
const copy = (points) => points.map((p) => p.slice());

// The points that differ between two sets, in order.
function stepBetween(before, after) {
  const step = [];
  before.forEach((p, i) => {
    if (p[0] !== after[i][0] || p[1] !== after[i][1]) {
      step.push({ i, from: p.slice(), to: after[i].slice() });
    }
  });
  return step;
}

// The page writes the cursor's t after the points; these actions leave it at 0.5.
const pointsFragment = (m) => "#" + m.points.flat().join(",");
const fragment = (m) => pointsFragment(m) + "&t=0.5";

function record(m, step) {
  if (step.length > 0) {
    m.done.push(step);
    m.undone = [];
    m.hash = fragment(m);
  }
}

const program = {
  mouse(m, button, state, x, y) {
    if (button !== LEFT) {
      return;
    }
    if (state === 1) {
      m.picked = -1;
      if (m.before !== null) {
        const before = m.before;
        m.before = null;
        if (!m.editing) {
          record(m, stepBetween(before, m.points));
        }
      }
      return;
    }
    const before = copy(m.points);
    m.picked = pickAt(m, x, y);
    m.before = m.picked >= 0 ? before : null;
    if (m.picked >= 0) {
      m.picks.push(`mouse location:(${x} ${m.height - y})`);
    }
  },
  motion(m, x, y) {
    if (m.picked >= 0) {
      m.points[m.picked] = [x, m.height - y];
    }
  },
  reshape(m, w, h) {
    m.width = w;
    m.height = h;
  },
};

function send(m, name, ...args) {
  m.calls.push([name, ...args].join(" "));
  program[name](m, ...args);
}

const centre = (m, i) => [Math.round(m.points[i][0]), m.height - Math.round(m.points[i][1])];

function letGo(m) {
  if (m.keyHold !== null) {
    const h = m.keyHold;
    m.keyHold = null;
    send(m, "mouse", LEFT, 1, h.x, m.height - h.up);
  }
}

// A button pressed at window position p (client: CSS px) on the picture.
export function pointerDown(m, button, p, client) {
  if (m.pointer === null) {
    letGo(m);
    m.focus = -1;  // the press focuses the picture
    if (button === LEFT && m.selected >= 0 && pickAt(m, p[0], p[1]) < 0) {
      send(m, "mouse", LEFT, 0, ...centre(m, m.selected));
      m.selected = -1;
      send(m, "motion", ...p);
      send(m, "mouse", LEFT, 1, ...p);
      m.pointer = { own: false, held: 1 << button };
      return;
    }
    const a = { own: true, held: 1 << button, x: p[0], y: p[1], client, picked: -1,
                selects: false };
    m.pointer = a;
    send(m, "mouse", button, 0, ...p);
    if (button === LEFT) {
      a.picked = m.picked;
      if (a.picked >= 0) {
        a.selects = a.picked !== m.selected;
        m.selected = -1;
      }
    }
    return;
  }
  const a = m.pointer;
  a.held |= 1 << button;
  if (!a.own) {
    return;
  }
  send(m, "mouse", button, 0, ...p);
  if (button === LEFT) {
    a.picked = m.picked;
    a.selects = false;
    if (a.picked >= 0) {
      m.selected = -1;
    }
  }
}

export function pointerMove(m, p) {
  const a = m.pointer;
  if (a === null || !a.own) {
    return;
  }
  a.x = p[0];
  a.y = p[1];
  send(m, "motion", ...p);
}

// A button let go at window position p; the last one ends the pointer.
export function pointerUp(m, button, p, client) {
  const a = m.pointer;
  if (a === null) {
    return;
  }
  a.held &= ~(1 << button);
  if (a.held !== 0) {
    if (a.own) {
      send(m, "mouse", button, 1, ...p);
      if (button === LEFT) {
        a.picked = -1;
      }
    }
    return;
  }
  m.pointer = null;
  if (!a.own) {
    return;
  }
  send(m, "mouse", button, 1, ...p);
  if (button === LEFT && a.picked >= 0 && a.selects &&
      Math.hypot(client[0] - a.client[0], client[1] - a.client[1]) <= CLICK_SLOP) {
    m.selected = a.picked;
  }
}

const STEPS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

function takeHold(m, i) {
  letGo(m);
  m.selected = -1;
  const c = centre(m, i);
  send(m, "mouse", LEFT, 0, ...c);
  m.keyHold = { x: c[0], up: m.height - c[1], picked: m.picked };
}

// A key on the focused picture or point control.
export function key(m, name, shift) {
  const own = m.focus ?? -1;
  if (m.focus === null) {
    return;  // another element has the focus
  }
  const step = STEPS[name];
  if (own >= 0 && m.keyHold === null && m.pointer === null &&
      (step || name === "Enter" || name === " ")) {
    takeHold(m, own);
    if (!step) {
      return;
    }
  }
  if (step) {
    if (m.keyHold !== null) {
      const h = m.keyHold;
      const n = shift ? 10 : 1;
      const x = Math.min(Math.max(h.x + step[0] * n, 0), m.width - 1);
      const y = Math.min(Math.max(m.height - h.up + step[1] * n, 0), m.height - 1);
      h.x = x;
      h.up = m.height - y;
      send(m, "motion", x, y);
    }
  } else if (/^[1-4]$/.test(name)) {
    if (m.pointer === null) {
      const i = Number(name) - 1;
      if (own >= 0 && i !== own) {
        focus(m, i);
      }
      takeHold(m, i);
    }
  } else if (name === "Escape" || name === "Enter" || name === " ") {
    if (m.keyHold !== null) {
      letGo(m);
    } else if (name === "Escape") {
      m.selected = -1;
    }
  }
}

// Focus leaves the picture or a point control.
export const blur = (m) => letGo(m);

// The focus goes to a point control (0-3), the picture (-1) or another
// element (null); leaving the picture or a control lets go.
export function focus(m, where) {
  if (m.focus !== where) {
    letGo(m);
    m.focus = where;
  }
}

// ---- The page's own moves ----

const held = (m) => m.pointer !== null || m.keyHold !== null || m.picked >= 0;

// Where a left press picks point i, nearest its rounded centre; null when
// none does.
function pressAt(m, i) {
  const c = centre(m, i);
  if (pickAt(m, ...c) === i) {
    return c;
  }
  let best = null;
  let distance = Infinity;
  for (let dy = -6; dy <= 6; ++dy) {
    for (let dx = -6; dx <= 6; ++dx) {
      if (dx * dx + dy * dy < distance && pickAt(m, c[0] + dx, c[1] + dy) === i) {
        best = [c[0] + dx, c[1] + dy];
        distance = dx * dx + dy * dy;
      }
    }
  }
  return best;
}

// Point i dragged to `to` (y up) as the mouse would; false when no press
// takes hold of it.
function dragTo(m, i, to) {
  const at = pressAt(m, i);
  if (at === null) {
    return false;
  }
  const target = [to[0], m.height - to[1]];
  send(m, "mouse", LEFT, 0, ...at);
  send(m, "motion", ...target);
  send(m, "mouse", LEFT, 1, ...target);
  return true;
}

// Each move of the list done as the page does it; the step done and
// whether a point was skipped.
function dragAll(m, list) {
  const before = copy(m.points);
  let skipped = false;
  m.editing = true;
  for (const { i, to } of list) {
    skipped = !dragTo(m, i, to) || skipped;
  }
  m.editing = false;
  return { step: stepBetween(before, m.points), skipped };
}

function setCurve(m, points) {
  const list = [];
  points.forEach((p, i) => {
    if (p[0] !== m.points[i][0] || p[1] !== m.points[i][1]) {
      list.push({ i, to: p });
    }
  });
  if (list.length > 0) {
    record(m, dragAll(m, list).step);
  }
}

// Undo (or redo) by the button or the keys.
export function stepAgain(m, undoing) {
  const from = undoing ? m.done : m.undone;
  if (held(m) || from.length === 0) {
    return;
  }
  const step = from[from.length - 1];
  const list = undoing ? step.slice().reverse().map((s) => ({ i: s.i, to: s.from }))
                       : step.map((s) => ({ i: s.i, to: s.to }));
  const { step: done, skipped } = dragAll(m, list);
  if (done.length === 0 && skipped) {
    return;  // "Could not undo"
  }
  (undoing ? m.undone : m.done).push(from.pop());
  m.hash = fragment(m);
}

export function reset(m) {
  if (!held(m)) {
    setCurve(m, [[50, 100], [200, 300], [400, 300], [550, 100]]);
  }
}

// A whole number from -32768 to 32767, with sign and spaces; else null.
function coordinate(text) {
  const t = text.trim();
  if (!/^[+-]?[0-9]+$/.test(t)) {
    return null;
  }
  const v = Number(t);
  return v < -32768 || v > 32767 ? null : v === 0 ? 0 : v;
}

// Field k (P0 x, P0 y, ... P3 y) committed with this text.
export function commitField(m, k, text) {
  const v = coordinate(text);
  const i = k >> 1;
  if (v === null || v === m.points[i][k & 1]) {
    return;
  }
  if (held(m)) {
    return;  // "A point is being moved"
  }
  const to = m.points[i].slice();
  to[k & 1] = v;
  const before = copy(m.points);
  m.editing = true;
  const moved = dragTo(m, i, to);
  m.editing = false;
  if (moved) {
    record(m, stepBetween(before, m.points));
  }
}

// The address's fragment set to each of `hashes` at once: each change is
// a link the page then follows, in order (and a step it takes rewrites the
// address).
export function setHashes(m, hashes) {
  const changes = [];
  for (const hash of hashes) {
    if (hash !== m.hash) {
      changes.push(hash);
      m.hash = hash;
    }
  }
  changes.forEach((hash) => follow(m, hash));
}

function follow(m, hash) {
  if (held(m) || hash === "" || hash === "#" || hash === fragment(m) ||
      hash === pointsFragment(m)) {
    return;
  }
  const parts = hash.slice(1).split(",");
  const values = parts.map((p) => {
    try {
      return coordinate(decodeURIComponent(p));
    } catch (e) {
      return null;
    }
  });
  if (parts.length !== 8 || values.includes(null)) {
    return;
  }
  setCurve(m, [0, 2, 4, 6].map((k) => [values[k], values[k + 1]]));
}

// The window resized to w × h: the program hears of it.
export const resize = (m, w, h) => send(m, "reshape", w, h);

// The point the page marks with its ring, or -1.
export const ringed = (m) => (m.picked >= 0 ? m.picked : m.selected);
