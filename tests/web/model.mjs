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
// picture and a pointer press let go too.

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
const program = {
  mouse(m, button, state, x, y) {
    if (button !== LEFT) {
      return;
    }
    if (state === 1) {
      m.picked = -1;
      return;
    }
    m.picked = pickAt(m, x, y);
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

export function key(m, name, shift) {
  const step = STEPS[name];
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
      letGo(m);
      m.selected = -1;
      const c = centre(m, Number(name) - 1);
      send(m, "mouse", LEFT, 0, ...c);
      m.keyHold = { x: c[0], up: m.height - c[1], picked: m.picked };
    }
  } else if (name === "Escape" || name === "Enter" || name === " ") {
    if (m.keyHold !== null) {
      letGo(m);
    } else if (name === "Escape") {
      m.selected = -1;
    }
  }
}

// Focus leaves the picture.
export const blur = (m) => letGo(m);

// The window resized to w × h: the program hears of it.
export const resize = (m, w, h) => send(m, "reshape", w, h);

// The point the page marks with its ring, or -1.
export const ringed = (m) => (m.picked >= 0 ? m.picked : m.selected);
