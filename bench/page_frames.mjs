// Main-thread time per animation frame of the web page during a steady
// drag, in headless Chromium: with a fresh page (one block in the report
// panel) and with the panel full (500 blocks), and with each report line
// also sent to the browser's console. Time is the DevTools protocol's
// TaskDuration (Performance.getMetrics) over the drag, divided by the
// frames the page drew.
//   node bench/page_frames.mjs PAGE [SECONDS]
// Uses the browser driver installed for the browser tests (tests/web).
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(root, "tests/web/package.json"));
const { default: puppeteer } = await import(pathToFileURL(require.resolve("puppeteer-core")).href);

const page = process.argv[2];
const seconds = Number(process.argv[3] || 5);
if (!page) {
  console.error("usage: node bench/page_frames.mjs PAGE [SECONDS]");
  process.exit(2);
}

const browser = await puppeteer.launch({
  browser: "chrome",
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// One steady drag of P1 at 60 motion events a second.
async function measure({ fill, echo }) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1400, height: 700 });
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => Module.report.lines.length >= 4);
  if (fill) {
    await tab.evaluate(() => {
      for (let i = 0; i < 600; ++i) {
        Module.glut.call("display");
      }
    });
  }
  await tab.evaluate((on) => { Module.report.echo = on; }, echo);
  const box = await tab.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
  const cdp = await tab.createCDPSession();
  await cdp.send("Performance.enable");
  await tab.mouse.move(box.x + 200.25, box.y + 180.25);
  await tab.mouse.down();
  await tab.evaluate(() => {
    window.frames_ = 0;
    const count = () => { ++window.frames_; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const linesBefore = await tab.evaluate(() => Module.report.saved.length);
  const before = await taskSeconds(cdp);
  const start = Date.now();
  const moves = Math.round(seconds * 60);
  for (let i = 1; i <= moves; ++i) {
    await tab.mouse.move(box.x + 200.25 + (i % 60), box.y + 180.25 - ((i >> 2) % 60));
    const next = start + (i * 1000) / 60;
    await new Promise((r) => setTimeout(r, Math.max(0, next - Date.now())));
  }
  const elapsed = (Date.now() - start) / 1000;
  const after = await taskSeconds(cdp);
  const frames = await tab.evaluate(() => window.frames_);
  const passes = (await tab.evaluate(() => Module.report.saved.length)) - linesBefore;
  await tab.mouse.up();
  const kept = await tab.evaluate(() => Module.report.blockSizes.length);
  await tab.close();
  return { frames, passes, kept, elapsed, msPerFrame: ((after - before) * 1000) / frames };
}

const cases = [
  ["fresh page", { fill: false, echo: false }],
  ["panel full (500 blocks)", { fill: true, echo: false }],
  ["panel full, lines also to the console", { fill: true, echo: true }],
];
console.log(`Steady drag, ${seconds} s at 60 motion events a second, headless Chromium ` +
            `${(await browser.version()).replace(/^.*\//, "")}:`);
console.log("| Case | Main thread per frame | Frames per second | Display passes | Blocks kept |");
console.log("|---|---|---|---|---|");
for (const [name, options] of cases) {
  const r = await measure(options);
  console.log(`| ${name} | ${r.msPerFrame.toFixed(2)} ms | ${(r.frames / r.elapsed).toFixed(1)} | ` +
              `${r.passes} | ${r.kept} |`);
}
await browser.close();
