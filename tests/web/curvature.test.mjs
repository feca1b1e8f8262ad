// The curvature plot, its marks, summary, table and CSV, and the comb,
// against the last result's table and the native build's geometry.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { axeViolations, captureSaves, CHROMIUM, closeBrowser, closePage, CURVES, curveLink as link,
         DEFAULT_CURVE, displayed, frames, lastSave, launchBrowser, nativeFrames, openPage,
         statusSays } from "./harness.mjs";

before(() => launchBrowser());
after(() => closeBrowser());

async function openCurve(curve, options = {}) {
  const p = await openPage({ ...options, hash: link(curve) });
  if (curve !== DEFAULT_CURVE) {
    await statusSays(p.page, "Set the curve from the link");
  }
  await displayed(p.page);
  return p;
}

// Opens "Curvature as a table"; its rows are written on the details'
// toggle event, which comes after the click, so the rows are waited for.
async function openTable(page) {
  await page.click("#curvature-details summary");
  await page.waitForFunction(() => document.querySelectorAll("#curvature-rows tr").length > 0);
}

// The plot as drawn: its marks, and its axes read back from their labels.
const plotState = (page) => page.evaluate(() => {
  const svg = document.getElementById("curvature-plot");
  const num = (e, a) => Number(e.getAttribute(a));
  const tTicks = [...svg.querySelectorAll(".t-tick")].map((e) => [Number(e.textContent), num(e, "x")]);
  const kTicks = [...svg.querySelectorAll(".k-tick")].map((e) => [Number(e.textContent), num(e, "y") - 4]);
  const marks = [...svg.querySelectorAll(".mark")].map((e) => {
    const kind = ["axis", "inflection", "curvature"].find((k) => e.classList.contains(k));
    const x = e.tagName === "line" ? num(e, "x1") : e.tagName === "circle" ? num(e, "cx") : num(e, "x") + 5;
    const y = e.tagName === "line" ? (num(e, "y1") + num(e, "y2")) / 2 :
      e.tagName === "circle" ? num(e, "cy") : num(e, "y") + 5;
    return { kind, x, y, hollow: e.classList.contains("hollow") };
  });
  const rows = [...document.querySelectorAll("#results-rows tr")].map((tr) => ({
    kind: tr.children[0].textContent, t: Number(tr.children[1].textContent) }));
  const cursor = svg.querySelector(".plot-cursor");
  const edges = [...svg.querySelectorAll(".axis")].map((e) => [num(e, "y1"), num(e, "y2")]).flat();
  return { top: Math.min(...edges), bottom: Math.max(...edges), tTicks, kTicks, marks, rows, d: svg.querySelector(".kappa").getAttribute("d"),
           text: svg.outerHTML, cursorX: num(cursor, "x1"),
           summary: document.getElementById("curvature-summary").textContent,
           off: [...svg.querySelectorAll(".off-label")].map((e) => e.textContent) };
});
const kindOf = { "axis extreme": "axis", "inflection point": "inflection", "curvature extreme": "curvature" };

// Window x of t, and curvature of a plot y, from the axes' labels.
function axes(state) {
  const [[t0, x0], [t1, x1]] = [state.tTicks[0], state.tTicks[state.tTicks.length - 1]];
  const [[k0, y0], [k1, y1]] = [state.kTicks[0], state.kTicks[state.kTicks.length - 1]];
  return { toX: (t) => x0 + (t - t0) * (x1 - x0) / (t1 - t0),
           toT: (x) => t0 + (x - x0) * (t1 - t0) / (x1 - x0),
           toK: (y) => k0 + (y - y0) * (k1 - k0) / (y1 - y0), yPerK: (y1 - y0) / (k1 - k0),
           toY: (k) => y0 + (k - k0) * (y1 - y0) / (k1 - k0) };
}

