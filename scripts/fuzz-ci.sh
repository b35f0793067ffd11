#!/usr/bin/env bash
# The CI's fuzz step: every libFuzzer target for 60 s from the seed corpus,
# two at a time (CI has 2 cores). With the clang build it takes about 4
# minutes on 2 cores. A finding fails the step; its input is kept in
# build/fuzz/findings.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
printf '\n=== %s\n' "fuzz targets, 60 s each, 2 at a time"
BREVANE_FUZZ_JOBS=2 exec "$root/scripts/fuzz.sh" 60
