// What the browser tests share: the browser, the page opened from disk
// with its console and policy watched, the report read back as blocks, the
// canvas's pixels, and mouse drags in window pixels.
//   QUORVEL_PAGE            the one-file page
//   QUORVEL_BROWSER         chromium (over the DevTools protocol) or firefox
//                           (over WebDriver BiDi); chromium when unset
//   QUORVEL_EXPECTED_BLOCK  the native tool that prints the block the
//                           program's analysis writes for a curve
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
export { MOVING_MS, SETTLE_MS } from "../../web/page/timing.js";

const PAGE = process.env.QUORVEL_PAGE;
const EXPECTED_BLOCK = process.env.QUORVEL_EXPECTED_BLOCK;
const BROWSER = process.env.QUORVEL_BROWSER || "chromium";
export const CHROMIUM = BROWSER === "chromium";
export const DEFAULT_CURVE = [50, 100, 200, 300, 400, 300, 550, 100];
export const POINTS = [[50, 100], [200, 300], [400, 300], [550, 100]];

let browser;

// Where the browsers save the files the page offers (the tests' saves),
// one folder for the whole run, removed when the run ends: never the
// user's own downloads folder.
const DOWNLOADS = mkdtempSync(join(tmpdir(), "quorvel-saves-"));
process.on("exit", () => rmSync(DOWNLOADS, { recursive: true, force: true }));

// Starts the browser the tests drive; the test file closes it after.
// Firefox's own preferences may be given (its text scale, say). On screen,
// the browser runs in a window of the X display the test was given, where
// a screen reader and real input reach it.
export async function launchBrowser({ firefoxPrefs, onScreen = false } = {}) {
  assert.ok(PAGE && EXPECTED_BLOCK, "QUORVEL_PAGE and QUORVEL_EXPECTED_BLOCK must be set");
  assert.ok(["chromium", "firefox"].includes(BROWSER), `unknown browser ${BROWSER}`);
  const screen = onScreen ? { headless: false, defaultViewport: null } : { headless: true };
  const launched = await puppeteer.launch(CHROMIUM
    ? {
        browser: "chrome",
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        ...screen,
        downloadBehavior: { policy: "allow", downloadPath: DOWNLOADS },
        args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync",
               ...(onScreen ? ["--window-position=0,0", "--window-size=1280,1024"] : [])],
      }
    : {
        browser: "firefox",
        executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
        ...screen,
        args: onScreen ? ["--kiosk"] : [],
        extraPrefsFirefox: { "browser.download.folderList": 2, "browser.download.dir": DOWNLOADS,
                             "browser.download.useDownloadDir": true, ...firefoxPrefs },
      });
  browser ??= launched;
  return launched;
}

export async function closeBrowser() {
  await browser?.close();
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Input paced in real time, for behaviour that is itself about time (a
// drag at 60 moves a second): runs step(i) for i = 1..count, the i-th at
// `start` + i / perSecond seconds.
export async function paced(count, perSecond, step) {
  const start = Date.now();
  for (let i = 1; i <= count; ++i) {
    await step(i);
    await sleep(Math.max(0, start + (i * 1000) / perSecond - Date.now()));
  }
}

// Lets `ms` pass, for behaviour that is itself about time (a point held
// still for longer than one of the page's spells): the caller says which.
export const elapse = (ms) => sleep(ms);

// Waits, polling, until check() holds; fails after `most` ms with what.
export async function until(check, what, most = 10000) {
  const end = Date.now() + most;
  while (!(await check())) {
    assert.ok(Date.now() < end, `waited ${most} ms for ${what}`);
    await sleep(20);
  }
}

// Runs save(), which starts a download, into a new folder of the run's
// own; returns the saved file's path once the browser reports the download
// complete. The file's presence alone says nothing: Chromium reserves the
// name with an empty file before it writes the content elsewhere.
export async function savedFile(page, name, save) {
  const dir = mkdtempSync(join(DOWNLOADS, "saved-"));
  const cdp = await page.createCDPSession();
  let state = "none";
  cdp.on("Browser.downloadProgress", (e) => { state = e.state; });
  await cdp.send("Browser.setDownloadBehavior",
                 { behavior: "allow", downloadPath: dir, eventsEnabled: true });
  await save();
  await until(() => state === "completed" || state === "canceled", `${name} saved`);
  assert.equal(state, "completed", `the download of ${name}`);
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: DOWNLOADS });
  await cdp.detach();
  const path = join(dir, name);
  assert.ok(existsSync(path), `${name} in ${dir}`);
  return path;
}

