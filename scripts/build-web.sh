#!/usr/bin/env bash
# Builds the demonstration and the examples as web pages into build/web:
# index.html is the demonstration's page, NAME.html each example's. Serve the
# folder with scripts/serve-web.sh (a page needs two headers; file:// will
# not do). With a program's source (prog.c or prog.cpp) it builds that
# program's page, build/web/prog.html; with --tests, the web tests' pages too.
# --bench builds the web bench's page too.
# Usage: scripts/build-web.sh [--tests] [--bench] [PROGRAM.c|PROGRAM.cpp]
set -euo pipefail
program=
tests=OFF
bench=OFF
for a in "$@"; do
  case "$a" in
    --tests) tests=ON ;;
    --bench) bench=ON ;;
    *.c|*.cpp) program=$(realpath -- "$a") ;;
    *) echo "build-web.sh: unknown argument '$a' (--tests, --bench, or a .c or .cpp file)" >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
bash scripts/deps.sh web
# Debian's emcc runs its JavaScript tools on Node and finds their modules
# (acorn) among Debian's.
export NODE_PATH=/usr/share/nodejs
freetype=$(bash scripts/debian-source.sh freetype include/freetype/freetype.h)
giflib=$(bash scripts/giflib-source.sh)
deps=$PWD/build/web-deps
if [ ! -f "$deps/freetype/lib/libfreetype.a" ]; then
  echo "Building FreeType for the web page into $deps/freetype"
  emcmake cmake -S "$freetype" -B "$deps/freetype-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/freetype" -DCMAKE_C_FLAGS=-pthread -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$deps/freetype-build" -j"$(nproc)" >/dev/null
  cmake --install "$deps/freetype-build" >/dev/null
fi
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DBGI_GIFLIB_SOURCE="$giflib" \
  -DCMAKE_FIND_ROOT_PATH="$deps/freetype" -DBGI_BUILD_TESTS=$tests -DBGI_BUILD_BENCH=$bench -DBGI_WEB_PROGRAM="$program" >/dev/null
examples=(shapes lines paint rose fonts palette ball plot)
targets=(zloty_podzial "${examples[@]}")
[ $tests = ON ] && targets+=(web_input_target web_no_font_target)
[ $bench = ON ] && targets+=(web_latency_target)
[ -n "$program" ] && targets+=(web_program)
cmake --build build/web-build -j"$(nproc)" --target "${targets[@]}"

rm -rf build/web && mkdir -p build/web # copies only, made again each time
# A page: the program's three files beside a copy of web/page.html.
page() { # built file without .js, page name, title
  local built=$1 name=$2
  for ending in js wasm worker.js; do cp "$built.$ending" "build/web/$name.$ending"; done
  sed -e "s|@TITLE@|$3|" -e "s|@PROGRAM@|$name|" web/page.html > "build/web/$4.html"
}
cp web/bgi-isolation.js build/web/
page build/web-build/src/zloty_podzial zloty_podzial "Golden-section search" index
for e in "${examples[@]}"; do page "build/web-build/examples/$e" "$e" "$e" "$e"; done
if [ $tests = ON ]; then
  for t in web_input_target web_no_font_target; do page "build/web-build/tests/$t" "$t" "$t" "$t"; done
fi
[ $bench = ON ] && page build/web-build/bench/web_latency_target web_latency_target latency web_latency_target
if [ -n "$program" ]; then
  name=$(basename "${program%.*}")
  page build/web-build/web_program "$name" "$name" "$name"
  echo "Built build/web/$name.html"
fi
echo "Built the pages in build/web: serve them with scripts/serve-web.sh"
