#!/usr/bin/env bash
# Cross-builds the demonstration and the kit for 64-bit Windows with
# MinGW-w64, linked statically, into build/windows; the demonstration is
# build/windows/src/zloty_podzial.exe. It also leaves the kit for MinGW users
# in build/windows/bgi-sdk (include/, lib/libbgi.a and the CMake package
# bgi, with the demonstration and the lesson in bin/). With --sdk it packs
# that kit for a student, with the examples' sources, README.txt and
# build.bat (scripts/sdk), into build/windows/bgi-sdk-windows-x86_64.zip and
# prints its SHA-256. With --tests it builds the kit's tests too and runs
# them under Wine, in the prefix the plain suite's Wine tests and
# run-demo.sh --windows use too (build/wineprefix), made once; --no-run
# leaves them built only.
# Usage: scripts/build-windows.sh [--sdk] [--tests [--no-run]]
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
run_tests=yes
sdk=no
for option in "$@"; do
  case "$option" in
    --tests) tests=ON ;;
    --no-run) run_tests=no ;;
    --sdk) sdk=yes ;;
    *) echo "build-windows.sh: unknown option '$option' (--sdk, --tests, --no-run)" >&2; exit 2 ;;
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
if [ $sdk = yes ]; then
  # The archive's folder, bgi-sdk, as a student unzips it: text files with
  # Windows line ends (cmd misreads a batch file without them), every file
  # dated at the last commit and in a fixed order, so that the same tree
  # packs the same bytes.
  stage=build/windows/sdk-archive
  archive=build/windows/bgi-sdk-windows-x86_64.zip
  rm -rf "$stage" "$archive"
  mkdir -p "$stage"
  cp -r build/windows/bgi-sdk "$stage/bgi-sdk"
  mkdir -p "$stage/bgi-sdk/examples"
  cp examples/*.c examples/*.cpp "$stage/bgi-sdk/examples/"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
  crlf() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }
  sed "s/@VERSION@/$version/" scripts/sdk/README.txt > "$stage/README.txt"
  crlf "$stage/README.txt" "$stage/bgi-sdk/README.txt"
  crlf scripts/sdk/build.bat "$stage/bgi-sdk/build.bat"
  crlf scripts/sdk/examples/CMakeLists.txt "$stage/bgi-sdk/examples/CMakeLists.txt"
  for file in "$stage"/bgi-sdk/examples/*.c "$stage"/bgi-sdk/examples/*.cpp; do crlf "$file" "$file.crlf" && mv "$file.crlf" "$file"; done
  rm "$stage/README.txt"
  for needed in bin/zloty_podzial.exe bin/lekcja.exe include/graphics.h lib/libbgi.a lib/pkgconfig/bgi.pc \
                lib/cmake/bgi/bgiConfig.cmake; do
    [ -f "$stage/bgi-sdk/$needed" ] || { echo "build-windows.sh: the kit has no $needed" >&2; exit 1; }
  done
  stamp="$(TZ=UTC git log -1 --date=format-local:"%Y-%m-%d %H:%M:%S" --format=%cd 2>/dev/null || date -u "+%Y-%m-%d %H:%M:%S") UTC"
  (cd "$stage" && find bgi-sdk -type f | LC_ALL=C sort > files.txt &&
   cmake -E tar cf "../$(basename "$archive")" --format=zip --mtime="$stamp" --files-from=files.txt)
  rm -rf "$stage"
  echo "Packed the kit for students into $archive:"
  sha256sum "$archive"
fi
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
