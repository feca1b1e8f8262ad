// The page explains what it shows: the last result as a table (a point the
// report lists more than once is one row), the status counting points,
// the results saved as CSV, and the control points named on the picture.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { captureSaves, closeBrowser, closePage, expectedRows as analysisRows, findingsText, frames,
         lastSave, launchBrowser, openPage } from "./harness.mjs";

before(() => launchBrowser());
after(() => closeBrowser());

const LISTED = ["", "", "twice", "three times", "four times"];

// The table's rows the program's own analysis gives for a curve.
const expectedRows = (points) => analysisRows(points).map((r) => [r.kind, r.t, r.x, r.y, LISTED[r.listed]]);

const counts = (rows) => ["axis extreme", "inflection point", "curvature extreme"].map((k) => {
  const n = rows.filter((r) => r[0] === k).length;
  return `${n} ${k}${n === 1 ? "" : "s"}`;
}).join(", ");

async function openCurve(points, options = {}) {
  const p = await openPage({ ...options, hash: "#" + points.join(",") });
  await p.page.waitForFunction(() => document.getElementById("status").textContent.startsWith("Set the curve"));
  await p.page.waitForFunction(() => !Module.glut.pending);
  await frames(p.page, 2);
  return p;
}

test("the table lists the last result, a point listed more than once in one row; the status says where the points are", async () => {
  const curves = [
    { name: "default", points: [50, 100, 200, 300, 400, 300, 550, 100] },
    { name: "S-curve", points: [50, 100, 200, 400, 400, 0, 550, 300] },
    { name: "loop", points: [50, 100, 600, 400, 0, 400, 550, 100], twice: true },
    { name: "arch with two inflections", points: [50, 100, 500, 400, 100, 400, 550, 100] },
    { name: "cusp", points: [50, 100, 550, 400, 50, 400, 550, 100], twice: true },
    { name: "straight line", points: [100, 100, 200, 200, 300, 300, 400, 400] },
  ];
  for (const c of curves) {
    // The default curve needs a move to show a status: P3 there and back.
    const p = await openCurve(c.name === "default" ? [50, 100, 200, 300, 400, 300, 551, 100] : c.points);
    if (c.name === "default") {
      await p.page.evaluate(() => { location.hash = "#50,100,200,300,400,300,550,100"; });
      await p.page.waitForFunction(() => document.getElementById("status").textContent.includes("P3 at (550, 100)"));
      await frames(p.page, 2);
    }
    const want = expectedRows(c.points);
    const shown = await p.page.evaluate(() => ({
      caption: document.getElementById("results-caption").textContent,
      rows: Array.from(document.querySelectorAll("#results-rows tr"),
                       (tr) => Array.from(tr.cells, (td) => td.textContent)),
      swatches: Array.from(document.querySelectorAll("#results-rows .swatch"),
                           (s) => getComputedStyle(s).backgroundColor),
      status: document.getElementById("status").textContent,
    }));
    assert.deepEqual(shown.rows, want, c.name);
    assert.equal(shown.caption, "Last result: " + counts(want), c.name);
    const found = findingsText(analysisRows(c.points));
    assert.ok(shown.status.endsWith(found + "."), `${c.name}: ${shown.status}\nwants ${found}`);
    const colours = { "axis extreme": "rgb(0, 0, 0)", "inflection point": "rgb(0, 255, 0)",
                      "curvature extreme": "rgb(255, 0, 0)" };
    assert.deepEqual(shown.swatches, want.map((r) => colours[r[0]]), c.name);
    if (c.twice) {
      assert.ok(want.some((r) => r[4] !== ""), `${c.name} lists a point more than once`);
    }
    await closePage(p);
  }
});

test("Save results saves the control points and the table as CSV, and says so", async () => {
  const p = await openPage();
  const { page } = p;
  await captureSaves(page);
  await page.click("#save-results");
  const [name, text, type] = await lastSave(page);
  assert.equal(name, "quorvel-results.csv");
  assert.equal(type, "text/csv");
  assert.equal(text, "kind,point,t,x,y\n" +
                     "control,P0,,50,100\ncontrol,P1,,200,300\ncontrol,P2,,400,300\ncontrol,P3,,550,100\n" +
                     "axis extreme,,0.500000,300.00,250.00\ncurvature extreme,,0.500000,300.00,250.00\n");
  assert.equal(await page.$eval("#status", (s) => s.textContent), "Saved quorvel-results.csv.");
  await page.click("#save-report");
  assert.equal(await page.$eval("#status", (s) => s.textContent), "Saved quorvel-report.txt.");
  await closePage(p);
});

test("each control point is named beside it, readable at every scale, hidden outside the window", async () => {
  for (const viewport of [{ width: 1400, height: 700 }, { width: 390, height: 844, touch: true }]) {
    const p = await openCurve([50, 100, 200, 300, 400, 300, 900, 100], viewport);
    const layout = await p.page.evaluate(() => {
      const canvas = document.getElementById("canvas").getBoundingClientRect();
      const scale = canvas.width / Module.glut.width;
      return [0, 1, 2, 3].map((i) => {
        const label = document.getElementById("label-" + i);
        const r = label.getBoundingClientRect();
        const [x, y] = Module.glut.controlPoint(i);
        return { hidden: label.hidden || r.width === 0, text: label.textContent,
                 box: [r.left, r.top, r.right, r.bottom], scale,
                 font: parseFloat(getComputedStyle(label).fontSize) * scale,
                 point: [canvas.left + x * scale, canvas.top + (Module.glut.height - y) * scale] };
      });
    });
    const where = `at ${viewport.width} px`;
    for (const [i, l] of layout.slice(0, 3).entries()) {
      assert.ok(!l.hidden, `P${i} named ${where}`);
      assert.equal(l.text, "P" + i);
      const centre = [(l.box[0] + l.box[2]) / 2, (l.box[1] + l.box[3]) / 2];
      assert.ok(Math.hypot(centre[0] - l.point[0], centre[1] - l.point[1]) <= 40, `P${i}'s label near it ${where}`);
      const half = 5 * l.scale;  // the point's 10-pixel square
      const apart = l.box[0] >= l.point[0] + half || l.box[2] <= l.point[0] - half ||
                    l.box[1] >= l.point[1] + half || l.box[3] <= l.point[1] - half;
      assert.ok(apart, `P${i}'s label clear of its square ${where}`);
      assert.ok(l.font >= 12 - 0.01, `P${i}'s label ${l.font} px ${where}`);
    }
    assert.ok(layout[3].hidden, `P3, outside the window, has no label ${where}`);
    await closePage(p);
  }
});
