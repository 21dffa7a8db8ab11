#!/usr/bin/env bash
# Builds the demonstration, the lesson and the examples as web pages into
# build/web: index.html is the demonstration's page, lesson.html the
# lesson's (its query may carry a lesson: ?f=(x-2)%5E2&a=0&b=5&eps=1e-3,
# URL-encoded), NAME.html each example's, and pages.html lists every page. With programs' sources (prog.c or
# prog.cpp, from any folder) it builds each into a page of its own,
# build/web/prog.html, every file the page loads named after it too. Pages
# built before stay; a name that would replace the demonstration, an
# example or another page of this build is refused. Serve the folder with
# scripts/serve-web.sh (a page needs two headers; file:// will not do).
# --tests builds the web tests' pages too, --bench the web bench's.
# Usage: scripts/build-web.sh [--tests] [--bench] [PROGRAM.c|PROGRAM.cpp ...]
set -euo pipefail
say() { echo "build-web.sh: $*" >&2; }
sources=()
tests=OFF
bench=OFF
for a in "$@"; do
  case "$a" in
    --tests) tests=ON ;;
    --bench) bench=ON ;;
    *.c|*.cpp)
      [ -f "$a" ] || { say "no file $a"; exit 2; }
      sources+=("$(realpath -- "$a")") ;;
    *) say "unknown argument '$a' (--tests, --bench, or .c and .cpp files)"; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
examples=(shapes lines paint rose fonts palette ball plot)
test_pages=(web_input_target web_no_font_target web_end_return_target web_end_closegraph_target web_end_exit_target
            web_end_abort_target web_console_target web_cin_target web_memory_target web_memory_end_target
            web_record_target)
# The names a program's page may not take: the demonstration's, the
# examples', the tests' and the bench's pages, and the page's own files.
taken() { # name: what has it, or nothing
  case " $1 " in
    " index "|" zloty_podzial ") echo "the demonstration's page" ;;
    " lesson "|" lekcja ") echo "the lesson's page" ;;
    " pages ") echo "the list of the pages" ;;
    " bgi-isolation "|" bgi-page ") echo "the pages' own script" ;;
    " web_latency_target ") echo "the bench's page" ;;
    *) if [[ " ${examples[*]} " == *" $1 "* ]]; then echo "the example $1's page"
       elif [[ " ${test_pages[*]} " == *" $1 "* ]]; then echo "a test's page"; fi ;;
  esac
}
names=()
for s in ${sources[@]+"${sources[@]}"}; do
  base=$(basename -- "$s")
  name=${base%.*}
  if ! [[ $name =~ ^[A-Za-z][A-Za-z0-9_-]*$ ]]; then
    say "$base: a page's name is letters, digits, _ and -, starting with a letter; rename the file"
    exit 2
  fi
  if [ -n "$(taken "$name")" ]; then
    say "$base would replace $(taken "$name"), $name.html; rename the file"
    exit 2
  fi
  for n in ${names[@]+"${names[@]}"}; do
    [ "$n" = "$name" ] && { say "two programs named $name: each page is named after its source; rename one"; exit 2; }
  done
  names+=("$name")
done
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
bash scripts/deps.sh web
# Debian's emcc runs its JavaScript tools on Node and finds their modules
# (acorn) among Debian's.
export NODE_PATH=/usr/share/nodejs

# A program's own mistakes first, as the compiler gives them, before any
# line of the kit's build.
for s in ${sources[@]+"${sources[@]}"}; do
  case "$s" in
    *.c) compiler=(emcc) ;;
    *) compiler=(em++ -std=c++20) ;;
  esac
  if ! errors=$("${compiler[@]}" -fsyntax-only -pthread -fexceptions -Ikit/include "$s" 2>&1); then
    say "$(basename -- "$s") does not compile:"
    # Without emcc's own line that repeats the whole command.
    printf '%s\n' "$errors" | grep -v -E "^em(cc|\+\+): error: '" >&2
    exit 1
  fi
done

freetype=$(bash scripts/debian-source.sh freetype include/freetype/freetype.h)
giflib=$(bash scripts/giflib-source.sh)
deps=$PWD/build/web-deps
if [ ! -f "$deps/freetype/lib/libfreetype.a" ]; then
  echo "Building FreeType for the web page into $deps/freetype"
  emcmake cmake -S "$freetype" -B "$deps/freetype-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/freetype" -DCMAKE_C_FLAGS=-pthread -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$deps/freetype-build" -j"$jobs" >/dev/null
  cmake --install "$deps/freetype-build" >/dev/null
