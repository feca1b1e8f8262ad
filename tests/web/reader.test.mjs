// The page in a screen reader's hands: Orca at its default settings, in
// the desktop scripts/with-reader.sh makes (its own X display, session bus
// and accessibility bus), with the browser in a window of that display and
// real X key and mouse events from xdotool. Every check is on what Orca
// says, read from the speech log its customization file writes, and on the
// accessibility events it had to drop.
//   QUORVEL_SPEECH_LOG  Orca's speech: "<seconds> SPEECH OUTPUT: '<text>' ..."
//                       (and beside it, .drops: "<seconds> dropped <n>")
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";
import { CHROMIUM, MOVING_MS, SETTLE_MS, closeBrowser, elapse, expectedRows, findingsText, launchBrowser,
         paced, until } from "./harness.mjs";

const LOG = process.env.QUORVEL_SPEECH_LOG;
const BROWSER_NAME = CHROMIUM ? "Chromium" : "Firefox";

const xdotool = (...args) => execFileSync("xdotool", args.map(String));
// Keys as a user types them: one X key event after another.
const keys = (...names) => xdotool("key", "--delay", 60, ...names);

/** @returns {{ at: number, text: string, echo: boolean }[]} every utterance so far */
function spoken() {
  return readFileSync(LOG, "utf8").split("\n").flatMap((line) => {
    const m = /^(\d+\.\d+) SPEECH OUTPUT: '(.*)'( \{.*\})?$/.exec(line);
    // Orca's echo of a key typed ("tab ", "left shift ") is logged with
    // its voice and ends in a space.
    return m ? [{ at: Number(m[1]) * 1000, text: m[2], echo: Boolean(m[3]) && m[2].endsWith(" ") }]
      : [];
  });
}

// What Orca said from time `from` on, without its echo of the keys typed.
const saidSince = (from) => spoken().filter((u) => u.at >= from && !u.echo);

/** Events Orca dropped between two times, by its own count. */
function droppedBetween(from, to) {
  const file = LOG + ".drops";
  if (!existsSync(file)) {
    return 0;
  }
  return readFileSync(file, "utf8").split("\n").reduce((sum, line) => {
    const m = /^(\d+\.\d+) dropped (\d+)$/.exec(line);
    const at = m ? Number(m[1]) * 1000 : NaN;
    return at >= from && at <= to ? sum + Number(m[2]) : sum;
  }, 0);
}

// Waits until Orca has said nothing for `quiet` ms (at most `most` ms):
// speech has no end event to wait for.
async function untilQuiet(quiet = 1500, most = 30000) {
  const start = Date.now();
  let count = -1;
  let since = Date.now();
  await until(() => {
    const n = spoken().length;
    if (n !== count) {
      count = n;
      since = Date.now();
      return false;
    }
    return Date.now() - since >= quiet || Date.now() - start >= most;
  }, "Orca to be quiet", most + 1000);
}

// A status that tells what the analysis found.
const FINDINGS = /: (\d+|no) (axis extreme|inflection point|curvature extreme)/;

const ROLE_WORDS = new RegExp("^(embedded|status ?bar|panel|section|region|image|slider|" +
  "horizontal slider|application|canvas|group|landmark|unknown|push button|entry)$", "i");

const texts = (utterances) => utterances.map((u) => u.text);

// For the closing record of a run: what Orca said at each step.
function tell(step, utterances) {
  console.log(`${BROWSER_NAME}: ${step}: ${texts(utterances).map((t) => `"${t}"`).join(" / ") ||
    "(nothing)"}`);
}

function noRepeats(utterances) {
  for (let i = 1; i < utterances.length; ++i) {
    assert.notEqual(utterances[i].text, utterances[i - 1].text,
                    `said twice in a row: ${utterances[i].text}`);
  }
}

let browser;
let page;
let offset;  // screen position minus the page's client position

// Clicks at a page (client) position with the real mouse.
function clickAt(x, y) {
  xdotool("mousemove", Math.round(x + offset[0]), Math.round(y + offset[1]), "click", 1);
}

// Puts the keyboard's starting point on the page's heading, as a reader's
// user who has just arrived has it.
async function focusHeading() {
  const [x, y] = await page.$eval("h1", (h) => {
    scrollTo({ top: 0, behavior: "instant" });  // a reload keeps the page's scroll
    const r = h.getBoundingClientRect();
    return [r.left + 3, r.top + r.height / 2];
  });
  clickAt(x, y);
  await untilQuiet(800);
}

