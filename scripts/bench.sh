#!/usr/bin/env bash
# Builds in Release and prints the kit's and the delay's figures with their
# targets, the window ones on a virtual X server of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo test bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=ON -DBGI_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target kit_bench delay_bench -j"$(nproc)"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" ./build/bench/bench/kit_bench || status=1
./build/bench/bench/delay_bench || status=1
exit $status