fi
mkdir -p build/web-build
programs=$(IFS=';'; echo "${sources[*]+"${sources[*]}"}")
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DBGI_GIFLIB_SOURCE="$giflib" \
  -DCMAKE_FIND_ROOT_PATH="$deps/freetype" -DBGI_BUILD_TESTS=$tests -DBGI_BUILD_BENCH=$bench \
  -DBGI_WEB_PROGRAMS="$programs" >build/web-build/configure.log 2>&1 || {
  say "configuring the build failed:"; tail -n 20 build/web-build/configure.log >&2; exit 1; }
targets=(zloty_podzial lekcja "${examples[@]}")
[ $tests = ON ] && targets+=("${test_pages[@]}")
[ $bench = ON ] && targets+=(web_latency_target)
for n in ${names[@]+"${names[@]}"}; do targets+=("web_program_$n"); done
# The build's own lines go to a log; a failure shows its errors.
log=build/web-build/build.log
if ! cmake --build build/web-build -j"$jobs" --target "${targets[@]}" >"$log" 2>&1; then
  say "the build failed:"
  grep -E 'error|undefined symbol' "$log" | grep -v -E "^em(cc|\+\+): error: '" | head -n 40 >&2 || true
  say "the build's whole output is in $log"
  exit 1
fi

# build/web is never removed, so that a server keeps serving it; each file
# is put in place whole (a copy beside it, then renamed over it), and only
# when it changed, so that a browser keeps what it has of the same build.
mkdir -p build/web
put() { # from, to
  cmp -s "$1" "$2" && return
  cp "$1" "$2.part"
  mv -f "$2.part" "$2"
}
# A page: the program's three files beside a copy of web/page.html.
html() { # program, title, page file without .html[, the query's options as a JavaScript array]
  sed -e "s|@TITLE@|$2|g" -e "s|@PROGRAM@|$1|g" -e "s|@OPTIONS@|${4:-[]}|g" web/page.html > build/web-build/page.html
  put build/web-build/page.html "build/web/$3.html"
}
page() { # built file without .js, page name, title, page file without .html[, query options]
  local built=$1 name=$2
  for ending in js wasm worker.js; do put "$built.$ending" "build/web/$name.$ending"; done
  html "$name" "$3" "$4" "${5:-}"
}
put web/bgi-isolation.js build/web/bgi-isolation.js
put web/bgi-page.js build/web/bgi-page.js
page build/web-build/src/zloty_podzial zloty_podzial "Golden-section search" index
# The lesson: its query carries a lesson to open with (lesson.html?f=...&a=...&b=...&eps=...).
page build/web-build/lekcja/lekcja lekcja "The lesson: golden-section search" lesson \
  "['f', 'a', 'b', 'eps', 'max', 'preset', 'lang']"
for e in "${examples[@]}"; do page "build/web-build/examples/$e" "$e" "$e" "$e"; done
if [ $tests = ON ]; then
  for t in "${test_pages[@]}"; do page "build/web-build/tests/$t" "$t" "$t" "$t"; done
fi
[ $bench = ON ] && page build/web-build/bench/web_latency_target web_latency_target latency web_latency_target
for n in ${names[@]+"${names[@]}"}; do
  page "build/web-build/programs/$n" "$n" "$n" "$n"
  echo "Built build/web/$n.html"
done

# The pages built before, of programs not built this time, take the page
# as it is now too: they share its script.
for f in build/web/*.worker.js; do
  n=$(basename "$f" .worker.js)
  if [ "$n" != zloty_podzial ] && [ -f "build/web/$n.html" ]; then html "$n" "$n" "$n"; fi
done

# pages.html: every page in the folder, the demonstration first.
{
  echo '<!doctype html><html lang="en"><head><meta charset="utf-8">'
  echo '<meta name="viewport" content="width=device-width, initial-scale=1">'
  echo '<title>The pages</title><style>body { background: #202020; color: #e0e0e0; font-family: sans-serif;'
  echo 'margin: 1em; font-size: 1.2em; } a { color: #9cf; } li { margin: 0.4em 0; }</style></head><body>'
  echo '<h1>The pages</h1><ul>'
  echo '<li><a href="index.html">index</a>: the golden-section search, the demonstration</li>'
  echo '<li><a href="lesson.html">lesson</a>: the lesson, step by step</li>'
  for f in build/web/*.html; do
    n=$(basename "$f" .html)
    case "$n" in index|pages|lesson) continue ;; esac
    echo "<li><a href=\"$n.html\">$n</a></li>"
  done
  echo '</ul></body></html>'
} > build/web-build/pages.html
put build/web-build/pages.html build/web/pages.html
echo "Built the pages in build/web: serve them with scripts/serve-web.sh"
