#!/usr/bin/env bash
# Builds Quorvel with warnings as errors and runs every test: unit tests on
# the recording GL fake; end-to-end tests on private Xvfb servers against
# the Linux build, the installed Debian package and the Windows program
# under Wine; the release files themselves (lintian, install and removal,
# the zip's contents, reproducible bytes); the web page from the release in
# headless Chromium and Firefox; the page's script type-checked and its
# logic tested under node; the forge's workflows linted; the fidelity
# check of compilers, optimisation levels and the WebAssembly build; and
# the sanitizer and fuzzing runs. Whatever it started (X servers, browsers, Wine's server and
# services) is ended when it ends, also when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
# freeglut's Windows build and the Wine prefix are kept here between runs.
export QUORVEL_CACHE=${QUORVEL_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/quorvel}
export WINEPREFIX=$QUORVEL_CACHE/wineprefix

# Every process this run starts inherits this mark, also those that leave
# their parent (Wine's services, an X server whose test died).
export QUORVEL_TEST_RUN=$$-$RANDOM$RANDOM
deb_before=$(dpkg-query -W -f='${Status}' quorvel 2>/dev/null || true)
cleanup() {
  WINEDEBUG=-all wineserver -k >/dev/null 2>&1 || true
  local pids=() pid
  for pid in $(grep -l -a -x -F "QUORVEL_TEST_RUN=$QUORVEL_TEST_RUN" \
                 --null-data /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    [ "$pid" != $$ ] && pids+=("$pid")
  done
  [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
  if [ "$deb_before" != "install ok installed" ] && dpkg-query -W quorvel >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorvel >/dev/null 2>&1 || true
  fi
}
trap cleanup EXIT

# The release, once; its files are what the release tests check.
scripts/release.sh dist
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-release/deb/CMakeCache.txt)
# The same commit again, built in another folder into another: the same bytes.
QUORVEL_RELEASE_BUILD=build/repro-build scripts/release.sh build/repro-dist >/dev/null
for f in $(cut -d' ' -f3 dist/SHA256SUMS) SHA256SUMS; do
  cmp "dist/$f" "build/repro-dist/$f" || { echo "reproducible: $f differs" >&2; exit 1; }
done
echo "reproducible: the same bytes from a second build in another folder"
rm -rf build/repro-build

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" xvfb-run -a wineboot -i </dev/null >/dev/null 2>&1
  WINEDEBUG=-all wineserver -w
  echo "windows: made the Wine prefix $WINEPREFIX"
fi
package=$PWD/build/windows-package
rm -rf "$package" && mkdir -p "$package"
(cd "$package" && cmake -E tar xf "../../dist/quorvel-$version-windows-x86_64.zip")
echo "windows: unzipped $(ls "$package" | tr '\n' ' ')into $package"

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
(cd tests/workflows && npm ci --no-audit --no-fund --loglevel=error)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=ON \
  -DQUORVEL_TESTS=ON -DQUORVEL_BENCH=ON -DQUORVEL_RELEASE_DIR="$PWD/dist" \
  -DQUORVEL_WINE_EXE="$package/quorvel.exe" -DQUORVEL_WINE_PREFIX="$WINEPREFIX" \
  -DQUORVEL_WEB_PAGE="$PWD/dist/quorvel-$version.html" >/dev/null
cmake --build build
(cd build && ctest --output-on-failure -j2)
prefix=$(mktemp -d)
cmake --install build --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quorvel" && echo "install: $prefix/bin/quorvel"
rm -rf "$prefix"
scripts/fidelity.sh
scripts/sanitize.sh
