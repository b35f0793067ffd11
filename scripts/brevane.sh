#!/usr/bin/env bash
# Runs the brevane tool from a fresh clone: installs what is missing, builds
# the tool when needed, then runs it with the arguments given, in the
# caller's directory. Everything but the tool's own output goes to stderr,
# so that "encode -o -" writes only the PNG to standard output.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/plain"

"$root/scripts/setup.sh"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja >&2
fi
cmake --build "$build" --target brevane >&2

exec "$build/tools/brevane" "$@"
