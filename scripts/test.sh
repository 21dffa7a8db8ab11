#!/usr/bin/env bash
# Builds everything and runs every test, on a virtual X server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo test
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBGI_BUILD_TESTS=ON >/dev/null
cmake --build build/test -j"$jobs"
# -a picks a free display number; the screen is 24-bit like a desktop's.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --test-dir build/test --output-on-failure -j"$jobs"
