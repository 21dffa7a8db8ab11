#!/usr/bin/env bash
# Builds the demonstration and records a whole run to a file (default
# docs/demo.gif; .png or .bmp for the final picture only). Runs without a
# display too; with one, the window shows as usual.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/demo.gif}
bash scripts/deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial -j"$(nproc)"
mkdir -p "$(dirname "$out")"
BGI_RECORD="$out" ./build/demo/src/zloty_podzial </dev/null
echo
echo "Recorded to $out"
