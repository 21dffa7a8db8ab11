#!/usr/bin/env bash
# The web page's tests: builds the pages (scripts/build-web.sh --tests), a
# student's program from a folder outside the tree into its own page, and
# this machine's own recordings of the same programs to compare them with,
# and runs tests/web/web_test.mjs in Debian's headless Chromium
# (scripts/web-tools.sh makes it ready).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh demo
bash scripts/web-tools.sh
bash scripts/build-web.sh --tests
# A student's programs, in a folder of their own: ring.c built here, and
# flower.c by the tests, as a second build beside it.
own=$(mktemp -d)
trap 'rm -rf "$own"' EXIT
cp tests/web_own_target.c "$own/ring.c"
cp examples/rose.c "$own/flower.c"
rm -f build/web/ring.* build/web/flower.*
bash scripts/build-web.sh "$own/ring.c"
# The Linux build's pictures and trace, for the pages to equal.
# The Release build that the Windows build takes its icons from, shared so
# that the test command compiles the kit once less.
native=build/demo
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build "$native" --target zloty_podzial lekcja rose bgi bgi_shared icon -j8 >/dev/null
# The student's program as a student builds it natively: against the kit
# installed, through pkg-config.
kit=$PWD/build/web-test/native-kit
own_built=build/web-test/own-native
mkdir -p "$own_built"
cmake --install "$native" --prefix "$kit" --component Unspecified >/dev/null
native_cc() { # output, source, flags...
  local out=$1 source=$2
  shift 2
  cc "$@" "$source" $(PKG_CONFIG_PATH=$kit/lib/pkgconfig pkg-config --cflags --libs bgi-static) -o "$own_built/$out"
}
native_cc ring "$own/ring.c"
native_cc end tests/web_end_target.c -DEND_CLOSEGRAPH
native_cc record tests/web_record_target.c
ref=build/web-test/linux
rm -rf "$ref" && mkdir -p "$ref/steps"
(unset DISPLAY WAYLAND_DISPLAY
 BGI_RECORD="$ref/final.bmp" "$native/src/zloty_podzial" </dev/null >"$ref/trace.txt"
 BGI_RECORD="$ref/steps/%02d.bmp" "$native/src/zloty_podzial" </dev/null >/dev/null
 BGI_RECORD="$ref/rose.bmp" "$native/examples/rose" </dev/null >/dev/null
 BGI_RECORD="$ref/ring.bmp" "$own_built/ring" </dev/null >/dev/null
 BGI_RECORD="$ref/end.bmp" "$own_built/end" </dev/null >/dev/null
 BGI_RECORD="$ref/record.gif" "$own_built/record" </dev/null >/dev/null
 BGI_RECORD="$ref/record.bmp" "$own_built/record" </dev/null >/dev/null
 # The lesson: one of the class's own at its step 0, and at step 3 after
 # three Spaces on standard input; the default lesson at step 0.
 lesson=("$native/lekcja/lekcja" --lang en --f 'x^2-3*x' --a 0 --b 4 --eps 0.01)
 BGI_RECORD="$ref/lesson-0.bmp" "${lesson[@]}" </dev/null
 printf '   ' | BGI_RECORD="$ref/lesson-3.bmp" "${lesson[@]}"
 BGI_RECORD="$ref/lesson-default.bmp" "$native/lekcja/lekcja" --lang en </dev/null)
node tests/web/web_test.mjs build/web "$ref" "$own"