// Loads the page afresh, at its own address or with a curve in the link,
// and waits for the program's first block. Every test starts so, and so
// passes alone and in any order.
async function openQuorvel(hash = "") {
  // Once in a while (seen once in a CI run, in Firefox) Orca says nothing
  // at all of a load: then the page is loaded once more, as a user would,
  // and what Orca said of the first load is printed.
  try {
    await loadQuorvel(hash);
  } catch (error) {
    console.log(`${BROWSER_NAME}: ${error.message}; loading the page again`);
    await loadQuorvel(hash);
  }
  await focusHeading();
}

async function loadQuorvel(hash) {
  await page.goto("about:blank");
  const from = Date.now();
  await page.goto(pathToFileURL(process.env.QUORVEL_PAGE).href + hash);
  await page.waitForFunction(() => Module.glut && Module.report.blockSizes.length > 0 &&
                                   !Module.report.open);
  // Where the page's client area is on the screen: the real pointer at a
  // known screen position, seen by the page.
  await page.evaluate(() => {
    window.seenPointer = null;
    addEventListener("mousemove", (e) => { window.seenPointer = [e.clientX, e.clientY]; });
  });
  xdotool("mousemove", 400, 400);
  xdotool("mousemove", 401, 401);
  await page.waitForFunction(() => window.seenPointer !== null);
  const seen = await page.evaluate(() => window.seenPointer);
  offset = [401 - seen[0], 401 - seen[1]];
  // Every status the page sets, with when, to match against the speech.
  await page.evaluate(() => {
    window.statuses = [];
    const status = document.getElementById("status");
    new MutationObserver(() => window.statuses.push([Date.now(), status.textContent]))
      .observe(status, { childList: true, characterData: true, subtree: true });
  });
  // Orca has taken the load in (it says "Finished loading", or, from focus
  // mode, starts reading the page or says its status); the keyboard's
  // starting point goes to the heading, which ends its reading of the page.
  await until(() => spoken().some((u) => u.at >= from &&
    !/^(Loading\.  Please wait\.|Browse mode|Focus mode)$/.test(u.text)),
    `Orca to take the load in (it said: ${texts(saidSince(from)).join(" / ") || "nothing"})`);
}

// P1 taken hold of from its point control, reached with Tab from the
// heading (where a fresh page has the keyboard), as a reader's user does it.
async function holdP1() {
  keys("Tab", "Tab", "Tab");
  await untilQuiet(1000);
  keys("Return");
  await untilQuiet(1000);
}

const RUN_OF_ARROWS = ["Right", "Right", "Right", "Right", "Right", "shift+Up", "shift+Up", "shift+Up"];

// Chromium, about 2 s after the first page it shows has loaded, puts the
// tab's memory usage into the tab's accessible name and fires the
// document's busy state again: Orca takes that for a second load, says
// "Finished loading" and reads the page from the top, in the middle of
// whatever test came first. It happens once in a browser's life, so the
// page is loaded once before the tests, until Orca has told that second
// load (a "Finished loading" a second or more after the first).
async function passChromiumsSecondLoad() {
  const from = Date.now();
  await page.goto(pathToFileURL(process.env.QUORVEL_PAGE).href);
  const loads = () => saidSince(from).filter((u) => u.text.startsWith("Finished loading"));
  try {
    await until(() => loads().some((u, _, all) => u.at - all[0].at >= 1000),
                "Chromium's second load", 15000);
    await untilQuiet(800);
  } catch (error) {
    console.log(`${BROWSER_NAME}: ${error.message}: it said ${texts(loads()).length} times ` +
                "that the page finished loading");
  }
}

before(async () => {
  assert.ok(LOG && process.env.DISPLAY, "run under scripts/with-reader.sh");
  browser = await launchBrowser({ onScreen: true });
  page = (await browser.pages())[0] ?? await browser.newPage();
  if (CHROMIUM) {
    await passChromiumsSecondLoad();
  }
});

after(async () => {
  await closeBrowser();
});

