#!/usr/bin/env bash
# Checks Quorvel's release files as a user gets them (the test command runs
# each of these as a test):
#   check-release.sh lint DEB         lintian passes and shows no tag at all
#   check-release.sh install DEB      apt installs it; the program, manual
#                                     page and desktop entry are in place
#   check-release.sh remove           apt removes it again, leaving nothing
#   check-release.sh zip ZIP DIR      unzipped into the empty DIR: exactly the
#                                     program, read-me and licence; the program
#                                     imports only Windows system DLLs and
#                                     carries the icon at five sizes
#   check-release.sh page HTML        the page names its version and carries
#                                     the licences of what is compiled into it
#   check-release.sh sums DIR         SHA256SUMS matches the three files
# VERSION (the project's) must be set.
set -euo pipefail
fail() { echo "check-release: $*" >&2; exit 1; }
# has_notices FILE HOLDER...: FILE names every copyright holder given.
has_notices() {
  local file=$1 holder
  shift
  for holder in "$@"; do
    grep -q "$holder" "$file" || fail "$(basename "$file") lacks the notice of $holder"
  done
}
version=${VERSION:?VERSION names the version the files must carry}

case "${1:-}" in
lint)
  # Any tag shown at the most talkative levels fails, not only errors.
  status=0
  out=$(lintian --fail-on error,warning --display-level '>=pedantic' --info \
        --display-experimental "$2" 2>&1) || status=$?
  out=$(printf '%s\n' "$out" | grep -v 'running with root privileges' || true)
  [ "$status" -eq 0 ] || fail "lintian failed on $2: $out"
  [ -z "$out" ] || fail "lintian shows tags for $2:
$out"
  echo "lintian: no tags for $(basename "$2")"
  ;;
install)
  deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  [ "$(dpkg-query -W -f='${Version}' quorvel)" = "$version" ] || fail "installed version"
  [ -x /usr/bin/quorvel ] || fail "no /usr/bin/quorvel"
  [ "$(man -w quorvel)" = /usr/share/man/man1/quorvel.1.gz ] || fail "man -w quorvel"
  man -l /usr/share/man/man1/quorvel.1.gz 2>&1 >/dev/null | grep . && fail "the manual page has errors"
  out=$(desktop-file-validate /usr/share/applications/quorvel.desktop 2>&1) || true
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  for icon in scalable/apps/quorvel.svg 48x48/apps/quorvel.png; do
    [ -s "/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
  done
  file -b /usr/bin/quorvel | grep -q ', stripped' || fail "/usr/bin/quorvel is not stripped"
  echo "installed: $(dpkg-query -W quorvel)"
  ;;
remove)
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorvel >/dev/null
  [ ! -e /usr/bin/quorvel ] || fail "/usr/bin/quorvel is still there"
  echo "removed: quorvel"
  ;;
zip)
  zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2") dir=$3
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && cmake -E tar xf "$zip")
  files=$(cd "$dir" && find . -mindepth 1 | sort | tr '\n' ' ')
  [ "$files" = "./LICENSE.txt ./README.txt ./quorvel.exe " ] || fail "the zip holds: $files"
  imports=$(x86_64-w64-mingw32-objdump -p "$dir/quorvel.exe" | sed -n 's/^\tDLL Name: //p' | sort -f)
  system="ADVAPI32.dll GDI32.dll GLU32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll USER32.dll WINMM.dll"
  for dll in $imports; do
    case " $system " in *" $dll "*) ;; *) fail "quorvel.exe imports $dll" ;; esac
  done
  x86_64-w64-mingw32-objdump -h "$dir/quorvel.exe" | grep -q ' \.debug\| \.stab' &&
    fail "quorvel.exe is not stripped"
  strings -el "$dir/quorvel.exe" | grep -qx "$version" || fail "no version $version in quorvel.exe"
  wrestool -x -t 14 -o "$dir/icon.ico" "$dir/quorvel.exe"
  icon=$(icotool -l "$dir/icon.ico" 2>/dev/null |
         sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | sort -n | tr '\n' ' ')
  rm -f "$dir/icon.ico"
  [ "$icon" = "16x16 24x24 32x32 48x48 256x256 " ] || fail "quorvel.exe's icon has: ${icon:-nothing}"
  has_notices "$dir/LICENSE.txt" "The Quorvel authors" "Pawel W. Olszta" \
    "the mingw-w64 project" "Lucent Technologies"
  echo "zip: $files; imports $(echo $imports); icon $icon"
  ;;
page)
  grep -q "<h1>Quorvel $version</h1>" "$2" || fail "the page does not name version $version"
  has_notices "$2" "The Quorvel authors" "The Emscripten Authors" "Rich Felker" \
    "Sun Microsystems"
  echo "page: version $version and its licences"
  ;;
sums)
  (cd "$2" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
  [ "$(wc -l <"$2/SHA256SUMS")" -eq 3 ] || fail "SHA256SUMS does not list three files"
  echo "sums: match"
  ;;
*)
  echo "usage: check-release.sh lint|install|remove|zip|page|sums ..." >&2
  exit 2
  ;;
esac
