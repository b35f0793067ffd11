#!/usr/bin/env bash
# Instructions of one steady run of each operation, library and bare, under
# callgrind: a count that other work on the machine does not change.
# usage: bench/instruction-counts.sh BUILD_DIR   (a -DBREVANE_BUILD_BENCHMARKS=ON build)
# Prints: operation version library bare ratio
set -euo pipefail

once="$1/bench/brevane_bench_once"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$once" prepare "$work"

count() { # operation side version
  local out="$work/callgrind.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect=brevane_bench_measured "$once" run "$1" "$2" "$3" "$work" >/dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$out"
}

operations=${OPERATIONS:-"generate_rgb generate_file read_file read_pixels png_encode png_decode
  base64_encode base64_decode base64_encode_fill base64_decode_fill generate_rgb_vs_symbol"}
for operation in $operations; do
  for version in 1 8 29 40; do
    library=$(count "$operation" library "$version")
    bare=$(count "$operation" bare "$version")
    awk -v o="$operation" -v v="$version" -v l="$library" -v b="$bare" \
      'BEGIN { printf "%-22s v%-2s %14d %14d %7.4f\n", o, v, l, b, l / b }'
  done
done