// The block the desktop program's analysis writes for these points.
export function expectedBlock(points) {
  const out = execFileSync(EXPECTED_BLOCK, points.map(String), { encoding: "utf8" });
  return out.split("\n").filter((l) => l !== "").map((l) => {
    const tab = l.indexOf("\t");
    return { attribute: Number(l.slice(0, tab)), text: l.slice(tab + 1) };
  });
}

// Curves the tests open by link, window pixels with y up, as P0 x, P0 y ... P3 y.
export const CURVES = {
  arch: DEFAULT_CURVE,
  s: [100, 100, 300, 400, 300, 0, 500, 300],
  twoInflections: [50, 100, 500, 400, 100, 400, 550, 100],
  loop: [50, 100, 600, 400, 0, 400, 550, 100],
  cusp: [50, 100, 550, 400, 50, 400, 550, 100],
  line: [0, 0, 100, 50, 200, 100, 300, 150],
  // Two curvature extremes 0.004 apart in one step of the program's search.
  missed: [26, 110, 139, 317, 424, 353, 441, 357],
};

/** The link to a curve, with t when given. */
export const curveLink = (curve, t) => "#" + curve.join(",") + (t === undefined ? "" : "&t=" + t);

// The native build's double-precision readouts (tests/tools/frame_dump) of
// its curves at its parameters, by "x0,y0,...,y3 t".
const FRAME_FIELDS = ["px", "py", "d1x", "d1y", "d2x", "d2y", "speed", "tx", "ty", "nx", "ny",
                      "curvature", "radius", "cx", "cy", "arcLength", "length"];
export function nativeFrames() {
  assert.ok(process.env.QUORVEL_FRAME_DUMP, "QUORVEL_FRAME_DUMP must name the native frame dump");
  const frames = new Map();
  for (const line of execFileSync(process.env.QUORVEL_FRAME_DUMP, { encoding: "utf8" }).split("\n")) {
    const w = line.split(" ");
    if (w.length < 28) {
      continue;
    }
    const f = { cusp: w[9] === "cusp=1" };
    FRAME_FIELDS.forEach((name, k) => { f[name] = Number(w[11 + k]); });
    frames.set(w.slice(0, 8).map(Number).join(",") + " " + Number(w[8].slice(2)), f);
  }
  return frames;
}

// The files the page hands to the browser to save, kept with their names
// (captureSaves first); lastSave gives the newest as [name, text, type].
export const captureSaves = (page) => page.evaluate(() => {
  window.saved = [];
  const create = URL.createObjectURL;
  URL.createObjectURL = (blob) => { window.saved.push({ blob }); return create(blob); };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    window.saved[window.saved.length - 1].name = this.download;
    return click.call(this);
  };
});
export const lastSave = (page) => page.evaluate(async () => {
  const s = window.saved[window.saved.length - 1];
  return [s.name, await s.blob.text(), s.blob.type];
});

// The kinds of point the report names, by how a line starts, in words.
export const KINDS = [["Extreme point", "axis extreme"], ["inflection point", "inflection point"],
                      ["Curvature extreme point", "curvature extreme"]];

// The points the program's own analysis finds for a curve, in its block's
// order: lines of the same kind and printed t taken together, with how
// often the block lists each. Numbers stay as printed.
export function expectedRows(points) {
  const rows = [];
  for (const { text } of expectedBlock(points)) {
    const kind = KINDS.find(([prefix]) => text.startsWith(prefix))?.[1];
    const m = /t is ([^,]+), point is \(([^,]+),([^)]+)\)/.exec(text);
    if (!kind || !m) {
      continue;
    }
    const same = rows.find((r) => r.kind === kind && r.t === m[1]);
    if (same) {
      same.listed++;
    } else {
      rows.push({ kind, t: m[1], x: m[2], y: m[3], listed: 1 });
    }
  }
  return rows;
}

// What the analysis found, as the status says it: each kind in the order
// the rows first name it, each point's place at whole pixels, kinds not
// found last.
export function findingsText(rows) {
  const pixel = (v) => (Number.isFinite(Number(v)) ? String(Math.round(Number(v)) || 0) : v);
  const and = (a) => (a.length < 2 ? a.join("") : a.slice(0, -1).join(", ") + " and " + a.at(-1));
  const kinds = [...new Set(rows.map((r) => r.kind))];
  const found = kinds.map((k) => {
    const places = rows.filter((r) => r.kind === k).map((r) => `(${pixel(r.x)}, ${pixel(r.y)})`);
    return `${places.length} ${k}${places.length === 1 ? "" : "s"} at ${and(places)}`;
  });
  const missing = KINDS.map((k) => k[1]).filter((k) => !kinds.includes(k)).map((k) => `no ${k}`);
  return found.concat(missing).join(", ");
}

