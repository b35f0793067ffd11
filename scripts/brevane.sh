#!/usr/bin/env bash
# Runs the brevane tool from a fresh clone: installs what building needs,
# builds the tool when needed, then runs it with the arguments given, in the
# caller's directory. Its build leaves out the tests, so it needs none of
# their packages, and has a folder of its own. Everything but the tool's own
# output goes to stderr, so that "encode -o -" writes only the PNG to
# standard output.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/tool"

"$root/scripts/setup.sh" build
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DBREVANE_BUILD_TESTS=OFF >&2
fi
cmake --build "$build" --target brevane >&2

exec "$build/tools/brevane" "$@"
