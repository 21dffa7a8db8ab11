#!/usr/bin/env bash
# Builds the demonstration (Release) and runs it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial -j"$(nproc)"
exec ./build/demo/src/zloty_podzial
