// Typed coordinates and the link's fragment.
import { test } from "node:test";
import assert from "node:assert/strict";
import { fragmentOf, linkOf, parseCoordinate, parseFragment } from "../../web/page/fields.js";

test("a coordinate is a whole number a pointer can report, with sign and spaces", () => {
  const accepted = [["0", 0], ["-12", -12], [" -12 ", -12], ["+7", 7], ["-0", 0], ["007", 7],
                    ["32767", 32767], ["-32768", -32768], ["\t300\n", 300]];
  for (const [text, value] of accepted) {
    assert.deepEqual(parseCoordinate(text), { value }, JSON.stringify(text));
  }
  const refused = ["", "  ", "1.5", "1,5", "abc", "40000", "32768", "-32769", "1e3", "0x10",
                   "1 2", "--1", "+-1", "٣", "Infinity", "NaN"];
  for (const text of refused) {
    const r = parseCoordinate(text);
    assert.ok("error" in r && /^Type a/.test(r.error), JSON.stringify(text));
  }
  assert.match(parseCoordinate("40000").error, /-32768 to 32767/);
});

test("the fragment holds the four points and reads back", () => {
  const points = [[50, 100], [200, 300], [-400, 300], [550, 32767]];
  const hash = fragmentOf(points);
  assert.equal(hash, "#50,100,200,300,-400,300,550,32767");
  assert.deepEqual(parseFragment(hash), { points });
  assert.deepEqual(parseFragment("50,100,200,300,400,300,550,100").points[3], [550, 100]);
  assert.deepEqual(parseFragment("#%2050,100,200,300,400,300,550,100").points[0], [50, 100]);
});

test("a fragment that is not eight accepted numbers is refused with its reason", () => {
  const cases = [["#", /eight numbers/], ["#1,2,3", /eight numbers/],
                 ["#1,2,3,4,5,6,7,8,9", /eight numbers/], ["#1,2,3,4,5,6,7,8.5", /"8.5"/],
                 ["#1,2,3,4,5,6,7,", /""/], ["#a,2,3,4,5,6,7,8", /"a"/],
                 ["#1,2,3,4,5,6,7,99999", /-32768 to 32767/],
                 // A malformed escape is refused as it stands, not thrown.
                 ["#50,100,200,300,400,300,550,10%", /"10%": Type a whole number/],
                 ["#50,100,200,300,400,300,550,%E0%A4%A", /"%E0%A4%A"/]];
  for (const [hash, reason] of cases) {
    const r = parseFragment(hash);
    assert.ok("error" in r, hash);
    assert.match(r.error, reason, hash);
  }
});

test("the link holds t after the points; a link without t, or with a bad one, still holds its curve", () => {
  const points = [[50, 100], [200, 300], [400, 300], [550, 100]];
  assert.equal(linkOf(points, 0.25), "#50,100,200,300,400,300,550,100&t=0.25");
  assert.deepEqual(parseFragment(linkOf(points, 0.25)), { points, t: { value: 0.25 } });
  assert.deepEqual(parseFragment("#50,100,200,300,400,300,550,100"), { points });
  assert.deepEqual(parseFragment("#50,100,200,300,400,300,550,100&x=1&t=%31"),
                   { points, t: { value: 1 } });
  for (const bad of ["t=", "t=2", "t=abc", "t=-0.5", "t=%"]) {
    const parsed = parseFragment("#50,100,200,300,400,300,550,100&" + bad);
    assert.deepEqual(parsed.points, points, bad);
    assert.ok("error" in parsed.t, bad);
  }
  assert.ok("error" in parseFragment("#50,100,200&t=0.5"));
});
