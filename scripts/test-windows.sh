#!/usr/bin/env bash
# The Windows build: its dependencies (built once, then reused from the
# cache), the DLL, the tool and the test suite, run under wine through ctest
# (the slow sweeps excepted). The build goes to build/windows.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${BREVANE_JOBS:-$(nproc)}
build="$root/build/windows"

step() { printf '\n=== %s\n' "$*"; }

"$root/scripts/setup.sh" windows test

step "windows dependencies"
prefix=$(BREVANE_JOBS=$jobs "$root/scripts/windows-deps.sh" | tail -n 1)

# A cache configured against another prefix (older pins) keeps that
# prefix's pkg-config results: start that build afresh.
forget_other_prefix() {
  local cache="$build/CMakeCache.txt"
  if [[ -f "$cache" ]] && ! grep -qxF "BREVANE_WINDOWS_DEPS:UNINITIALIZED=$prefix" "$cache" &&
    ! grep -qxF "BREVANE_WINDOWS_DEPS:PATH=$prefix" "$cache"; then
    rm -rf "$build"
  fi
}

step "build windows"
forget_other_prefix
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/i686-w64-mingw32.cmake" \
  -DBREVANE_WINDOWS_DEPS="$prefix"
cmake --build "$build" -j "$jobs"

# The first start of a prefix sets wine up, which takes longer than test
# discovery waits; a persistent server then serves every test. Mono and
# Gecko are not wanted: console programs only.
export WINEARCH=win32 WINEPREFIX="$build/wine" WINEDEBUG=-all
start_wine() {
  step "wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # Exits 2 when this prefix's server is running already: it serves as well.
  wineserver -p || [[ $? == 2 ]]
  trap 'wineserver -k || true' EXIT
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i
}

start_wine
step "ctest windows -LE slow"
# A program that wine leaves hanging fails after 5 minutes instead of
# holding up the whole run. Now and then wine crashes a program as it exits,
# after its test has passed; a test gets two more runs before it counts as
# failed, so that only a failure that repeats fails the step.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 -LE slow \
  --repeat until-pass:3
