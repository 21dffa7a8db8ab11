#!/usr/bin/env bash
# Builds the demonstration and records a whole run to a file (default
# docs/demo.gif; .png or .bmp for the final picture only). With --steps DIR:
# a slide per step instead, DIR/01.png to 12.png for the pauses and 13.png
# for the final picture (BGI_RECORD_ZOOM=N enlarges them N times). A
# relative name is taken from the folder the script is called from. Runs
# without a display too; with one, the window shows as usual.
set -euo pipefail
if [ "${1:-}" = "--steps" ]; then
  [ -n "${2:-}" ] || { echo "usage: record-demo.sh --steps DIR" >&2; exit 2; }
  steps=$(realpath -m -- "$2")
  out="${steps//%/%%}/%02d.png" # a percent sign of the folder's own stays one
else
  steps=
  out=$(realpath -m -- "${1:-$(dirname "$0")/../docs/demo.gif}")
fi
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial -j"$(nproc)"
mkdir -p "${steps:-$(dirname "$out")}"
status=0
BGI_RECORD="$out" ./build/demo/src/zloty_podzial </dev/null || status=$?
echo
if [ "$status" -ne 0 ]; then
  echo "Not recorded: the run ended with status $status (see the message above)" >&2
  exit "$status"
fi
if [ -n "$steps" ]; then
  echo "Recorded $(find "$steps" -maxdepth 1 -name '[0-9][0-9].png' | wc -l) pictures to $steps"
else
  echo "Recorded to $out"
fi
