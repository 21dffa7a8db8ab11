#!/usr/bin/env bash
# Builds everything and runs every test, each suite on a virtual X server
# of its own, and says at the end which suites failed (a failing suite does
# not stop the others):
#   plain    the plain build, with memcheck over the scenes and a recording,
#            and the Windows demonstration end to end under Wine;
#   windows  the Windows build's kit tests under Wine;
#            both of these in one Wine prefix, build/wineprefix, made once
#            (the suites run one after the other, never at once);
#   asan     the plain suite's tests with AddressSanitizer and UndefinedBehaviorSanitizer;
#   tsan     the kit's tests and one whole demo run with ThreadSanitizer;
#   web      the web pages in headless Chromium (scripts/test-web.sh).
# Usage: scripts/test.sh [SUITE...]   (all five, in that order, by default)
set -euo pipefail
cd "$(dirname "$0")/.."
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(plain windows asan tsan web)
for s in "${suites[@]}"; do
  case "$s" in
    plain|windows|asan|tsan|web) ;;
    *) echo "test.sh: unknown suite '$s' (plain, windows, asan, tsan, web)" >&2; exit 2 ;;
  esac
done
bash scripts/deps.sh demo test windows
jobs=$(nproc)

# The plain suite runs the Windows demonstration and the kit's archive for
# students (build/windows/bgi-sdk-windows-x86_64.zip, found beside the
# demonstration) under Wine, and the windows suite its kit tests: all built first.
case " ${suites[*]} " in
  *" plain "*|*" windows "*)
    echo "== build/windows"
    bash scripts/build-windows.sh --sdk --tests --no-run ;;
esac
windows_demo=$PWD/build/windows/src/zloty_podzial.exe
wine_prefix=build/wineprefix
# Each build folder once had a Wine prefix of its own, 0.7 GB each.
for old in build/test/wineprefix build/windows/wineprefix; do
  if [ -d "$old" ]; then rm -rf "$old" "$old-fontconfig"; fi
done

suite() { # build folder, ctest arguments, -- cmake arguments; $build_target: only it
  local dir=$1; shift
  local tests=()
  while [ "$1" != "--" ]; do tests+=("$1"); shift; done; shift
  echo "== $dir"
  # Warnings fail the build: some faults show only as one.
  cmake -S . -B "$dir" -DBGI_BUILD_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null &&
    cmake --build "$dir" -j"$jobs" ${build_target:+--target "$build_target"} &&
    # -a picks a free display number; the screen is 24-bit like a desktop's.
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
      ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${tests[@]}"
}

run() { # suite name
  case "$1" in
    plain)
      (source scripts/wine-env.sh "$wine_prefix" &&
       suite build/test -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBGI_WINDOWS_DEMO="$windows_demo" \
         -DBGI_WINE_PREFIX="$WINEPREFIX" -DBGI_WINDOWS_LEKCJA="$PWD/build/windows/lekcja/lekcja.exe") ;;
    windows)
      echo "== build/windows, under Wine"
      bash scripts/build-windows.sh --tests ;;
    asan)
      # Any finding fails the test it happens in. The leak suppressions say why each is there.
      (export ASAN_OPTIONS=detect_leaks=1
       export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
       export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
       suite build/asan -- -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DBGI_SANITIZE=address,undefined) ;;
    tsan)
      # atexit_sleep_ms=0: ThreadSanitizer would otherwise hold every exit for a
      # second, and the close box must end a program at once.
      # Only what its tests run is built.
      (export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 atexit_sleep_ms=0"
       build_target=tsan_programs suite build/tsan -L tsan -- -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DBGI_SANITIZE=thread) ;;
    web)
      echo "== build/web, in headless Chromium"
      bash scripts/test-web.sh ;;
  esac
}

failed=()
for s in "${suites[@]}"; do
  run "$s" || failed+=("$s")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "== failed: ${failed[*]}" >&2
  exit 1
fi
echo "== all passed: ${suites[*]}"
