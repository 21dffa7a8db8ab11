#!/usr/bin/env bash
# Builds the demonstration (Release) and runs it in a window.
# --step: a slide show at the teacher's pace; each of its pauses waits for
# Space, Enter, Right or a click in the window (BGI_STEP=1).
# Usage: scripts/run-demo.sh [--step]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --step) export BGI_STEP=1 ;;
  "") ;;
  *) echo "run-demo.sh: unknown option '$1' (only --step)" >&2; exit 2 ;;
esac
bash scripts/deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial -j"$(nproc)"
exec ./build/demo/src/zloty_podzial
