#!/usr/bin/env bash
# Builds the demonstration (Release) and runs it in a window.
# --step: a slide show at the teacher's pace; each of its pauses waits for
# Space, Enter, Right or a click in the window (BGI_STEP=1).
# --windows: the Windows program instead, cross-built and run under Wine,
# in a prefix of its own prepared once under build/ and without Wine's
# chatter.
# Usage: scripts/run-demo.sh [--step] [--windows]
set -euo pipefail
cd "$(dirname "$0")/.."
windows=no
for option in "$@"; do
  case "$option" in
    --step) export BGI_STEP=1 ;;
    --windows) windows=yes ;;
    *) echo "run-demo.sh: unknown option '$option' (only --step and --windows)" >&2; exit 2 ;;
  esac
done
if [ $windows = yes ]; then
  bash scripts/build-windows.sh
  source scripts/wine-env.sh build/windows/wineprefix
  exec wine build/windows/src/zloty_podzial.exe
fi
bash scripts/deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial -j"$(nproc)"
exec ./build/demo/src/zloty_podzial
