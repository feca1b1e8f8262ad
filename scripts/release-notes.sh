#!/usr/bin/env bash
# Prints the notes of the release being made: the newest changelog entry's
# items, as Markdown, and how to check the files.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "What changed for users:"
echo
# The first entry: its lines between the heading and its sign-off.
awk 'NR == 1 { next } /^ -- / { exit } { print }' packaging/changelog.in |
  sed -e 's/^  \* /- /' -e 's/^    /  /' -e '/^$/d'
echo
echo "The three files: the Debian package (Debian 12 and later), the Windows"
echo "program in a zip, and the page, which opens from disk in any browser."
echo "Check them with \`sha256sum -c SHA256SUMS\`."
