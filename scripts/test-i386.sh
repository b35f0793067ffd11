#!/usr/bin/env bash
# The 32-bit x86 Linux build, where long and size_t are 4 bytes: a plain
# build and an address+undefined-sanitizer build, each with its ctest (the
# slow sweeps excepted; there is no thread sanitizer for i386). Builds go to
# build/i386 and build/i386-asan.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${BREVANE_JOBS:-$(nproc)}
toolchain="$root/cmake/toolchains/i386-linux-gnu.cmake"

"$root/scripts/setup.sh" i386

step() { printf '\n=== %s\n' "$*"; }

build_and_test() { # name sanitizer
  local dir="$root/build/$1"
  step "build $1"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DBREVANE_SANITIZER="$2"
  cmake --build "$dir" -j "$jobs"
  step "ctest $1 -LE slow"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure -LE slow
}

build_and_test i386 ""
build_and_test i386-asan address,undefined
