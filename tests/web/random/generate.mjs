// Seeded sequences of a user's actions on the page, for the random-input
// test: each action is chosen from the model's state (where the points are,
// which buttons are held) by a small seeded generator, so a seed always
// gives the same sequence.

// "1-8", "7,9" or "1-3,10": the seeds named.
export function seedList(text) {
  const seeds = [];
  for (const part of text.split(",")) {
    const [a, b] = part.split("-").map(Number);
    for (let s = a; s <= (b ?? a); ++s) {
      seeds.push(s);
    }
  }
  return seeds;
}

export const VIEWPORTS = [1400, 1100, 700, 420];

// A small seeded generator (mulberry32).
export function random(seed) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n) => Math.floor(next() * n), pick: (list) => list[Math.floor(next() * list.length)] };
}

const KEYS = ["1", "2", "3", "4", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown",
              "ArrowUp", "ArrowDown", "Escape", "Enter", " "];

// A typed coordinate: mostly one the field takes, sometimes one it refuses.
function coordinateText(r, m, axis) {
  const u = r.next();
  if (u < 0.7) {
    const v = r.int(axis === 0 ? m.width : m.height);
    return r.next() < 0.2 ? ` +${v} ` : String(v);
  }
  return r.pick(["1.5", "abc", "40000", "", "-32769", "1e3", "-40"]);
}

// A link's fragment: a curve (sometimes with a point on another), or one
// the page refuses, or one with a malformed escape.
function linkHash(r, m) {
  const u = r.next();
  if (u < 0.7) {
    const points = [0, 1, 2, 3].map(() => [r.int(m.width), r.int(m.height)]);
    if (r.next() < 0.25) {
      const i = 1 + r.int(3);
      points[i] = points[i - 1].slice();  // on the point before it
    }
    return "#" + points.flat().join(",");
  }
  return r.pick(["#1,2,3", "#50,100,200,300,400,300,550,1.5", "#50,100,200,300,400,300,550,10%",
                 "#a,b,c,d,e,f,g,h"]);
}

// The next action for the model's state and the buttons held.
export function nextAction(r, m, held) {
  const near = () => {
    const p = r.pick(m.points);
    return [Math.round(p[0]) + r.int(7) - 3, m.height - Math.round(p[1]) + r.int(7) - 3];
  };
  const anywhere = () => [r.int(m.width + 60) - 30, r.int(m.height + 60) - 30];
  const u = r.next();
  if (u < 0.22) {
    return { t: "move", at: r.next() < 0.5 ? near() : anywhere() };
  }
  if (u < 0.34) {
    const free = [0, 1, 2].filter((b) => !held.has(b));
    const b = r.next() < 0.7 && free.includes(0) ? 0 : r.pick(free.length ? free : [0]);
    return { t: "press", b, at: r.next() < 0.6 ? near() : anywhere() };
  }
  if (u < 0.44) {
    return { t: "release", b: held.size ? r.pick([...held]) : r.int(3) };
  }
  if (u < 0.5) {
    return { t: "click", at: r.next() < 0.6 ? near() : anywhere() };
  }
  if (u < 0.68) {
    const k = r.pick(KEYS);
    return { t: "key", key: k, shift: k.startsWith("Arrow") && r.next() < 0.3 };
  }
  if (u < 0.7) {
    return { t: "tab" };
  }
  if (u < 0.74) {
    return { t: "control", i: r.int(4) };
  }
  if (u < 0.77) {
    return { t: "canvas" };
  }
  if (u < 0.82) {
    const k = r.int(8);
    return { t: "field", field: k, text: coordinateText(r, m, k & 1), by: r.pick(["Enter", "blur"]) };
  }
  if (u < 0.89) {
    const what = r.pick(["undo", "undo", "redo", "reset"]);
    const by = what === "reset" ? "button" : r.pick(["button", "keys"]);
    return { t: what, by, ...(by === "keys" && r.next() < 0.3 ? { thenKey: r.pick(KEYS) } : {}) };
  }
  if (u < 0.94) {
    const hashes = [linkHash(r, m)];
    if (r.next() < 0.3) {
      hashes.push(linkHash(r, m));  // two in quick succession
    }
    return { t: "link", hashes, ...(r.next() < 0.3 ? { thenKey: r.pick(KEYS) } : {}) };
  }
  if (u < 0.97) {
    return { t: "resize", w: 200 + r.int(600), h: 150 + r.int(400) };
  }
  return { t: "viewport", width: r.pick(VIEWPORTS) };
}
