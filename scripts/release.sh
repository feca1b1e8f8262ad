#!/usr/bin/env bash
# Makes Quorvel's release files into OUTDIR (default dist/):
#   quorvel_VERSION_amd64.deb            the Debian package
#   quorvel-VERSION-windows-x86_64.zip   the one-file Windows program
#   quorvel-VERSION.html                 the one-file web page
#   SHA256SUMS                           over the three
# Each build starts from an empty folder, and every date in them is the
# commit's, so two runs of the same commit give the same bytes.
#   release.sh [OUTDIR]
#   QUORVEL_RELEASE_BUILD   where to build (default build-release; emptied)
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-dist}
scripts/deps.sh release
src=$PWD
if [ -z "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  dirty=
else
  dirty=" (with uncommitted changes)"
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8

builds=${QUORVEL_RELEASE_BUILD:-build-release}
rm -rf "$builds" && mkdir -p "$builds"
builds=$(cd "$builds" && pwd)

# The Debian package: Debian's own compiler flags with every hardening
# feature, and no path of the source or build folders in the binary.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
CXXFLAGS="$CXXFLAGS -ffile-prefix-map=$src=. -ffile-prefix-map=$builds=."
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
CXXFLAGS=$CXXFLAGS LDFLAGS=$LDFLAGS cmake -S . -B "$builds/deb" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF \
  -DQUORVEL_RUNNERS=OFF >/dev/null
cmake --build "$builds/deb" >/dev/null
(cd "$builds/deb" && cpack -G DEB >/dev/null 2>&1) || { echo "release: cpack failed" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$builds/deb/CMakeCache.txt")

scripts/windows-build.sh "$builds/windows" >/dev/null
scripts/web-build.sh "$builds/web" >/dev/null

deb=quorvel_${version}_amd64.deb
zip=quorvel-$version-windows-x86_64.zip
page=quorvel-$version.html
mkdir -p "$out"
rm -f "$out/$deb" "$out/$zip" "$out/$page" "$out/SHA256SUMS"
cp "$builds/deb/$deb" "$builds/windows/$zip" "$out/"
cp "$builds/web/quorvel.html" "$out/$page"
(cd "$out" && sha256sum "$deb" "$zip" "$page" >SHA256SUMS)
echo "release: Quorvel $version from commit $(git rev-parse --short HEAD)$dirty into $(cd "$out" && pwd)"
(cd "$out" && cat SHA256SUMS)
