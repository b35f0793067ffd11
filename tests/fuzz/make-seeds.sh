#!/usr/bin/env bash
# Makes the seed corpus:  make-seeds.sh SEED-PROGRAM OUT [TESTDATA]
# OUT/TARGET/ gets the seed program's inputs for each target, and the PNG
# readers also get the public test images of TESTDATA/pngsuite when that
# folder is there (default: the repository's tests/data).
set -euo pipefail

program=$1
out=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
testdata=${3:-$root/tests/data}

"$program" "$out"
if [[ -d "$testdata/pngsuite" ]]; then
  for target in png_decode png_file; do
    cp "$testdata"/pngsuite/*.png "$out/$target/"
  done
fi
