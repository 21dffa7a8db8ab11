#!/usr/bin/env bash
# Installs the Debian packages that a group of tasks needs and this machine
# lacks: one line per group saying what it installs, apt's own output in
# build/deps.log, which is named, and its end shown, if the install fails.
# Groups: demo, test, bench, windows, web, web-test, node.
# Usage: scripts/deps.sh GROUP...
set -euo pipefail

# One group's packages and what they are for, in group_packages and group_use.
group() {
  case "$1" in
    # console-setup-linux and hershey-fonts-data: the console font and the
    # Hershey fonts that the glyph tables in the tree are made from
    # (scripts/make-glyph-tables.sh; the build itself reads neither).
    demo) group_use="the demonstration's build"
          group_packages=(cmake g++ make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev
                          libx11-dev fonts-dejavu-core libgif-dev libpng-dev console-setup-linux
                          hershey-fonts-data) ;;
    # The fonts a desktop commonly has, so that a fault that depends on the
    # installed faces shows here and not on a user's machine.
    # openbox: a window manager for the classroom tests; locales and python3:
    # the lesson's CSV, read back in Python and written in a Polish locale.
    # console-setup-linux, hershey-fonts-data and dpkg-dev (for vgabios's
    # source): the glyph tables in the tree checked against what they make.
    test) group_use="the tests (virtual X server, Valgrind, desktop fonts)"
          group_packages=(libgtest-dev libgmock-dev xvfb xauth libxtst-dev valgrind desktop-file-utils openbox
                          fonts-liberation fonts-urw-base35 fonts-noto-core locales python3
                          console-setup-linux hershey-fonts-data dpkg-dev) ;;
    # liballegro4-dev: the peer the kit is measured against, side by side;
    # openbox and x11-utils: a window manager for the Windows build's figures.
    bench) group_use="the bench and its peers"
           group_packages=(libbenchmark-dev xvfb xauth libx11-dev liballegro4-dev libsdl2-gfx-dev openbox x11-utils) ;;
    # fonts-liberation: the face Wine's "MS Sans Serif" is, the same on any
    # host (scripts/wine-env.sh); dpkg-dev: dpkg-source, which unpacks
    # giflib's source for that build.
    windows) group_use="the Windows build (MinGW-w64, Wine)"
             group_packages=(cmake make g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-liberation googletest dpkg-dev
                             console-setup-linux hershey-fonts-data) ;;
    # The web page: Debian's emscripten; dpkg-dev for FreeType's and
    # giflib's source.
    web) group_use="the web pages (emscripten)"
         group_packages=(cmake make emscripten dpkg-dev fonts-dejavu-core console-setup-linux hershey-fonts-data
                         python3) ;;
    # Chromium's headless shell for the page's tests.
    web-test) group_use="the web tests' browser"
              group_packages=(chromium-headless-shell) ;;
    # Node.js and npm for the page's tests, where the machine has no Node.js of its own.
    node) group_use="Node.js for the web tests"
          group_packages=(nodejs npm) ;;
    *) echo "deps.sh: unknown group '$1' (demo, test, bench, windows, web, web-test, node)" >&2; exit 2 ;;
  esac
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Each missing package under the first group asked for that names it.
missing=()
lines=()
declare -A taken=()
for name in "$@"; do
  group "$name"
  new=()
  for p in "${group_packages[@]}"; do
    [ -n "${taken[$p]:-}" ] && continue
    taken[$p]=1
    installed "$p" || new+=("$p")
  done
  if [ ${#new[@]} -gt 0 ]; then
    lines+=("Installing for $group_use: ${new[*]}")
    missing+=("${new[@]}")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps.sh: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  root=(sudo)
fi
log_dir="$(cd "$(dirname "$0")/.." && pwd)/build"
mkdir -p "$log_dir"
log="$log_dir/deps.log"
printf '%s\n' "${lines[@]}"
# sudo passes on only what is named on its command line, so the frontend
# goes there: without it debconf falls back, noisily, to asking.
apt() {
  echo "\$ apt-get $*" >>"$log"
  "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" >>"$log" 2>&1 </dev/null
}
: >"$log"
if ! apt update -q || ! apt install -y -q --no-install-recommends "${missing[@]}"; then
  echo "deps.sh: the install failed; apt's output is in $log, which ends:" >&2
  tail -n 15 "$log" >&2
  exit 1
fi
