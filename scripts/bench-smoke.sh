#!/usr/bin/env bash
# Builds the benchmarks and runs each once, so that they cannot rot: one
# iteration per benchmark, no timing asserted. The one-run driver's check
# fails when a bare baseline stops making the same bytes as the library.
# Build goes to build/bench.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir="$root/build/bench"

"$root/scripts/setup.sh" bench

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBREVANE_BUILD_BENCHMARKS=ON -DBREVANE_BUILD_TESTS=OFF -DBREVANE_BUILD_TOOLS=OFF
cmake --build "$dir" -j "$(nproc)" --target brevane_bench brevane_bench_once
"$dir/bench/brevane_bench_once" check
"$dir/bench/brevane_bench" --benchmark_min_time=0