test("every listed point is marked on the plot at its t, of its kind, and nothing else", async () => {
  const native = nativeFrames();
  for (const name of ["arch", "s", "twoInflections", "loop", "cusp"]) {
    const p = await openCurve(CURVES[name]);
    const state = await plotState(p.page);
    const a = axes(state);
    const listed = [...new Map(state.rows.map((r) => [kindOf[r.kind] + r.t, r])).values()];
    assert.ok(listed.length > 0, name);
    const filled = state.marks.filter((m) => !m.hollow);
    assert.equal(filled.length, listed.length, `${name}: ${filled.length} marks for ${listed.length} points`);
    for (const r of listed) {
      const kind = kindOf[r.kind];
      const m = filled.find((f) => f.kind === kind && Math.abs(f.x - a.toX(r.t)) <= 0.5);
      assert.ok(m, `${name}: no ${kind} mark at t ${r.t}`);
      if (kind !== "curvature") {
        assert.ok(Math.abs(a.toK(m.y)) * Math.abs(a.yPerK) <= 0.5, `${name}: ${kind} off the zero line`);
      }
      const f = native.get(CURVES[name].join(",") + " " + r.t);
      if (kind === "curvature" && f && !f.cusp) {
        // At its curvature, or at the edge where that is off the scale.
        const y = a.toY(f.curvature);
        const want = Math.min(state.bottom, Math.max(state.top, y));
        assert.ok(Math.abs(m.y - want) <= 1, `${name}: k at ${r.t} drawn at ${m.y}, not ${want}`);
        if (want !== y) {
          assert.deepEqual(state.off, ["off the scale"], name);
        }
      }
    }
    assert.equal(state.marks.filter((m) => m.hollow).length, 0, name);
    assert.ok(!/NaN|Infinity/.test(state.text), name);
    await closePage(p);
  }
});

