#!/usr/bin/env bash
# Installs the Debian packages Quorvel needs, when any is missing:
#   deps.sh run    to build and run it (with a virtual display if need be)
#   deps.sh web    to build the web page with emscripten and esbuild
#   deps.sh windows  to build the Windows program with mingw-w64 (and
#                  freeglut from Debian's source package, and its icon)
#   deps.sh release  to build all three release files and the Debian package
#   deps.sh test   all of that, and the test libraries, the second
#                  compiler, sanitizer runtimes, Wine, Chromium, Firefox, the
#                  Orca screen reader with its speech and accessibility buses,
#                  and the package checks that the tests use
# Needs root only when something must be installed.
set -euo pipefail

mode=${1:-test}
run=(cmake ninja-build g++ pkg-config freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
     xvfb libx11-dev libxtst-dev libboost-math-dev)
web=(emscripten node-acorn nodejs esbuild libboost-math-dev)
windows=(cmake ninja-build g++-mingw-w64-x86-64 dpkg-dev freeglut3-dev librsvg2-bin icoutils)
release=("${run[@]}" "${web[@]}" "${windows[@]}" git)
case "$mode" in
  run) packages=("${run[@]}") ;;
  web) packages=(cmake ninja-build "${web[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  release) packages=("${release[@]}") ;;
  test)
    packages=("${release[@]}" libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
              wine wine64 chromium firefox-esr node-typescript lintian desktop-file-utils man-db file xauth
              orca speech-dispatcher-espeak-ng at-spi2-core dbus-daemon dconf-gsettings-backend
              libglib2.0-bin xdotool)
    ;;
  *) echo "deps: unknown mode $mode (run, web, windows, release or test)" >&2; exit 2 ;;
esac
# npm comes with some builds of node; Debian's node needs Debian's npm.
if [ "$mode" = test ] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  case " ${missing[*]} " in *" $p "*) continue ;; esac  # named by two groups
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "deps: missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
echo "deps: installing ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
