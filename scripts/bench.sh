#!/usr/bin/env bash
# Builds Quorvel and runs the benchmarks: the analysis and display passes
# (medians of 10 repetitions); one readout of the curve at a parameter
# (double precision, with both arc lengths) natively and compiled to
# WebAssembly under node, with bezier.js's length and curvature beside it;
# the analysis pass natively and compiled to WebAssembly under node; the
# web page's main-thread time per frame during a drag in headless
# Chromium, and its drag load with the cursor of Follow the curve, and with
# the curvature plot and comb, shown and hidden in headless Chromium and
# Firefox; then the drag load under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=ON -DQUORVEL_BENCH=ON \
  >/dev/null
cmake --build build
build/bench/analysis_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_color=false 2>&1 | grep -E "^Run on|^CPU|^BM_.*_median|^Benchmark"
build/bench/geometry_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_color=false 2>&1 | grep -E "^BM_.*_median"
echo "One readout, native and as WebAssembly under node, then bezier.js beside it:"
build/bench/geometry_timing
scripts/web-build.sh >/dev/null
node build-web/web/geometry_timing.js
(cd bench && npm ci --no-audit --no-fund --loglevel=error)
node bench/bezier_compare.mjs build/bench/geometry_timing
echo "The same analysis pass, native and as WebAssembly under node:"
build/bench/pass_timing
node build-web/web/pass_timing.js
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node bench/page_frames.mjs build-web/quorvel.html 20
echo "| Browser | Passes a second, cursor shown | hidden | Shown / hidden |"
echo "|---|---|---|---|"
for view in "" --curvature; do
  for browser in chromium firefox; do
    node bench/page_drag_load.mjs build-web/quorvel.html $view $browser
  done
done
build/quorvel-load build/quorvel drag-load
