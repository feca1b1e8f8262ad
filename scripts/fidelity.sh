#!/usr/bin/env bash
# Builds the unit tests and the pass dump with gcc and clang, at -O0 and
# -O2, runs the tests in each build and checks that all four, and the pass
# dump compiled to WebAssembly and run under node, print the same analysis
# bytes for 20,000 curves; and that the double-precision geometry reads
# out the same numbers in each build and in WebAssembly, within rounding.
set -euo pipefail
cd "$(dirname "$0")/.."

root=build-fidelity
reference=""
status=0
for compiler in g++ clang++; do
  for type in Debug Release; do
    dir="$root/${compiler%++}-$type"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" \
      -DQUORVEL_WERROR=ON -DQUORVEL_BENCH=OFF >/dev/null
    cmake --build "$dir" --target unit_tests pass_dump frame_dump >/dev/null
    "$dir/tests/unit_tests" --gtest_brief=1 | tail -n 1
    sum=$("$dir/tests/pass_dump" | sha256sum | cut -d' ' -f1)
    echo "fidelity: $compiler $type pass dump $sum"
    if [ -z "$reference" ]; then
      reference=$sum
    elif [ "$sum" != "$reference" ]; then
      echo "fidelity: $compiler $type differs from the first build" >&2
      status=1
    fi
  done
done
scripts/web-build.sh >/dev/null  # incremental: brings the node tools up to date
sum=$(node build-web/web/pass_dump.js | sha256sum | cut -d' ' -f1)
echo "fidelity: emscripten WebAssembly under node pass dump $sum"
if [ "$sum" != "$reference" ]; then
  echo "fidelity: the WebAssembly build differs from the first build" >&2
  status=1
fi
# The double-precision geometry: every build's readouts against the last
# native build's, within rounding (platforms' hypot may differ in its
# last bit).
frames=$(mktemp -d)
"$dir/tests/frame_dump" >"$frames/native.txt"
for other in "$root"/*/tests/frame_dump; do
  "$other" >"$frames/other.txt"
  node tests/tools/compare_frames.mjs "$frames/native.txt" "$frames/other.txt" >/dev/null ||
    { echo "fidelity: $other's geometry differs" >&2; status=1; }
done
node build-web/web/frame_dump.js >"$frames/wasm.txt"
if result=$(node tests/tools/compare_frames.mjs "$frames/native.txt" "$frames/wasm.txt"); then
  echo "fidelity: geometry, native and WebAssembly under node: $result"
else
  status=1
fi
rm -rf "$frames"
exit $status
