// The web page's drag load with a view shown and hidden, in headless
// Chromium and Firefox: P1 dragged with 1,000 pointer moves a second for
// two seconds; display passes a second, each case run five times, shown
// and hidden taking turns. The view is the cursor of Follow the curve, or
// with --curvature the curvature plot and comb (hidden: the figure not
// rendered and the comb off).
//   node bench/page_drag_load.mjs PAGE [--curvature] [BROWSER...]
// Uses the browser driver and the browsers of the browser tests (tests/web).
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";

const page = process.argv[2];
const curvature = process.argv.includes("--curvature");
if (!page) {
  console.error("usage: node bench/page_drag_load.mjs PAGE");
  process.exit(2);
}
process.env.QUORVEL_PAGE = page;
process.env.QUORVEL_EXPECTED_BLOCK ||= "/dev/null";
const root = join(dirname(fileURLToPath(import.meta.url)), "..");

const RATE = 1000;
const SECONDS = 2;

async function dragLoad(harness, shown) {
  // Tall enough that the picture and the plot are both in view.
  const p = await harness.openPage({ height: curvature ? 1300 : 700 });
  const { page: tab, at } = p;
  if (curvature && shown) {
    await tab.click("#show-comb");
  } else if (curvature) {
    await tab.addStyleTag({ content: "#curvature { display: none; }" });
  } else if (!shown) {
    await tab.click("#show-t");
  }
  await tab.evaluate(() => scrollTo(0, 0));
  await tab.evaluate(() => {
    window.passes = 0;
    const after = Module.page.afterFrame;
    Module.page.afterFrame = () => { ++window.passes; after(); };
  });
  await tab.mouse.move(...at(200, 180));
  await tab.mouse.down();
  // The moves due are sent every few milliseconds by a timer (a busy loop
  // here would take a core from the browser).
  const start = Date.now();
  const sent = [];
  let i = 0;
  while (i < RATE * SECONDS) {
    await new Promise((r) => setTimeout(r, 4));
    const due = Math.min(RATE * SECONDS, Math.floor(((Date.now() - start) * RATE) / 1000));
    for (; i < due; ++i) {
      sent.push(tab.mouse.move(...at(200 + (i % 200), 180 + ((i >> 3) % 100))));
    }
  }
  await Promise.all(sent);
  const elapsed = (Date.now() - start) / 1000;
  const passes = await tab.evaluate(() => window.passes);
  await tab.mouse.up();
  await tab.close();
  return passes / elapsed;
}

const named = process.argv.slice(3).filter((a) => !a.startsWith("--"));
const browsers = named.length ? named : ["chromium", "firefox"];
for (const browser of browsers) {
  process.env.QUORVEL_BROWSER = browser;
  // A fresh module per browser: the harness reads the browser once.
  const harness = await import(join(root, "tests/web/harness.mjs") + "?" + browser);
  await harness.launchBrowser();
  const runs = { shown: [], hidden: [] };
  for (let k = 0; k < 5; ++k) {
    for (const shown of k % 2 ? [false, true] : [true, false]) {
      runs[shown ? "shown" : "hidden"].push(await dragLoad(harness, shown));
    }
  }
  await harness.closeBrowser();
  console.error(browser, JSON.stringify(runs));
  const median = (v) => [...v].sort((a, b) => a - b)[2];
  const shown = median(runs.shown);
  const hidden = median(runs.hidden);
  console.log(`| ${browser} | ${shown.toFixed(1)} | ${hidden.toFixed(1)} | ${(shown / hidden).toFixed(3)} |`);
}
