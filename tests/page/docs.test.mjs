// docs/web.md's table of the page's modules against web/page: each module
// listed once, with what it imports and exports.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";

const root = new URL("../../", import.meta.url);
const doc = readFileSync(new URL("docs/web.md", root), "utf8");
const folder = new URL("web/page/", root);

// The table's rows: module, concern, imports, exports.
const rows = doc.split("\n").filter((l) => /^\| `[a-z]+\.js` \|/.test(l)).map((l) => {
  const cells = l.split(" | ").map((c) => c.replace(/^\| |\s*\|$/g, ""));
  const names = (cell) => cell.startsWith("nothing") ? [] :
    [...cell.matchAll(/`([A-Za-z_]+)`/g)].map((m) => m[1]).sort();
  return { module: cells[0].replace(/`/g, ""), imports: names(cells[2]), exports: names(cells[3]) };
});

test("the module table lists exactly the page's modules, each once", () => {
  const files = readdirSync(folder).filter((f) => f.endsWith(".js")).sort();
  assert.deepEqual(rows.map((r) => r.module).sort(), files);
});

test("each module's row names what it imports and exports", () => {
  for (const r of rows) {
    const text = readFileSync(new URL(r.module, folder), "utf8");
    const imports = [...text.matchAll(/from "\.\/([a-z]+)\.js"/g)].map((m) => m[1]).sort();
    const exports = [...text.matchAll(/^export (?:async )?(?:function|const|let) ([A-Za-z_]+)/gm)]
      .map((m) => m[1]).sort();
    assert.deepEqual(r.imports, [...new Set(imports)], `${r.module}'s imports`);
    assert.deepEqual(r.exports, exports, `${r.module}'s exports`);
  }
});
