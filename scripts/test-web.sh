#!/usr/bin/env bash
# The web page's tests: builds the pages (scripts/build-web.sh --tests) and
# this machine's own recordings of the same programs to compare them with,
# installs puppeteer-core from tests/web/package-lock.json under build/, and
# runs tests/web/web_test.mjs in Debian's headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo web web-test
command -v node >/dev/null && command -v npm >/dev/null || bash scripts/deps.sh node
bash scripts/build-web.sh --tests
# The Linux build's pictures and trace, for the pages to equal.
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial rose -j"$(nproc)" >/dev/null
ref=build/web-test/linux
rm -rf "$ref" && mkdir -p "$ref/steps"
(unset DISPLAY WAYLAND_DISPLAY
 BGI_RECORD="$ref/final.bmp" ./build/demo/src/zloty_podzial </dev/null >"$ref/trace.txt"
 BGI_RECORD="$ref/steps/%02d.bmp" ./build/demo/src/zloty_podzial </dev/null >/dev/null
 BGI_RECORD="$ref/rose.bmp" ./build/demo/examples/rose </dev/null >/dev/null)
cp tests/web/package.json tests/web/package-lock.json build/web-test/
(cd build/web-test && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/web_test.mjs build/web "$ref"
