#!/usr/bin/env bash
# Wall time of the tool against the usual one-shot tools, for the README's
# speed section: 200 files decoded by one brevane call with -j on every
# core against one zbarimg call, and 1,000 texts encoded by one
# encode --batch call against 1,000 qrencode processes. Each side runs
# ROUNDS times in turns, so that a change of load on a shared machine falls
# on both alike; the medians are printed with their ratio. qrencode's own
# images are smaller (3 pixels per module, 1 bit per pixel) than the
# library's (8 pixels, RGBA), so it also runs at the tool's module size.
# Needs the Debian packages zbar-tools and qrencode, for this only.
# usage: tools/measure-speed.sh BREVANE [ROUNDS]
set -euo pipefail

tool=$(realpath "$1")
rounds=${2:-5}
cores=$(nproc)
for command in zbarimg qrencode; do
  command -v "$command" >/dev/null || { echo "needs $command (apt-get install zbar-tools qrencode)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Texts of 10 to 400 bytes, so that the symbols range over many versions.
for i in $(seq 1 1000); do
  printf 'text %d %s\n' "$i" "$(head -c $((10 + i * 7 % 390)) /dev/zero | tr '\0' x)"
done > texts.txt
mkdir images
head -n 200 texts.txt | "$tool" encode --batch - -o images
files=(images/*.png)

seconds() { # command...: wall seconds of one run
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

qrencode_each() { # qrencode options...
  mkdir -p qr
  local n=0 line
  while IFS= read -r line; do
    n=$((n + 1))
    qrencode -l H "$@" -o "qr/$n.png" "$line"
  done < texts.txt
}

for ((round = 0; round < rounds; ++round)); do
  seconds "$tool" decode -j "$cores" "${files[@]}" >> decode-brevane
  seconds zbarimg -q --raw "${files[@]}" >> decode-zbarimg
  rm -rf batch && seconds "$tool" encode -j "$cores" --batch texts.txt -o batch >> batch-all
  rm -rf batch && seconds "$tool" encode --batch texts.txt -o batch >> batch-one
  rm -rf qr && seconds qrencode_each >> encode-qrencode
  # The same module size and margin as the tool's images: 8 pixels, none.
  rm -rf qr && seconds qrencode_each -s 8 -m 0 >> encode-qrencode-8
done

report() { # label ours theirs
  local ours theirs
  ours=$(median < "$2")
  theirs=$(median < "$3")
  printf '%-48s %8.3f s %8.3f s  %6.2fx\n' "$1" "$ours" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print b / a }')"
}
echo "cores: $cores, rounds: $rounds (medians; last column: how many times faster)"
report "decode 200 files, -j $cores vs one zbarimg call" decode-brevane decode-zbarimg
report "encode --batch 1000 texts, -j $cores vs 1000 qrencode" batch-all encode-qrencode
report "encode --batch 1000 texts, -j 1 vs 1000 qrencode" batch-one encode-qrencode
report "encode --batch 1000 texts, -j $cores vs 1000 qrencode -s 8 -m 0" batch-all encode-qrencode-8
report "encode --batch 1000 texts, -j 1 vs 1000 qrencode -s 8 -m 0" batch-one encode-qrencode-8
