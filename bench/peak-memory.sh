#!/usr/bin/env bash
# Peak heap of one run of each operation, library and bare, under massif:
# the peak of the process less the peak of a run that only loads the same
# fixture. Heap bytes asked for, without the allocator's own overhead.
# usage: bench/peak-memory.sh BUILD_DIR   (a -DBREVANE_BUILD_BENCHMARKS=ON build)
# Prints: operation version library-bytes bare-bytes
set -euo pipefail

once="$1/bench/brevane_bench_once"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$once" prepare "$work"

peak() { # operation side version
  local out="$work/massif.out"
  valgrind --tool=massif --massif-out-file="$out" \
    "$once" run "$1" "$2" "$3" "$work" >/dev/null 2>&1
  awk -F= '/^mem_heap_B=/ { if ($2 > max) max = $2 } END { print max + 0 }' "$out"
}

operations=${OPERATIONS:-"generate_rgb generate_file read_file read_pixels png_encode png_decode
  base64_encode base64_decode"}
for version in 1 8 29 40; do
  loaded=$(peak generate_rgb none "$version")
  for operation in $operations; do
    library=$(peak "$operation" library "$version")
    bare=$(peak "$operation" bare "$version")
    printf '%-20s v%-2s %12d %12d\n' "$operation" "$version" \
      $((library - loaded)) $((bare - loaded))
  done
done
