// Following the curve: the readout at t against the native build's
// geometry, the slider's keys, typed t, the link's t, and the cursor drawn
// over the picture where the readout says.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { axeViolations, CHROMIUM, closeBrowser, closePage, controlPoints, CURVES, curveLink as link,
         displayed, frames, launchBrowser, nativeFrames, openPage, pressKey, statusSays,
         statusText } from "./harness.mjs";

before(() => launchBrowser());
after(() => closeBrowser());

const readout = (page) => page.$$eval("#follow dt", (dts) =>
  dts.map((dt) => [dt.textContent, dt.nextElementSibling.textContent]));
const sliderText = (page) => page.$eval("#t", (e) => e.getAttribute("aria-valuetext"));
const tShown = async (page) => (await readout(page))[0][1];

// Types into the t field, in place of its text, and applies it.
async function typeT(page, text, key = "Enter") {
  await page.click("#t-field");
  await page.$eval("#t-field", (e) => e.select());
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
  await page.keyboard.press(key);
  await frames(page, 1);
}

// Follows a link on the open page and waits until its curve is drawn.
async function follow(page, hash, curve) {
  await page.evaluate((h) => { location.hash = h; }, hash);
  await page.waitForFunction((c) => [0, 1, 2, 3].every((i) =>
    Module.glut.controlPoint(i)[0] === c[2 * i] && Module.glut.controlPoint(i)[1] === c[2 * i + 1]),
  { polling: "raf" }, curve);
  await displayed(page);
}

// A printed number is the exact one rounded to its places, off by at most
// one in the last place; never a minus sign on a zero.
function near(text, exact, what) {
  assert.match(text, /^-?\d+(\.\d+)?$/, what);
  assert.ok(!/^-0(\.0*)?$/.test(text), `${what}: ${text} has a minus sign on a zero`);
  const places = (text.split(".")[1] || "").length;
  const unit = 10 ** -places;
  assert.ok(Math.abs(Number(text) - exact) <= unit * (1 + 1e-9), `${what}: ${text} for ${exact}`);
}
const pair = (text, x, y, what) => {
  const m = /^\((\S+), (\S+)\)$/.exec(text);
  assert.ok(m, `${what}: ${text}`);
  near(m[1], x, what + " x");
  near(m[2], y, what + " y");
};
function direction(text, x, y, what) {
  const m = /^(\(\S+, \S+\)), (\d+\.\d)°$/.exec(text);
  assert.ok(m, `${what}: ${text}`);
  pair(m[1], x, y, what);
  const angle = Number(m[2]);
  assert.ok(angle >= 0 && angle < 360, `${what}: angle ${angle}`);
  const exact = (Math.atan2(y, x) * 180 / Math.PI + 360) % 360;
  const off = Math.abs(angle - exact);
  assert.ok(Math.min(off, 360 - off) <= 0.1 + 1e-9, `${what}: angle ${angle} for ${exact}`);
}

test("the readout at t is the core's, rounded as it says, for five curves at six t", async () => {
  const native = nativeFrames();
  const p = await openPage();
  const terms = (await readout(p.page)).map((r) => r[0]);
  assert.deepEqual(terms, ["t", "Point", "Tangent", "Normal", "Curvature", "Radius of curvature",
                           "Centre of curvature", "Arc length from P0", "Length of the curve"]);
  const CUSP = "none (cusp: the curve stops here)";
  const STRAIGHT = "none (straight here)";
  let cusps = 0;
  let straights = 0;
  for (const name of ["arch", "s", "loop", "cusp", "line"]) {
    const curve = CURVES[name];
    await follow(p.page, link(curve), curve);
    for (const t of [0, 0.1, 0.3125, 0.5, 0.9, 1]) {
      await typeT(p.page, String(t));
      const f = native.get(curve.join(",") + " " + t);
      assert.ok(f, `${name} at ${t} in the native dump`);
      const v = Object.fromEntries(await readout(p.page));
      const what = `${name} at t ${t}`;
      assert.equal(v.t, String(t), what);
      pair(v.Point, f.px, f.py, what + " point");
      near(v["Arc length from P0"], f.arcLength, what + " arc length");
      near(v["Length of the curve"], f.length, what + " length");
      const text = Object.values(v).join(" | ");
      assert.ok(!/NaN|Infinity|e[+-]?\d/.test(text), what + ": " + text);
      if (f.cusp) {
        cusps++;
        for (const term of ["Tangent", "Normal", "Curvature", "Radius of curvature",
                            "Centre of curvature"]) {
          assert.equal(v[term], CUSP, what + " " + term);
        }
        continue;
      }
      direction(v.Tangent, f.tx, f.ty, what + " tangent");
      direction(v.Normal, f.nx, f.ny, what + " normal");
      if (Math.abs(f.curvature) < 5e-7) {
        straights++;
        assert.equal(v.Curvature, "0.000000, straight here", what);
        assert.equal(v["Radius of curvature"], STRAIGHT, what);
        assert.equal(v["Centre of curvature"], STRAIGHT, what);
        continue;
      }
      const m = /^(\S+), bends (left|right)$/.exec(v.Curvature);
      assert.ok(m, what + ": " + v.Curvature);
      near(m[1], f.curvature, what + " curvature");
      assert.equal(m[2], f.curvature > 0 ? "left" : "right", what);
      near(v["Radius of curvature"], f.radius, what + " radius");
      pair(v["Centre of curvature"], f.cx, f.cy, what + " centre");
    }
  }
  assert.ok(cusps >= 1 && straights >= 6, `${cusps} cusps, ${straights} straight places seen`);
  await closePage(p);
});

