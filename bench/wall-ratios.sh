#!/usr/bin/env bash
# Wall-time ratio of every operation, library over bare, from the paired
# benchmarks: each pair runs both sides back to back and gives one ratio,
# the median of a repetition's pairs is its ratio, and the median of the
# repetitions is printed. Repetitions are interleaved at random.
# usage: bench/wall-ratios.sh BUILD_DIR [REPETITIONS]
# Prints: operation version library-ns bare-ns ratio
set -euo pipefail

repetitions=${2:-5}
"$1/bench/brevane_bench" --benchmark_filter='^paired/' \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i; next }
    $1 ~ /_median"$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      split(name, part, "/")   # paired, operation, version
      printf "%-22s %-3s %14.1f %14.1f %7.3f\n", part[2], part[3],
             $column["\"library_ns\""], $column["\"bare_ns\""], $column["\"ratio\""]
    }' | sort -k1,1 -k2.2,2n
