#!/usr/bin/env bash
# Builds the demonstration and records a whole run to a file (default
# docs/demo.gif; .png or .bmp for the final picture only). A relative name
# is taken from the folder the script is called from. Runs without a
# display too; with one, the window shows as usual.
set -euo pipefail
out=$(realpath -m -- "${1:-$(dirname "$0")/../docs/demo.gif}")
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial -j"$(nproc)"
mkdir -p "$(dirname "$out")"
status=0
BGI_RECORD="$out" ./build/demo/src/zloty_podzial </dev/null || status=$?
echo
if [ "$status" -ne 0 ]; then
  echo "Not recorded: the run ended with status $status (see the message above)" >&2
  exit "$status"
fi
echo "Recorded to $out"