test("what the program's search did not list is marked hollow and told", async () => {
  const p = await openCurve(CURVES.missed);
  const state = await plotState(p.page);
  const a = axes(state);
  const hollow = state.marks.filter((m) => m.hollow);
  assert.deepEqual(hollow.map((m) => m.kind), ["curvature", "curvature"]);
  for (const [m, t] of [[hollow[0], 0.768062], [hollow[1], 0.771868]]) {
    assert.ok(Math.abs(a.toT(m.x) - t) < 0.001, `a hollow mark at ${a.toT(m.x)}`);
  }
  assert.ok(!state.rows.some((r) => r.kind === "curvature extreme"), "the program lists none");
  assert.match(state.summary, /The program's search, which samples each interval at 101 points, did not list the curvature extremes at t 0\.768062 and 0\.771868/);
  await closePage(p);
});

test("at the cusp the plot stops at its edge, says so, and stays whole", async () => {
  const p = await openCurve(CURVES.cusp);
  const state = await plotState(p.page);
  assert.deepEqual(state.off, ["off the scale"]);
  assert.match(state.summary, /stops at t 0\.5 \(a cusp\)/);
  assert.match(state.summary, /the plot is off the scale there/);
  const ys = [...state.d.matchAll(/[ML](\S+) (\S+)/g)].map((m) => Number(m[2]));
  const top = Math.min(...state.kTicks.map((k) => k[1])) - 30;
  assert.ok(ys.length >= 400 && ys.every((y) => Number.isFinite(y) && y >= top), `${ys.length} points`);
  // Not flattened: the line spans most of the plot's height.
  assert.ok(Math.max(...ys) - Math.min(...ys) > 100);
  await closePage(p);
});

test("the CSV is the core's curvature at 1,001 t, to ten digits", async () => {
  const native = nativeFrames();
  for (const name of ["arch", "loop", "cusp", "line"]) {
    const p = await openCurve(CURVES[name]);
    await captureSaves(p.page);
    await p.page.click("#save-curvature");
    assert.equal(await statusSays(p.page, "Saved"), "Saved quorvel-curvature.csv.");
    const [fileName, text, type] = await lastSave(p.page);
    assert.equal(fileName, "quorvel-curvature.csv");
    assert.equal(type, "text/csv");
    const lines = text.split("\n");
    assert.equal(lines[0], "t,x,y,tangent_x,tangent_y,curvature,radius,arc_length");
    assert.equal(lines.length, 1003, name);
    assert.equal(lines.at(-1), "");
    assert.ok(!/\r|e[+-]?\d|NaN|Infinity/.test(text), name);
    for (const t of [0, 0.1, 0.25, 0.5, 0.7, 0.9, 1]) {
      const f = native.get(CURVES[name].join(",") + " " + t);
      const cells = lines[1 + Math.round(t * 1000)].split(",");
      assert.equal(cells[0], t.toFixed(3));
      const close = (cell, v, what) => assert.ok(
        Math.abs(Number(cell) - v) <= 1e-9 * Math.abs(v) + 1e-9, `${name} ${t} ${what}: ${cell} for ${v}`);
      close(cells[1], f.px, "x");
      close(cells[2], f.py, "y");
      close(cells[7], f.arcLength, "arc length");
      if (f.cusp) {
        assert.deepEqual(cells.slice(3, 7), ["", "", "", ""], `${name} at ${t}`);
        continue;
      }
      close(cells[3], f.tx, "tangent x");
      close(cells[4], f.ty, "tangent y");
      close(cells[5], f.curvature, "curvature");
      if (Math.abs(f.curvature) < 1e-9) {
        assert.equal(cells[6], "", `${name} radius at ${t}`);
      } else {
        close(cells[6], f.radius, "radius");
      }
    }
    await closePage(p);
  }
});

test("the table: 21 rows with the readout's words", async () => {
  const p = await openCurve(CURVES.cusp);
  await openTable(p.page);
  const rows = await p.page.$$eval("#curvature-rows tr", (trs) => trs.map((tr) =>
    [...tr.children].map((td) => td.textContent)));
  assert.equal(rows.length, 21);
  assert.deepEqual(rows.map((r) => r[0]).slice(0, 4), ["0", "0.05", "0.1", "0.15"]);
  assert.deepEqual(rows[10].slice(1, 3), ["none (cusp: the curve stops here)",
                                          "none (cusp: the curve stops here)"]);
  assert.ok(rows.every((r) => r[3] && /^\d+\.\d\d$/.test(r[3])));
  assert.ok(rows.filter((r, i) => i !== 10).every((r) => /^-?\d\.\d{6}, bends (left|right)$/.test(r[1])));
  await closePage(p);
});

test("the cursor's line is at t, and a press or drag on the plot sets t", async () => {
  const p = await openCurve(CURVES.s);
  const { page } = p;
  let a = axes(await plotState(page));
  assert.ok(Math.abs((await plotState(page)).cursorX - a.toX(0.5)) <= 0.5);
  const box = await page.$eval("#curvature-plot", (e) => {
    e.scrollIntoView({ block: "center" });
    const r = e.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, units: e.viewBox.baseVal.width };
  });
  const at = (t) => box.x + a.toX(t) * box.w / box.units;
  await page.mouse.move(at(0.25), box.y + 100);
  await page.mouse.down();
  await frames(page, 1);
  const t1 = Number(await page.$eval("#t-field", (e) => e.value));
  assert.ok(Math.abs(t1 - 0.25) < 0.005, `a press at 0.25 gave t ${t1}`);
  await page.mouse.move(at(0.8), box.y + 100, { steps: 4 });
  await page.mouse.up();
  await frames(page, 1);
  const t2 = Number(await page.$eval("#t", (e) => e.value));
  assert.ok(Math.abs(t2 - 0.8) < 0.005, `a drag to 0.8 gave t ${t2}`);
  a = axes(await plotState(page));
  assert.ok(Math.abs((await plotState(page)).cursorX - a.toX(t2)) <= 0.5);
  assert.ok((await page.evaluate(() => location.hash)).endsWith("&t=" + t2));
  // Not a Tab stop: the slider is the keyboard's way.
  assert.equal(await page.$eval("#curvature-plot", (e) => e.tabIndex), -1);
  await closePage(p);
});

