#!/usr/bin/env bash
# The whole test suite from a fresh clone: set-up, then a plain build, an
# address+undefined-sanitizer build and a thread-sanitizer build, each with
# its ctest, a clang build with warnings as errors, the plain build's
# GoogleTest programs under valgrind, then the i386 and Windows builds with
# their tests and a short run of every fuzz target. Builds go to build/NAME.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

"$root/scripts/setup.sh" test

step() { printf '\n=== %s\n' "$*"; }

build() { # name sanitizer
  local dir="$root/build/$1"
  step "build $1"
  cmake -S "$root" -B "$dir" -G Ninja -DBREVANE_SANITIZER="$2"
  cmake --build "$dir" -j "$jobs"
}

run_ctest() { # name [ctest options...] [-- wrapper...]
  local dir="$root/build/$1"
  shift
  local options=()
  while (($# > 0)) && [[ "$1" != -- ]]; do
    options+=("$1")
    shift
  done
  if (($# > 0)); then
    shift # the "--"
  fi
  step "ctest $(basename "$dir") ${options[*]}"
  "$@" ctest --test-dir "$dir" -j "$jobs" --output-on-failure "${options[@]}"
}

# The slow sweeps run in the plain build. Under the sanitizers they would
# take most of the time budget on a 2-core machine while covering the same
# code as the other tests; BREVANE_SANITIZE_SLOW=1 runs them there too.
sanitized_options=(-LE slow)
if [[ "${BREVANE_SANITIZE_SLOW:-0}" == 1 ]]; then
  sanitized_options=()
fi

# Some kernels map memory where the thread sanitizer wants its shadow
# ("unexpected memory mapping"); without address-space randomisation the
# layout is the one it expects.
tsan_wrapper() {
  local arch
  arch=$(uname -m)
  if command -v setarch >/dev/null 2>&1 && setarch "$arch" -R true 2>/dev/null; then
    echo setarch "$arch" -R
  fi
}

build plain ""
run_ctest plain

step "benchmarks, one iteration each"
"$root/scripts/bench-smoke.sh"

build asan address,undefined
run_ctest asan "${sanitized_options[@]}"

build tsan thread
# shellcheck disable=SC2046 # the wrapper is a word list, empty when unavailable
run_ctest tsan "${sanitized_options[@]}" -- $(tsan_wrapper)

# The whole tree, benchmarks included, with clang and warnings as errors:
# built, not run again, since the gcc builds run the same tests.
step "build clang, warnings as errors"
"$root/scripts/setup.sh" fuzz bench
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/clang" -G Ninja \
  -DBREVANE_WERROR=ON -DBREVANE_BUILD_BENCHMARKS=ON
cmake --build "$root/build/clang" -j "$jobs"

# Under valgrind: the GoogleTest programs, not the ones that replace malloc
# themselves (alloc_failure), the slow sweeps, the package builds or the
# tests that assert a time budget (timed). Of the two sweeps over symbol
# sizes only the smallest and largest versions run there: each size takes
# the same paths, and the whole sweeps would take half the step on 2 cores
# (the sanitizer builds run them whole).
# Faults inside the third-party libraries are suppressed by the files in
# tests/support/*.supp.
step "valgrind memcheck plain"
valgrind_options="--error-exitcode=1 --leak-check=full --quiet"
for suppressions in "$root"/tests/support/*.supp; do
  if [[ -f "$suppressions" ]]; then
    valgrind_options+=" --suppressions=$suppressions"
  fi
done
(
  cd "$root/build/plain"
  ctest -T memcheck -j "$jobs" --output-on-failure \
    -LE 'alloc_failure|slow|package|timed' \
    -E 'EveryVersion.*/v([2-9]|[1-3][0-9])( |$)|QrBitmap.EveryLengthUpToTheLargest' \
    --overwrite MemoryCheckCommand="$(command -v valgrind)" \
    --overwrite "MemoryCheckCommandOptions=$valgrind_options"
)

"$root/scripts/test-i386.sh"    # 4-byte long and size_t
"$root/scripts/test-windows.sh" # the DLL, its tests under wine
"$root/scripts/fuzz-ci.sh" # each libFuzzer target for 60 s, about 4 minutes

step "all builds and tests passed"
