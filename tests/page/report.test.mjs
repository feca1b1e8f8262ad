// The report store: blocks closed by their two empty lines, the panel's
// kept blocks and the saved copy's cap, and the points a block lists.
import { test } from "node:test";
import assert from "node:assert/strict";

let instance = 0;
// A report of its own for each test: the module keeps one report.
async function freshReport() {
  const m = await import("../../web/page/report.js?" + ++instance);
  const heard = { added: [], dropped: [] };
  m.setReportListener((l) => heard.added.push(l), (n) => heard.dropped.push(n));
  return { ...m, heard };
}

const DEFAULT_BLOCK = [
  [8, "Extreme point-------------t is 0.500000, point is (300.00,250.00)"],
  [4, "Curvature extreme point---t is 0.500000, point is (300.00,250.00)"],
  [7, ""], [7, ""],
];

function printBlock(m, lines) {
  for (const [a, t] of lines) {
    m.report.attribute = a;
    m.print(t);
  }
}

test("a block closes on its second empty line; a pick line opens the next", async () => {
  const m = await freshReport();
  printBlock(m, DEFAULT_BLOCK);
  assert.equal(m.report.open, false);
  assert.deepEqual(m.report.blockSizes, [4]);
  printBlock(m, [[7, "mouse location:(200 300)"], [8, "Extreme point-------------t is 0.250000, point is (1.00,2.00)"], [7, ""]]);
  assert.equal(m.report.open, true, "one empty line does not close a block");
  assert.deepEqual(m.report.blockSizes, [4, 3]);
  const text = DEFAULT_BLOCK.map(([, t]) => t + "\n").join("") +
    "mouse location:(200 300)\nExtreme point-------------t is 0.250000, point is (1.00,2.00)\n\n";
  assert.equal(m.report.savedText(), text);
  assert.equal(m.report.panelText(), text);
  assert.deepEqual(m.heard.added.map((l) => l.a), [8, 4, 7, 7, 7, 8, 7]);
  assert.deepEqual(m.heard.dropped, []);
});

test("past the limit the oldest whole blocks leave the panel, not the saved text", async () => {
  const m = await freshReport();
  m.report.limit = 2;
  const pick = (i) => [[7, "mouse location:(" + i + " 1)"], ...DEFAULT_BLOCK];
  for (let i = 0; i < 4; ++i) {
    printBlock(m, pick(i));
  }
  assert.deepEqual(m.heard.dropped, [5, 5]);
  assert.deepEqual(m.report.blockSizes, [5, 5]);
  assert.equal(m.report.lines[0].t, "mouse location:(2 1)");
  assert.equal(m.report.savedText().split("mouse location").length - 1, 4);
});

test("past the saved copy's cap the oldest blocks are dropped, the newest kept", async () => {
  const m = await freshReport();
  const block = DEFAULT_BLOCK.map(([, t]) => t + "\n").join("");
  m.report.savedCap = 2 * block.length + 1;
  for (let i = 0; i < 5; ++i) {
    printBlock(m, DEFAULT_BLOCK);
  }
  assert.equal(m.report.savedDropped, 3);
  assert.equal(m.report.savedText(), block + block);
  // A single block longer than the cap is still kept whole.
  m.report.savedCap = 10;
  printBlock(m, DEFAULT_BLOCK);
  assert.equal(m.report.savedText(), block);
});

test("the points a block lists: kind and t in the report's order, pick line ignored", async () => {
  const { blockRows, marksOf } = await freshReport();
  const blockPoints = (text) => marksOf(blockRows(text));
  const text = [
    "mouse location:(200 300)",
    "Extreme point-------------t is 0.000000, point is (50.00,100.00)",
    "inflection point----------t is 0.400000, point is (50.40,56.80)",
    "inflection point-----------t is 0.500000, point is (250.00,200.00)",
    "Curvature extreme point---t is 1.000000, point is (550.00,100.00)",
    "Curvature extreme point---t is 1.000000, point is (550.00,100.00)",
    "", "",
  ].join("\n");
  assert.deepEqual(blockPoints(text), [
    { kind: "axis", t: 0 }, { kind: "inflection", t: 0.4 }, { kind: "inflection", t: 0.5 },
    { kind: "curvature", t: 1 }, { kind: "curvature", t: 1 },
  ]);
  assert.deepEqual(blockPoints("mouse location:(1 2)\n\n\n"), []);
});

test("the last block's points come from the last closed block only", async () => {
  const m = await freshReport();
  const lastBlockPoints = () => m.marksOf(m.lastRows());
  assert.deepEqual(lastBlockPoints(), []);
  printBlock(m, DEFAULT_BLOCK);
  printBlock(m, [[7, "mouse location:(1 2)"], [8, "Extreme point-------------t is 0.250000, point is (1.00,2.00)"]]);
  assert.deepEqual(lastBlockPoints(), [{ kind: "axis", t: 0.5 }, { kind: "curvature", t: 0.5 }]);
});

test("each block is read into rows once, when it is complete", async () => {
  const m = await freshReport();
  const rows = m.lastRows();
  printBlock(m, DEFAULT_BLOCK.slice(0, 3));
  assert.equal(m.lastRows(), rows, "an open block is not read");
  printBlock(m, DEFAULT_BLOCK.slice(3));
  const read = m.lastRows();
  assert.deepEqual(read.map((r) => [r.kind, r.t, r.x, r.y, r.listed]),
                   [["axis", "0.500000", "300.00", "250.00", 1],
                    ["curvature", "0.500000", "300.00", "250.00", 1]]);
  assert.equal(m.lastRows(), read, "read once: the same rows until the next block closes");
  // A cusp's block: one point listed four times is one row.
  printBlock(m, [[2, "inflection point----------t is 0.500000, point is (300.00,325.00)"],
                 ...Array(4).fill([4, "Curvature extreme point---t is 0.500000, point is (300.00,325.00)"]),
                 [7, ""], [7, ""]]);
  assert.deepEqual(m.lastRows().map((r) => [r.kind, r.listed]), [["inflection", 1], ["curvature", 4]]);
  // An empty block (a curve with nothing to find) leaves no rows.
  printBlock(m, [[7, ""], [7, ""]]);
  assert.deepEqual(m.lastRows(), []);
});
