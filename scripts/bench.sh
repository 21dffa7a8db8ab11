#!/usr/bin/env bash
# Builds in Release and prints the kit's and the delay's figures with their
# targets, the window ones on a virtual X server of their own, and the kit
# side by side with its peers (Allegro 4, SDL2_gfx; the Markdown table for
# the README too), and the web page in headless Chromium; then the same for
# the Windows build under Wine (skip it with --linux-only).
set -euo pipefail
cd "$(dirname "$0")/.."
windows=yes
[ "${1:-}" = "--linux-only" ] && windows=no
groups=(demo test bench web)
[ $windows = yes ] && groups+=(windows)
bash scripts/deps.sh "${groups[@]}"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=ON -DBGI_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target kit_bench classic_bench classroom_bench present_bench delay_bench peer_bench raster_bench text_bench \
  numbered_recording_bench zloty_podzial -j"$(nproc)"
xserver=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset")
status=0
"${xserver[@]}" ./build/bench/bench/kit_bench || status=1
"${xserver[@]}" ./build/bench/bench/classic_bench || status=1
# Full screen is measured on a 1920 x 1080 screen, fit on a projector and a 4K screen.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" ./build/bench/bench/classroom_bench || status=1
# Step mode's cost to a call, and the present against memcpy.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" ./build/bench/bench/present_bench || status=1
for screen in 1024x768 3840x2160; do
  xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp -noreset" ./build/bench/bench/classroom_bench --fit || status=1
done
./build/bench/bench/delay_bench || status=1
(unset DISPLAY WAYLAND_DISPLAY; ./build/bench/bench/numbered_recording_bench) || status=1
./build/bench/bench/peer_bench --readme || status=1
(unset DISPLAY WAYLAND_DISPLAY; ./build/bench/bench/raster_bench) || status=1
(unset DISPLAY WAYLAND_DISPLAY; ./build/bench/bench/text_bench) || status=1
# The web page, in headless Chromium, against this build's own run time.
bash scripts/web-tools.sh
bash scripts/build-web.sh --bench >/dev/null
start=$(date +%s%N)
(unset DISPLAY WAYLAND_DISPLAY; BGI_RECORD=build/web-test/native-run.bmp ./build/bench/src/zloty_podzial </dev/null >/dev/null)
native_ms=$(( ($(date +%s%N) - start) / 1000000 ))
node bench/web_bench.mjs build/web "$native_ms" || status=1
if [ $windows = yes ]; then
  cmake -S . -B build/bench-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBGI_GIFLIB_SOURCE="$(bash scripts/giflib-source.sh)" \
    -DBGI_BUILD_TESTS=OFF -DBGI_BUILD_BENCH=ON >/dev/null
  cmake --build build/bench-windows --target win_bench -j"$(nproc)"
  # The same Wine prefix as the tests'.
  source scripts/wine-env.sh build/wineprefix
  # One Wine server for the whole run, so that start-up is measured warm.
  "${xserver[@]}" bash -c 'wineserver -p && wine ./build/bench-windows/bench/win_bench.exe; s=$?; wineserver -k; exit $s' ||
    status=1
  # closegraph once more on a display with a window manager, whose answers
  # Wine waits for when a window goes.
  "${xserver[@]}" bash -c '
    openbox >/dev/null 2>&1 & wm=$!
    for try in $(seq 100); do # up to 10 s for openbox to take the screen
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
    wineserver -p && wine ./build/bench-windows/bench/win_bench.exe --window-manager; s=$?
    wineserver -k; kill $wm; exit $s' || status=1
fi
exit $status
