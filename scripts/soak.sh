#!/usr/bin/env bash
# Soak test, not part of CI:  scripts/soak.sh [TRIPS] [SECONDS]
# 1. TRIPS random round trips (default 100000): texts of 1 to 950 bytes of
#    any value, each through the pixel reader and through a PNG file, on
#    BREVANE_SOAK_THREADS threads (default: every core).
# 2. A mixed load of every operation on 16 threads for SECONDS (default 600),
#    the hostile regression files among them, resident memory sampled each
#    second.
# Prints failures, throughput and memory growth; exits 1 on any failure.
# Builds in build/soak (Release).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/soak"
trips=${1:-100000}
seconds=${2:-600}
threads=${BREVANE_SOAK_THREADS:-$(nproc)}
load_threads=16

"$root/scripts/setup.sh" build
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${BREVANE_BUILD_JOBS:-$(nproc)}" --target brevane_soak

# An image that a header declares is memory the caller allows: 16 threads
# reading a 2 GB one at once would measure the machine, not the library.
max_pixels=$((1 << 24))
declared_pixels() { # file
  local fields
  fields=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ' | sed 's/^ //')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$fields"
  echo $(((w1 << 24 | w2 << 16 | w3 << 8 | w4) * (h1 << 24 | h2 << 16 | h3 << 8 | h4)))
}
hostile=()
for file in "$root"/tests/fuzz/regressions/*.png; do
  if (($(declared_pixels "$file") <= max_pixels)); then
    hostile+=("$file")
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
commit=$(git -C "$root" rev-parse --short HEAD)
echo "soak: $(date -u '+%F %T') UTC, $(nproc) cores, commit $commit"
echo "soak: hostile files: ${hostile[*]##*/}"
# zbar prints its own internal warnings on standard error; they are counted,
# not shown.
set +e
"$build/tests/soak/brevane_soak" "$trips" "$threads" "$seconds" "$load_threads" \
  "$scratch" "${hostile[@]}" 2>"$scratch/stderr.log"
status=$?
set -e
lines=$(wc -l <"$scratch/stderr.log")
from_zbar=$(grep -c 'zbar' "$scratch/stderr.log" || true)
echo "soak: $lines lines on standard error ($from_zbar from zbar)"
exit "$status"
