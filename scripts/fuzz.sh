#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz:  scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target runs SECONDS (default 600) under AddressSanitizer and
# UndefinedBehaviorSanitizer; all targets when none is named. BREVANE_FUZZ_JOBS
# targets run at once (default 2). Builds with clang in build/fuzz; corpora
# grow in build/fuzz/corpus/TARGET, failing inputs land in
# build/fuzz/findings/TARGET, logs in build/fuzz/logs. Exits 1 when a target
# found a fault: a crash, a broken contract, a leak, more than 2 GiB resident
# or one input taking more than the timeout.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/fuzz"
all_targets=(base64 png_decode png_file png_encode qr_pixels qr_roundtrip)

seconds=${1:-600}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=("${all_targets[@]}")
fi
jobs=${BREVANE_FUZZ_JOBS:-2}

"$root/scripts/setup.sh" fuzz
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing (scripts/setup.sh fuzz installs it)" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBREVANE_BUILD_FUZZERS=ON -DBREVANE_SANITIZER=address,undefined \
  -DBREVANE_BUILD_TESTS=OFF -DBREVANE_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" -j "${BREVANE_BUILD_JOBS:-$(nproc)}" --target brevane_fuzzers

rm -rf "$build/seeds"
"$root/tests/fuzz/make-seeds.sh" "$build/tests/fuzz/fuzz_make_seeds" "$build/seeds"

# The longest input a target is given: room for its largest seed and more.
max_len_of() { # target
  case "$1" in
    png_decode | png_file) echo 16384 ;;
    png_encode) echo 8192 ;;
    qr_pixels) echo 2048 ;;
    qr_roundtrip) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

# libpng warns on standard error for most mutated files, megabytes a second;
# the logs keep everything else.
drop_library_chatter() {
  sed -e '/^libpng \(warning\|error\): /d' -e '/^WARNING: decoder\//{N;d;}'
}

# Runs one target; its log keeps the fuzzer's output out of the console.
# libpng, zbar and libqrencode are not instrumented, so coverage sees only
# the library's own code: -keep_seed keeps every seed (each PNG layout, each
# symbol) as a starting point even where that coverage does not grow.
run_target() { # target
  local target=$1 options=()
  mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
  if [[ "$target" == png_* && "$target" != png_encode ]]; then
    options+=("-dict=$root/tests/fuzz/png.dict")
  fi
  "$build/tests/fuzz/fuzz_$target" "${options[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len="$(max_len_of "$target")" -keep_seed=1 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" \
    "$build/corpus/$target" "$build/seeds/$target" 2>&1 |
    drop_library_chatter >"$build/logs/$target.log"
}

# Prints one line per target; the log's end when the target found a fault.
report() { # target status
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$1.log" |
    grep -o '[0-9]*$' || echo "?")
  if [[ "$2" == 0 ]]; then
    echo "fuzz: $1 passed: $runs inputs in ${seconds} s"
  else
    echo "fuzz: $1 FAILED (status $2); input kept in build/fuzz/findings/$1/"
    tail -n 40 "$build/logs/$1.log"
  fi
}

failed=0
declare -A running=() # pid -> target
wait_any() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  report "${running[$pid]}" "$status"
  if [[ "$status" != 0 ]]; then
    failed=1
  fi
  unset "running[$pid]"
}

for target in "${targets[@]}"; do
  if ((${#running[@]} >= jobs)); then
    wait_any
  fi
  run_target "$target" &
  running[$!]=$target
done
while ((${#running[@]} > 0)); do
  wait_any
done
exit "$failed"
