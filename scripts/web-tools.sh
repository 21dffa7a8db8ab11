#!/usr/bin/env bash
# Makes ready what the web pages' tests and bench drive them with: Debian's
# headless Chromium, Node.js, and puppeteer-core as tests/web/package-lock.json
# pins it, installed with npm ci under build/web-test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh web-test
command -v node >/dev/null && command -v npm >/dev/null || bash scripts/deps.sh node
mkdir -p build/web-test
if ! cmp -s tests/web/package-lock.json build/web-test/package-lock.json || [ ! -d build/web-test/node_modules ]; then
  cp tests/web/package.json tests/web/package-lock.json build/web-test/
  # npm's cache beside the packages, never in the home folder.
  (cd build/web-test && npm ci --no-audit --no-fund --loglevel=error --cache "$PWD/npm-cache")
fi
