#!/usr/bin/env bash
# Wall-time medians of every operation, library and bare, and their ratio.
# The repetitions of all benchmarks are interleaved at random, so that a
# change of load on a shared machine falls on both sides alike.
# usage: bench/wall-ratios.sh BUILD_DIR [REPETITIONS]
# Prints: operation version library-ns bare-ns ratio
set -euo pipefail

repetitions=${2:-9}
"$1/bench/brevane_bench" --benchmark_filter='^(generate|read|png|base64)' \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      split(name, part, "/")   # operation, side, version
      key = part[1] " " part[3]
      time[key, part[2]] = $3
      if (!(key in seen)) { seen[key] = 1; order[++n] = key }
    }
    END {
      for (i = 1; i <= n; ++i) {
        k = order[i]; split(k, f, " ")
        printf "%-22s %-3s %14.1f %14.1f %7.3f\n", f[1], f[2], time[k, "library"],
               time[k, "bare"], time[k, "library"] / time[k, "bare"]
      }
    }' | sort -k1,1 -k2.2n
