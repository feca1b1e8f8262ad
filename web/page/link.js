// ---- Following and copying the curve's link ----
// A page opened with a link sets the curve after its first display pass,
// and a changed fragment (a pasted link) sets it too: each point that
// differs dragged, P0 to P3, as one step. A link with a t sets the
// cursor's t; one without leaves t as it is. A link keeps the fragment it
// was asked with, also when it waits behind another edit.

import { currentLink, writeLink } from "./address.js";
import { setCursorT } from "./cursor.js";
import { queued } from "./edit.js";
import { fragmentOf, parseFragment } from "./fields.js";
import { controlPoints } from "./program.js";
import { DEFAULT_T, tText } from "./readout.js";
import { say } from "./status.js";
import { setCurve } from "./steps.js";

const linkField = /** @type {HTMLInputElement} */ (document.getElementById("link-field"));

// The curve a link's fragment holds: the address's now, or the one a
// change of fragment went to (set twice at once, each change has its own).
/** @param {HashChangeEvent} [change] */
export function followLink(change) {
  const hash = change ? new URL(change.newURL).hash : location.hash;
  return queued(async function () {
    if (hash === "" || hash === "#" || hash === currentLink() ||
        hash === fragmentOf(controlPoints())) {
      return;
    }
    const parsed = parseFragment(hash);
    if ("error" in parsed) {
      say(parsed.error + " The curve is unchanged.");
      return;
    }
    let note = "";
    if (parsed.t !== undefined) {
      if ("error" in parsed.t) {
        note = "The link's t is not a number from 0 to 1: t is " + tText(DEFAULT_T) + ".";
        setCursorT(DEFAULT_T);
      } else {
        setCursorT(parsed.t.value);
      }
    }
    const moved = await setCurve(parsed.points, "Set the curve from the link", note);
    if (!moved && note) {
      say(note);
    }
  });
}

export async function copyLink() {
  writeLink();
  const address = location.href;
  try {
    await navigator.clipboard.writeText(address);
    linkField.hidden = true;
    say("Copied the link to this curve.");
  } catch (e) {
    linkField.value = address;
    linkField.hidden = false;
    linkField.focus();
    linkField.select();
    say("The browser did not let the page copy: the link is selected in the field, to copy.");
  }
}

export function listenToLinks() {
  document.getElementById("copy-link").addEventListener("click", copyLink);
  window.addEventListener("hashchange", (e) => followLink(e));
}
