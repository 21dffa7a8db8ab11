#!/usr/bin/env bash
# The web page's tests: builds the pages (scripts/build-web.sh --tests) and
# this machine's own recordings of the same programs to compare them with,
# and runs tests/web/web_test.mjs in Debian's headless Chromium
# (scripts/web-tools.sh makes it ready).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo
bash scripts/web-tools.sh
bash scripts/build-web.sh --tests
# The Linux build's pictures and trace, for the pages to equal.
cmake -S . -B build/web-test/native -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/web-test/native --target zloty_podzial rose -j"$(nproc)" >/dev/null
ref=build/web-test/linux
rm -rf "$ref" && mkdir -p "$ref/steps"
(unset DISPLAY WAYLAND_DISPLAY
 BGI_RECORD="$ref/final.bmp" ./build/web-test/native/src/zloty_podzial </dev/null >"$ref/trace.txt"
 BGI_RECORD="$ref/steps/%02d.bmp" ./build/web-test/native/src/zloty_podzial </dev/null >/dev/null
 BGI_RECORD="$ref/rose.bmp" ./build/web-test/native/examples/rose </dev/null >/dev/null)
node tests/web/web_test.mjs build/web "$ref"