test("the slider: arrows from where t is, Home and End, Page Down and Up over the listed points",
     async () => {
  const p = await openPage({ hash: link(CURVES.s, 0.3125) });
  const { page } = p;
  assert.equal(await tShown(page), "0.3125");
  await page.focus("#t");
  const steps = [["ArrowRight", false, "0.3225"], ["ArrowLeft", true, "0.3215"],
                 ["ArrowUp", false, "0.3315"], ["ArrowDown", true, "0.3305"],
                 ["ArrowDown", false, "0.3205"], ["Home", false, "0"], ["ArrowLeft", false, "0"],
                 ["End", false, "1"], ["ArrowRight", true, "1"]];
  for (const [key, shift, t] of steps) {
    await pressKey(page, key, { shift });
    assert.equal(await tShown(page), t, `${shift ? "Shift+" : ""}${key}`);
    assert.equal(await page.$eval("#t", (e) => Number(e.value)), Number(t));
    assert.ok((await page.evaluate(() => location.hash)).endsWith("&t=" + t), "the link's t");
  }
  // The listed t, as the report prints them.
  const listed = [...new Set(await page.$$eval("#results-rows tr td:nth-child(2)",
                                              (tds) => tds.map((td) => Number(td.textContent))))]
    .sort((a, b) => a - b);
  assert.ok(listed.length >= 3, `listed: ${listed}`);
  await pressKey(page, "Home");
  const seen = [];
  for (let k = 0; k < listed.length; ++k) {
    await pressKey(page, "PageDown");
    const t = Number(await tShown(page));
    seen.push(t);
    const kinds = await page.$$eval("#results-rows tr", (trs, at) => trs
      .filter((tr) => Number(tr.children[1].textContent) === at)
      .map((tr) => tr.children[0].textContent), t);
    assert.ok((await sliderText(page)).startsWith(kinds.join(" and ") + ", t "),
              `at ${t}: ${await sliderText(page)} names ${kinds}`);
  }
  assert.deepEqual(seen, listed);
  const last = await tShown(page);
  await pressKey(page, "PageDown");
  assert.equal(await tShown(page), last);
  assert.ok((await sliderText(page)).startsWith("no listed point after t " + last),
            await sliderText(page));
  assert.equal(await statusText(page), `No listed point after t ${last}.`);
  for (let k = listed.length - 2; k >= 0; --k) {
    await pressKey(page, "PageUp");
    assert.equal(Number(await tShown(page)), listed[k]);
  }
  await pressKey(page, "PageUp");
  assert.equal(await statusText(page), `No listed point before t ${listed[0]}.`);
  await pressKey(page, "ArrowRight");
  assert.ok((await sliderText(page)).startsWith("t "), "the note goes when t moves");
  // A pointer on the slider sets t as a range does.
  const box = await page.$eval("#t", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  await page.mouse.click(box.x + box.w * 0.75, box.y + box.h / 2);
  await frames(page, 2);
  const t = Number(await tShown(page));
  assert.ok(Math.abs(t - 0.75) < 0.05, `a click at three quarters gave t ${t}`);
  await closePage(p);
});

test("the default curve's value text at 0.5 names both kinds listed there", async () => {
  const p = await openPage();
  assert.equal(await sliderText(p.page), "axis extreme and curvature extreme, t 0.5: " +
               "(300.00, 250.00), curvature -0.004354, bends right, radius 229.69");
  await closePage(p);
});

test("typed t: a point or a comma; anything else refused beside the field, t staying", async () => {
  const p = await openPage();
  const { page } = p;
  const field = () => page.$eval("#t-field", (e) => ({
    value: e.value, invalid: e.getAttribute("aria-invalid"),
    error: document.getElementById(e.getAttribute("aria-describedby")).textContent,
    shown: !document.getElementById("t-field-error").hidden,
  }));
  await typeT(page, "0,75");
  assert.equal(await tShown(page), "0.75");
  assert.deepEqual(await field(), { value: "0.75", invalid: null, error: "", shown: false });
  for (const text of ["2", "abc", "-0.5", "1e-3", ""]) {
    await typeT(page, text);
    const f = await field();
    assert.equal(f.invalid, "true", JSON.stringify(text));
    assert.ok(f.shown && /^Type a number from 0 to 1/.test(f.error), `${text}: ${f.error}`);
    assert.equal(await tShown(page), "0.75", JSON.stringify(text));
  }
  // Leaving the field applies it too.
  await typeT(page, "0.2", "Tab");
  assert.equal(await tShown(page), "0.2");
  assert.equal((await field()).invalid, null);
  await closePage(p);
});

test("the link holds t: opened with and without it, a bad one, and links followed", async () => {
  const cases = [[link(CURVES.s, 0.25), "0.25", null], [link(CURVES.s), "0.5", null],
                 [link(CURVES.s, 2), "0.5", "The link's t is not a number from 0 to 1: t is 0.5."],
                 [link(CURVES.s, "x"), "0.5", "The link's t is not a number from 0 to 1: t is 0.5."]];
  for (const [hash, t, says] of cases) {
    const p = await openPage({ hash });
    await p.page.waitForFunction((c) => Module.glut.controlPoint(1)[1] === c, {}, CURVES.s[3]);
    await displayed(p.page);
    assert.equal(await tShown(p.page), t, hash);
    if (says) {
      assert.ok((await statusSays(p.page, "Set the curve from the link")).endsWith(says), hash);
    }
    await closePage(p);
  }
  const p = await openPage();
  const { page } = p;
  await follow(page, link(CURVES.loop, 0.875), CURVES.loop);
  assert.equal(await tShown(page), "0.875");
  await follow(page, link(CURVES.arch), CURVES.arch);
  assert.equal(await tShown(page), "0.875", "a link without t leaves t");
  assert.equal(await page.evaluate(() => location.hash), link(CURVES.arch, 0.875));
  await page.evaluate((h) => { location.hash = h; }, link(CURVES.arch, "1.5"));
  assert.equal(await statusSays(page, "The link's t"),
               "The link's t is not a number from 0 to 1: t is 0.5.");
  assert.equal(await tShown(page), "0.5");
  assert.deepEqual((await controlPoints(page)).flat(), CURVES.arch);
  await closePage(p);
});

// The drawing's parts in viewport pixels: circles' centres and radii, lines' ends.
const drawing = (page) => page.evaluate(() => {
  const at = (e, x, y) => {
    const m = e.getScreenCTM();
    return [m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f];
  };
  const circle = (id) => {
    const e = document.getElementById(id);
    return { c: at(e, e.cx.baseVal.value, e.cy.baseVal.value),
             r: e.r.baseVal.value * e.getScreenCTM().a, shown: e.getAttribute("display") !== "none" };
  };
  const line = (id) => {
    const e = document.getElementById(id);
    return { a: at(e, e.x1.baseVal.value, e.y1.baseVal.value),
             b: at(e, e.x2.baseVal.value, e.y2.baseVal.value),
             shown: e.getAttribute("display") !== "none" };
  };
  const r = document.getElementById("canvas").getBoundingClientRect();
  return { point: circle("cursor-point"), centre: circle("cursor-centre"),
           circle: circle("cursor-circle"), tangent: line("cursor-tangent"),
           normal: line("cursor-normal"), box: { x: r.left, y: r.top, scale: r.width / 640 } };
});

test("the drawing: point, tangent, normal and osculating circle where the readout says, at every scale",
     async () => {
  const native = nativeFrames();
  for (const viewport of [{ width: 1400, height: 700 }, { width: 390, height: 844, touch: true }]) {
    for (const [name, t] of [["arch", 0.5], ["s", 0.1], ["loop", 0.3125], ["cusp", 0.5],
                             ["line", 0.5]]) {
      const curve = CURVES[name];
      const p = await openPage({ ...viewport, hash: link(curve, t) });
      await p.page.waitForFunction((c) => Module.glut.controlPoint(1)[0] === c, {}, curve[2]);
      await displayed(p.page);
      const f = native.get(curve.join(",") + " " + t);
      const d = await drawing(p.page);
      const s = d.box.scale;
      const what = `${name} at ${t}, ${viewport.width} px wide`;
      const screen = (x, y) => [d.box.x + x * s, d.box.y + (480 - y) * s];
      const close = (got, want, part) => assert.ok(Math.hypot(got[0] - want[0], got[1] - want[1]) <= 1.5,
                                                   `${what}: ${part} at ${got}, not ${want}`);
      close(d.point.c, screen(f.px, f.py), "the disc");
      assert.ok(d.point.r * 2 >= 8, `${what}: the disc ${d.point.r * 2} px across`);
      if (f.cusp) {
        assert.ok(!d.tangent.shown && !d.normal.shown && !d.circle.shown, what);
      } else {
        const dir = [f.tx, -f.ty];  // y down on screen
        const reach = d.point.r + 8;
        for (const [end, sign] of [[d.tangent.a, -1], [d.tangent.b, 1]]) {
          const off = [end[0] - d.point.c[0], end[1] - d.point.c[1]];
          assert.ok(Math.hypot(...off) >= reach, `${what}: the tangent reaches ${Math.hypot(...off)}`);
          const cross = off[0] * dir[1] - off[1] * dir[0];
          assert.ok(Math.abs(cross) <= 1.5 && sign * (off[0] * dir[0] + off[1] * dir[1]) > 0,
                    `${what}: the tangent's end ${end}`);
        }
        close(d.normal.a, d.point.c, "the normal's foot");
        const off = [d.normal.b[0] - d.normal.a[0], d.normal.b[1] - d.normal.a[1]];
        const n = [f.nx, -f.ny];
        assert.ok(Math.hypot(...off) >= reach, what + ": the normal's length");
        assert.ok(Math.abs(off[0] * n[1] - off[1] * n[0]) <= 1.5 && off[0] * n[0] + off[1] * n[1] > 0,
                  `${what}: the normal's end`);
        if (Math.abs(f.curvature) >= 5e-7) {
          assert.ok(d.circle.shown && d.centre.shown, what);
          close(d.circle.c, screen(f.cx, f.cy), "the circle's centre");
          close(d.centre.c, screen(f.cx, f.cy), "the centre's dot");
          assert.ok(Math.abs(d.circle.r - f.radius * s) <= 1.5, `${what}: radius ${d.circle.r}`);
        } else {
          assert.ok(!d.circle.shown && !d.centre.shown, what + ": a straight place has no circle");
        }
      }
      await closePage(p);
    }
  }
});

test("the drawing stays off the program's canvas, follows a resize, and hides with its checkbox",
     async () => {
  const p = await openPage();
  const { page } = p;
  const pixels = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    return Array.from(window.canvasPixels(0, 0, c.width, c.height)).join(",");
  });
  const shown = await pixels();
  const layer = () => page.$eval("#cursor-layer", (e) => e.getAttribute("display"));
  assert.notEqual(await layer(), "none");
  await page.click("#show-t");
  await frames(page, 1);
  assert.equal(await layer(), "none");
  assert.equal(await pixels(), shown, "the canvas is the same with the cursor hidden");
  await page.click("#show-t");
  await frames(page, 1);
  assert.notEqual(await layer(), "none");
  // A taller window: the point stays at its window pixels from the bottom.
  await page.$eval("#frame", (e) => { e.style.height = "560px"; });
  await page.waitForFunction(() => Module.glut.height === 560);
  await displayed(page);
  const d = await drawing(page);
  assert.ok(Math.abs(d.point.c[1] - (d.box.y + 560 - 250)) <= 1.5, `the disc at ${d.point.c}`);
  await closePage(p);
});

