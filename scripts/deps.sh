#!/usr/bin/env bash
# Installs the Debian packages that a group of tasks needs and this machine
# lacks, saying which. Groups: demo, test, bench, windows, web, web-test, node.
# Usage: scripts/deps.sh GROUP...
set -euo pipefail

packages=()
for group in "$@"; do
  case "$group" in
    # console-setup-linux and hershey-fonts-data: the console font and the
    # Hershey fonts that the default and the stroked fonts are made from.
    demo)  packages+=(cmake g++ make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev
                      libx11-dev fonts-dejavu-core libgif-dev libpng-dev console-setup-linux
                      hershey-fonts-data) ;;
    # The fonts a desktop commonly has, so that a fault that depends on the
    # installed faces shows here and not on a user's machine.
    # openbox: a window manager for the classroom tests.
    test)  packages+=(libgtest-dev libgmock-dev xvfb xauth libxtst-dev valgrind desktop-file-utils openbox
                      fonts-liberation fonts-urw-base35 fonts-noto-core) ;;
    # liballegro4-dev: the peer the kit is measured against, side by side;
    # openbox and x11-utils: a window manager for the Windows build's figures.
    bench) packages+=(libbenchmark-dev xvfb xauth libx11-dev liballegro4-dev libsdl2-gfx-dev openbox x11-utils) ;;
    # fonts-wine: the "MS Sans Serif" the Windows build draws its text in;
    # dpkg-dev: dpkg-source, which unpacks giflib's source for that build.
    windows) packages+=(cmake make g++-mingw-w64-x86-64-posix wine wine64 fonts-wine googletest dpkg-dev
                        console-setup-linux hershey-fonts-data) ;;
    # The web page: Debian's emscripten; dpkg-dev for FreeType's and
    # giflib's source; Chromium's headless shell for the page's tests.
    web) packages+=(cmake make emscripten dpkg-dev fonts-dejavu-core console-setup-linux hershey-fonts-data
                    python3) ;;
    web-test) packages+=(chromium-headless-shell) ;;
    # Node.js and npm for the page's tests, where the machine has no Node.js of its own.
    node) packages+=(nodejs npm) ;;
    *) echo "deps.sh: unknown group '$group' (demo, test, bench, windows, web, web-test, node)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Duplicates from overlapping groups are harmless to apt-get.
echo "Installing Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps.sh: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