test("the comb: teeth from the curve towards the centre, |k| long, the longest 60 pixels", async () => {
  const native = nativeFrames();
  for (const name of ["s", "loop"]) {
    const p = await openCurve(CURVES[name]);
    const { page } = p;
    assert.equal(await page.$eval("#comb-layer", (e) => e.getAttribute("display")), "none");
    await page.click("#show-comb");
    await frames(page, 1);
    const comb = await page.evaluate(() => ({
      d: document.getElementById("comb-teeth").getAttribute("d"),
      tips: document.getElementById("comb-tips").getAttribute("points"),
      hidden: document.getElementById("comb-layer").getAttribute("aria-hidden"),
      shown: document.getElementById("comb-layer").getAttribute("display"),
    }));
    assert.equal(comb.hidden, "true");
    assert.equal(comb.shown, "inline");
    const teeth = [...comb.d.matchAll(/M([^\sML]+) ([^\sML]+)L([^\sML]+) ([^\sML]+)/g)].map((m) => m.slice(1).map(Number));
    assert.equal(teeth.length, 101, name);
    assert.equal(comb.tips.split(" ").length, 101);
    const lengths = teeth.map(([x, y, u, v]) => Math.hypot(u - x, v - y));
    assert.ok(Math.abs(Math.max(...lengths) - 60) < 0.02, `longest ${Math.max(...lengths)}`);
    for (const t of [0.1, 0.5, 0.7, 0.9]) {
      const f = native.get(CURVES[name].join(",") + " " + t);
      const [x, y, u, v] = teeth[Math.round(t * 100)];
      assert.ok(Math.abs(x - f.px) < 0.01 && Math.abs(480 - y - f.py) < 0.01, `${name} ${t}`);
      // Towards the centre: along the normal times the curvature's sign.
      const want = [f.nx * f.curvature, -f.ny * f.curvature];
      const got = [u - x, v - y];
      assert.ok(Math.abs(got[0] * want[1] - got[1] * want[0]) <= 0.02 * Math.hypot(...want) * 60 &&
                got[0] * want[0] + got[1] * want[1] >= 0, `${name} ${t}: tooth ${got}`);
    }
    assert.deepEqual(await axeViolations(page), [], name);
    await closePage(p);
  }
});

test("dark, forced colours and print; 390 px wide; text of 12 px; axe-core", async () => {
  for (const viewport of [{ width: 1400, height: 700 }, { width: 390, height: 844, touch: true }]) {
    const p = await openCurve(CURVES.s, viewport);
    const { page } = p;
    await page.click("#show-comb");
    await openTable(page);
    await frames(page, 2);
    const layout = await page.evaluate(() => {
      const svg = document.getElementById("curvature-plot");
      const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
      return { scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
               sizes: [...svg.querySelectorAll("text")].map((t) =>
                 parseFloat(getComputedStyle(t).fontSize) * scale) };
    });
    assert.ok(layout.scrollWidth <= layout.width, `${layout.scrollWidth} px wide at ${viewport.width}`);
    assert.ok(layout.sizes.every((s) => s >= 12 - 1e-6), `plot text at ${Math.min(...layout.sizes)} px`);
    assert.deepEqual(await axeViolations(page), [], `${viewport.width} px`);
    if (CHROMIUM) {
      // Puppeteer does not pass forced-colors on: the protocol itself does.
      const cdp = await page.createCDPSession();
      for (const features of [[{ name: "prefers-color-scheme", value: "dark" }],
                              [{ name: "forced-colors", value: "active" },
                               { name: "prefers-color-scheme", value: "dark" }]]) {
        await cdp.send("Emulation.setEmulatedMedia", { features });
        await frames(page, 2);
        const back = await page.$eval("#curvature-plot .plot-back", (e) => getComputedStyle(e).fill);
        assert.equal(back, "rgb(255, 255, 255)", JSON.stringify(features));
        assert.deepEqual(await axeViolations(page), [], JSON.stringify(features));
      }
      await cdp.send("Emulation.setEmulatedMedia", { features: [] });
      await page.emulateMediaType("print");
      await frames(page, 2);
      assert.ok(await page.$eval("#curvature-plot", (e) => e.getBoundingClientRect().height > 100),
                "the plot prints");
      await page.emulateMediaType(null);
    }
    await closePage(p);
  }
});