// The lines the report panel keeps, with their attributes, grouped into
// blocks: a block ends with its two empty lines, as on the console.
export async function reportBlocks(page) {
  const lines = await page.evaluate(() => Module.report.lines.map((l) => [l.a, l.t]));
  const blocks = [];
  let current = [];
  let empties = 0;
  for (const [attribute, text] of lines) {
    if (text === "") {
      if (++empties === 2) {
        blocks.push(current);
        current = [];
        empties = 0;
      }
    } else {
      empties = 0;
      current.push({ attribute, text });
    }
  }
  return blocks;
}

// The pick lines among the blocks' lines.
export const pickLines = (blocks) => blocks.flat().filter((l) => l.text.startsWith("mouse location:"));

export const withoutPick = (b) => (b.length && b[0].text.startsWith("mouse location:") ? b.slice(1) : b);

// Waits until the report has more than `count` whole blocks and the
// program is idle: no display pass asked for, and none asked for in the
// two frames after; returns all whole blocks.
export async function settle(page, count) {
  await page.waitForFunction((n) => Module.report.blockSizes.length -
                                    (Module.report.open ? 1 : 0) > n, { polling: "raf" }, count);
  await displayed(page);
  return reportBlocks(page);
}

// Waits until the display passes asked for have run and the page has had
// two frames more without asking for another.
export async function displayed(page) {
  await page.evaluate(() => new Promise((resolve) => {
    let quiet = 0;
    const check = () => {
      quiet = Module.glut.pending ? 0 : quiet + 1;
      if (quiet >= 2) {
        resolve();
      } else {
        requestAnimationFrame(check);
      }
    };
    requestAnimationFrame(check);
  }));
}

// The program's state and the page's status, read.
export const savedText = (page) => page.evaluate(() => Module.report.savedText());
export const statusText = (page) => page.$eval("#status", (e) => e.textContent);
export const controlPoints = (page) =>
  page.evaluate(() => [0, 1, 2, 3].map((i) => Module.glut.controlPoint(i)));
export const pickedPoint = (page) => page.evaluate(() => Module.glut.pickedPoint());

// Waits until the status says something that starts with `start` (a
// string) or matches it (a regular expression); returns the text.
export async function statusSays(page, start) {
  const source = start instanceof RegExp ? start.source : null;
  await page.waitForFunction((s, r) => {
    const t = document.getElementById("status").textContent;
    return r !== null ? new RegExp(r).test(t) : t.startsWith(s);
  }, {}, source === null ? start : "", source);
  return statusText(page);
}

// A key pressed with Shift and Control as asked, then two frames.
export async function pressKey(page, name, { shift = false, control = false } = {}) {
  if (control) {
    await page.keyboard.down("Control");
  }
  if (shift) {
    await page.keyboard.down("Shift");
  }
  await page.keyboard.press(name);
  if (shift) {
    await page.keyboard.up("Shift");
  }
  if (control) {
    await page.keyboard.up("Control");
  }
  await frames(page, 2);
}