test("no violation with the cursor shown; the report's lines have a short name; the status shows whole",
     async () => {
  for (const viewport of [{ width: 1400, height: 700 }, { width: 390, height: 844, touch: true }]) {
    const p = await openPage({ ...viewport, hash: link(CURVES.loop, 0.25) });
    const { page } = p;
    await statusSays(page, "Set the curve from the link");
    assert.deepEqual(await axeViolations(page), [], `${viewport.width} px`);
    const status = await page.$eval("#status", (e) => [e.scrollHeight, e.clientHeight]);
    assert.ok(status[0] <= status[1], `the status needs ${status[0]} px of ${status[1]}`);
    // Each label's font size as shown: in the frame, times the frame's scale.
    const labels = await page.$$eval(".point-label:not([hidden])", (ls) => ls.map((l) =>
      parseFloat(getComputedStyle(l).fontSize) *
      document.getElementById("frame").getBoundingClientRect().width / Module.glut.width));
    assert.ok(labels.length && labels.every((size) => size >= 12), `labels at ${labels} px`);
    await closePage(p);
  }
  const p = await openPage();
  const { page } = p;
  await page.focus("#report");
  await page.waitForFunction(() => document.activeElement.id === "report-lines");
  if (CHROMIUM) {
    const handle = await page.$("#report-lines");
    const node = await page.accessibility.snapshot({ root: handle, interestingOnly: false });
    assert.ok(node.name && node.name.length <= 40, `the lines are named "${node.name}"`);
  }
  assert.equal(await page.$eval("#report-lines", (e) => e.getAttribute("aria-label")), "Report lines");
  await closePage(p);
});
