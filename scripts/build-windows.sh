#!/usr/bin/env bash
# Cross-builds the demonstration and the kit for 64-bit Windows with
# MinGW-w64, linked statically, into build/windows; the demonstration is
# build/windows/src/zloty_podzial.exe. It also leaves the kit for MinGW users
# in build/windows/bgi-sdk (include/, lib/libbgi.a and the CMake package
# bgi, with the demonstration in bin/). With --tests it builds the kit's
# tests too and runs them under Wine, in the prefix the plain suite's Wine
# tests and run-demo.sh --windows use too (build/wineprefix), made once;
# --no-run leaves them built only.
# Usage: scripts/build-windows.sh [--tests [--no-run]]
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
run_tests=yes
for option in "$@"; do
  case "$option" in
    --tests) tests=ON ;;
    --no-run) run_tests=no ;;
    *) echo "build-windows.sh: unknown option '$option' (--tests, --no-run)" >&2; exit 2 ;;
  esac
done
bash scripts/deps.sh windows demo
giflib=$(bash scripts/giflib-source.sh)
# The demonstration's icon is drawn by the kit at build time, which a cross
# build cannot run: this machine's build of it draws it.
cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/demo --target zloty_podzial lekcja -j"$(nproc)" >/dev/null
# With the tests, warnings fail the build too.
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBGI_GIFLIB_SOURCE="$giflib" -DBGI_DEMO_ICON="$PWD/build/demo/src/zloty-podzial.bmp" \
  -DBGI_LEKCJA_ICON="$PWD/build/demo/lekcja/lekcja.bmp" -DBGI_BUILD_TESTS=$tests -DCMAKE_COMPILE_WARNING_AS_ERROR=$tests >/dev/null
cmake --build build/windows -j"$(nproc)"
rm -rf build/windows/bgi-sdk
cmake --install build/windows --prefix build/windows/bgi-sdk >/dev/null
echo "Built build/windows/src/zloty_podzial.exe and the kit in build/windows/bgi-sdk"
if [ $tests = ON ] && [ $run_tests = yes ]; then
  source scripts/wine-env.sh build/wineprefix
  # Wine's services start with the first program of a prefix and inherit
  # its output, which CTest then waits on until the last test has ended:
  # they are started here, on a server that stays for the whole run.
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  status=0
  ctest --test-dir build/windows --output-on-failure -j"$(nproc)" || status=$?
  wineserver -k || true
  exit $status
fi