// Opens the page; every console message, page error and breach of the
// page's content security policy is collected, and closePage fails the
// test on any.
export async function openPage({ width = 1400, height = 700, ratio = 1, touch = false,
                                 inBrowser = browser, hash = "" } = {}) {
  const page = await inBrowser.newPage();
  const messages = [];
  page.on("console", (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => messages.push(`pageerror: ${e.message}`));
  if (CHROMIUM) {
    // The browser's own reports (a refused request, a policy breach) too.
    const cdp = await page.createCDPSession();
    cdp.on("Log.entryAdded", ({ entry }) => {
      if (entry.level === "error" || entry.level === "warning") {
        messages.push(`${entry.level}: ${entry.text}`);
      }
    });
    await cdp.send("Log.enable");
  }
  await page.evaluateOnNewDocument(() => {
    // The canvas's pixels, read from a copy made for reading (reading the
    // canvas itself again and again makes the browser warn).
    window.canvasPixels = (x, y, w, h) => {
      const c = document.getElementById("canvas");
      const copy = document.createElement("canvas");
      copy.width = c.width;
      copy.height = c.height;
      const ctx = copy.getContext("2d", { willReadFrequently: true });
      ctx.drawImage(c, 0, 0);
      return ctx.getImageData(x, y, w, h).data;
    };
    // The canvas's backing store and its shown width in CSS pixels.
    window.backingStore = () => {
      const c = document.getElementById("canvas");
      return [c.width, c.height, c.getBoundingClientRect().width];
    };
    window.policyBreaches = [];
    document.addEventListener("securitypolicyviolation", (e) =>
      window.policyBreaches.push(`${e.effectiveDirective} ${e.blockedURI}`));
  });
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch,
                           isMobile: touch });
  await page.goto(pathToFileURL(PAGE).href + hash);
  // The WebAssembly compiles after the page has loaded: wait for the
  // program's first block.
  await page.waitForFunction(() => Module.glut && Module.report.blockSizes.length > 0 &&
                                   !Module.report.open);
  const box = await canvasBox(page);
  // Viewport position of window pixel (x, y), y from the top as GLUT counts
  // it, inside the pixel (a browser may round a position to whole pixels).
  const at = (x, y) => [box.x + (x + 0.25) * box.scale, box.y + (y + 0.25) * box.scale];
  await settle(page, 0);
  return { page, at, messages };
}

export async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / Module.glut.width };
  });
}

export async function closePage({ page, messages }) {
  const breaches = await page.evaluate(() => window.policyBreaches);
  await page.close();
  assert.deepEqual(breaches, [], "the page breached its content security policy");
  assert.deepEqual(messages, [], "the page wrote to the browser's console");
}

// Canvas pixel at drawing coordinates (y up from the lower left corner),
// at pixel ratio 1.
export async function pixel(page, x, y) {
  return page.evaluate((p) => Array.from(canvasPixels(
    p[0], document.getElementById("canvas").height - 1 - p[1], 1, 1).slice(0, 3)), [x, y]);
}

// Whether some pixel within radius r of (x, y) satisfies pred.
export async function near(page, x, y, r, pred) {
  for (let dy = -r; dy <= r; ++dy) {
    for (let dx = -r; dx <= r; ++dx) {
      if (pred(await pixel(page, x + dx, y + dy))) {
        return true;
      }
    }
  }
  return false;
}

// A mouse drag through window pixels, y from the top.
export async function mouseDrag(page, at, path, button = "left") {
  await page.mouse.move(...at(...path[0]));
  await page.mouse.down({ button });
  for (const p of path.slice(1)) {
    await page.mouse.move(...at(...p));
  }
  await page.mouse.up({ button });
}

// Runs the program's display pass n times, as GLUT would for n redraws.
export async function redraw(page, n) {
  await page.evaluate((count) => {
    for (let i = 0; i < count; ++i) {
      Module.glut.call("display");
    }
  }, n);
}

// The panel's rows as the reader sees them: text, class and colour.
export async function shownRows(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  return page.$$eval("#report-rows div", (rows) => {
    const panel = document.getElementById("report").getBoundingClientRect();
    return rows.filter((row) => {
      const r = row.getBoundingClientRect();
      return r.top >= panel.top && r.bottom <= panel.bottom;
    }).map((row) => ({ text: row.textContent, cls: row.className,
                       colour: getComputedStyle(row).color }));
  });
}


// From now on every callback the program gets but the display pass, as
// "name args...", in window.calls; callsSince takes them.
export async function recordCalls(page) {
  await page.evaluate(() => {
    window.calls = [];
    const g = Module.glut;
    const call = g.call;
    g.call = function (name, ...args) {
      if (name !== "display") {
        window.calls.push([name, ...args].join(" "));
      }
      return call.call(this, name, ...args);
    };
  });
}

export const callsSince = (page) => page.evaluate(() => window.calls.splice(0));

// Waits for n animation frames of the page.
export const frames = (page, n = 2) => page.evaluate((k) => new Promise((resolve) => {
  const step = () => (k-- > 0 ? requestAnimationFrame(step) : resolve());
  step();
}), n);

const AXE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// axe-core's WCAG 2.0, 2.1 and 2.2 A and AA rules on the page as it is.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof axe !== "undefined"))) {
    await page.evaluate(AXE);
  }
  return page.evaluate(() => axe.run(document, {
    runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a",
                                     "wcag22aa"] },
    resultTypes: ["violations"],
  }).then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`)));
}