test("read all on a fresh load: the page's text, no raw report line, no bare role word",
     async () => {
  await openQuorvel();
  const from = Date.now();
  keys("ctrl+Home");  // Orca's "top of the page"
  keys("KP_Add");     // and its "read all", in its desktop layout
  await untilQuiet(2000, 60000);
  keys("Escape");
  await untilQuiet(800);
  const said = saidSince(from);
  tell("read all", said);
  assert.ok(said.length >= 5, "read all said almost nothing");
  assert.ok(said.some((u) => u.text.includes("Move a point")), "the point controls were not read");
  assert.ok(said.some((u) => u.text.startsWith("No point held")), "the status was not read");
  assert.ok(said.some((u) => u.text.startsWith("Drag a blue control point")),
            "the instructions were not read");
  // Orca reads a name and then its role as two utterances: a role word
  // must follow a name, never a landmark's edge or another role word.
  const role = (text) => ROLE_WORDS.test(text.trim().replace(/\.$/, ""));
  said.forEach(({ text }, i) => {
    assert.doesNotMatch(text, /point is \(|t is -?[0-9]|-{5}/, "a raw report line was read");
    if (role(text)) {
      const before = i > 0 ? said[i - 1].text : "";
      // Nothing on the page is a status bar or an embedded object with a name.
      assert.ok(before !== "" && !role(before) && !/^leaving|content\.?$/.test(before) &&
                !/^(status ?bar|embedded)$/i.test(text.trim()),
                `"${text}" was said without a name (after "${before}")`);
    }
  });
});

test("the report's lines are read once the reader moves into it", async () => {
  await openQuorvel();
  await page.focus("#save-results");
  await untilQuiet(800);
  const from = Date.now();
  keys("Tab");  // to "What the marks mean"
  await untilQuiet(1000);
  keys("Tab");  // to the report
  await untilQuiet(1000);
  keys("Down", "Down");
  await untilQuiet(1000);
  const said = saidSince(from);
  tell("Tab to the report, Down, Down", said);
  assert.ok(said.some((u) => /\bReport\b/.test(u.text)), "the report was not named");
  assert.ok(said.some((u) => /t is [0-9.]+, point is \(/.test(u.text)),
            "no report line was read");
});

test("Tab reaches the point controls, whose keys reach the page with no reader command", async () => {
  await openQuorvel();
  let from = Date.now();
  keys("Tab");
  await untilQuiet(1000);
  keys("Tab");
  await untilQuiet(1000);
  let said = saidSince(from);
  tell("Tab, Tab", said);
  assert.ok(said.some((u) => /^P0\b.*slider.*\(50, 100\)/.test(u.text)),
            "P0's control, its role and position were not said");
  from = Date.now();
  keys("Tab");
  await untilQuiet(1000);
  tell("Tab", saidSince(from));
  from = Date.now();
  keys("Return");
  await untilQuiet(1000);
  said = saidSince(from);
  tell("Enter (take hold of P1)", said);
  assert.deepEqual(texts(said), ["P1 held at (200, 300)"]);
});

test("Tab to the slider, Page Down: the next listed point's kinds are said", async () => {
  await openQuorvel("#100,100,300,400,300,0,500,300&t=0");
  await page.focus("#copy-link");
  await untilQuiet(800);
  let from = Date.now();
  keys("Tab");
  await untilQuiet(1000);
  let said = saidSince(from);
  tell("Tab to the slider", said);
  assert.ok(said.some((u) => /Parameter t/.test(u.text)), "the slider was not named");
  from = Date.now();
  keys("Next");  // Page Down
  await untilQuiet(1000);
  said = saidSince(from);
  tell("Page Down", said);
  const text = await page.$eval("#t", (e) => e.getAttribute("aria-valuetext"));
  const kinds = text.slice(0, text.indexOf(", t "));
  assert.match(kinds, /^(axis extreme|inflection point|curvature extreme)/, text);
  assert.ok(said.some((u) => u.text.includes(kinds + ", t ")), `"${kinds}" was not said`);
});

test("a quick run of arrows is told once, where it settled, with what was found where", async () => {
  await openQuorvel();
  await holdP1();
  const from = Date.now();
  keys(...RUN_OF_ARROWS);
  const typed = Date.now();
  await untilQuiet(1500);
  const said = saidSince(from);
  tell("five Right and three Shift+Up", said);
  const found = findingsText(expectedRows([50, 100, 205, 330, 400, 300, 550, 100]));
  const statuses = said.filter((u) => u.text.startsWith("P1"));
  assert.deepEqual(texts(statuses), [`P1 at (205, 330): ${found}`]);
  // Nothing stale: no step on the way is told, as a status or as the
  // control's value.
  for (const u of said) {
    assert.ok(u.text.includes("(205, 330)"), `said on the way: ${u.text}`);
  }
  assert.ok(statuses[0].at >= typed - 100, "a status was said before the run of moves ended");
  noRepeats(said);
});

test("letting go is said, also when nothing else changed", async () => {
  await openQuorvel();
  await holdP1();
  keys(...RUN_OF_ARROWS);
  await untilQuiet(1500);
  const from = Date.now();
  keys("Escape");
  await untilQuiet(1000);
  const said = saidSince(from);
  tell("Escape (let go)", said);
  assert.deepEqual(texts(said.filter((u) => u.text.startsWith("P1"))), ["P1 let go at (205, 330)"]);
  noRepeats(said);
});

test("the sound's sentence names the beeps in the order they sound, without hertz", async () => {
  await openQuorvel("#50,100,205,330,400,300,550,100");
  keys("Tab", "Tab");  // P0's control, which hands h to the page
  await untilQuiet(1000);
  const from = Date.now();
  keys("h");
  await untilQuiet(1000);
  const said = saidSince(from);
  tell("h", said);
  const beeps = expectedRows([50, 100, 205, 330, 400, 300, 550, 100])
    .sort((a, b) => Number(a.t) - Number(b.t)).map((r) => `${r.kind} at ${Math.round(r.t * 100)} %`);
  const sentence = said.find((u) => u.text.startsWith("Playing the curve"));
  assert.ok(sentence, "the sound was not announced");
  assert.ok(sentence.text.includes(beeps.join(", ")), `${sentence.text}\nwants ${beeps.join(", ")}`);
  assert.doesNotMatch(sentence.text, /Hz|[0-9]\.[0-9]{6}/);
});

test("a 2.5 s mouse drag at 60 moves a second: every status is said, none dropped, the last at once",
     async () => {
  await openQuorvel();
  // Where the picture is now: the page back at its top (Orca's reading of
  // a long page can leave it scrolled), the picture measured there.
  const box = await page.$eval("#canvas", (c) => {
    scrollTo({ top: 0, behavior: "instant" });
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / c.width, height: c.height };
  });
  // Window pixels (y up) to the screen.
  const screen = (x, y) => [Math.round(box.x + (x + 0.5) * box.scale + offset[0]),
                            Math.round(box.y + (box.height - y - 0.5) * box.scale + offset[1])];
  await page.evaluate(() => { window.statuses.length = 0; window.seenPointer = null; });
  xdotool("mousemove", ...screen(400, 300));
  await page.waitForFunction(() => window.seenPointer !== null);
  const from = Date.now();
  xdotool("mousedown", 1);
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("P2 held"));
  // Held still longer than the status's spell between long-move statuses:
  // the moves still start quiet.
  await elapse(MOVING_MS + 200);
  // 2.5 s of moves: the page's once-a-second statuses come at about 1 s
  // and 2 s, well before the release. (A status set just before the
  // release's is told twice by Orca in Firefox, which reads an atomic live
  // region's text as it is when it presents each change it queued, so the
  // release's sentence twice; a drag of exactly 2 s made that a coin toss.)
  const MOVES = 150;
  const start = Date.now();
  // From (400, 300) to (460, 240) and on round a loop, one move every
  // 1/60 s by the clock.
  await paced(MOVES, 60, (i) => {
    const a = (i / MOVES) * 2 * Math.PI;
    const x = i === MOVES ? 460 : Math.round(430 + 30 * Math.cos(a) + 30 * (i / MOVES));
    const y = i === MOVES ? 240 : Math.round(270 + 30 * Math.sin(a) - 30 * (i / MOVES));
    xdotool("mousemove", ...screen(x, y));
  });
  xdotool("mouseup", 1);
  const released = Date.now();
  await untilQuiet(2000);
  const said = saidSince(from);
  const dropped = droppedBetween(from, released + 1000);
  const statuses = said.filter((u) => u.text.startsWith("P2"));
  const lastAfter = statuses.length ? Math.round(statuses.at(-1).at - released) : NaN;
  tell(`mouse drag of P2, ${MOVES} moves in ${released - start} ms, ${dropped} events ` +
       `dropped, the last status ${lastAfter} ms after the release`, said);
  assert.equal(dropped, 0, "Orca dropped accessibility events during the drag");
  assert.equal(statuses[0]?.text, "P2 held at (400, 300)");
  // The point is where the pointer let go of it, within the screen's rounding.
  const p2 = await page.evaluate(() => Module.glut.controlPoint(2));
  assert.ok(Math.abs(p2[0] - 460) <= 2 && Math.abs(p2[1] - 240) <= 2, `P2 is at ${p2}`);
  const last = statuses.at(-1);
  assert.ok(last.text.startsWith(`P2 let go at (${p2[0]}, ${p2[1]})`), last.text);
  assert.ok(last.at - released <= 1000, `the last status came ${last.at - released} ms after release`);
  const during = statuses.slice(1, -1);
  for (const [i, u] of during.entries()) {
    assert.match(u.text, /^P2 at \(/);
    assert.ok(u.at - start >= 900, `a status ${u.at - start} ms into the moves`);
    assert.ok(i === 0 || u.at - during[i - 1].at >= 900, "two statuses within a second");
  }
  noRepeats(said);
  // Every status the page set during the drag reached the speech, but
  // one the next replaced within 300 ms, which a reader may cut short:
  // then the next carries findings too (the same, or newer ones where the
  // point has moved on), and is said.
  const set = await page.evaluate(() => window.statuses);
  set.forEach(([time, text], i) => {
    if (i === set.length - 1 || set[i + 1][0] - time >= SETTLE_MS) {
      assert.ok(said.some((u) => u.text === text), `the status "${text}" was never said`);
    } else {
      assert.match(set[i + 1][1], FINDINGS, `"${text}" cut short by "${set[i + 1][1]}"`);
    }
  });
});
