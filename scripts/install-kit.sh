#!/usr/bin/env bash
# Installs the BGI kit, the demonstration and the lesson into PREFIX
# (default /usr/local): the headers, libbgi.so and libbgi.a, the pkg-config
# files bgi and bgi-static, the CMake package bgi, zloty_podzial with its
# desktop entry and icon, and lekcja with a desktop entry and an icon of
# its own (cmake --install installs every component, the lesson's among
# them).
# Afterwards: g++ prog.cpp $(pkg-config --cflags --libs bgi)
# Usage: scripts/install-kit.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(realpath -m "${1:-/usr/local}")
bash scripts/deps.sh demo
cmake -S . -B build/install -DCMAKE_BUILD_TYPE=Release -DBGI_BUILD_TESTS=OFF >/dev/null
cmake --build build/install -j"$(nproc)"

# Root only where the prefix needs it.
sudo=()
probe=$prefix
while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
if [ ! -w "$probe" ] && [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-kit.sh: $prefix is not writable and there is no sudo" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" cmake --install build/install --prefix "$prefix"
# The system's own library folders need the loader's cache refreshed.
if [ "$prefix" = /usr/local ] || [ "$prefix" = /usr ]; then
  "${sudo[@]}" ldconfig
fi

echo
echo "Installed the BGI kit into $prefix. Build a program with"
echo "  g++ prog.cpp \$(pkg-config --cflags --libs bgi)      (or gcc prog.c ...)"
echo "or, in CMake: find_package(bgi) and target_link_libraries(prog PRIVATE bgi::bgi)."
case ":$(pkg-config --variable pc_path pkg-config 2>/dev/null):" in
  *":$prefix/lib/pkgconfig:"*) ;;
  *) echo "pkg-config does not look in $prefix: export PKG_CONFIG_PATH=$prefix/lib/pkgconfig"
     echo "and, to run the programs, LD_LIBRARY_PATH=$prefix/lib." ;;
esac
# The menu finds the desktop entry under XDG_DATA_DIRS, and starts the
# program by its name on PATH.
case ":${PATH:-}:" in
  *":$prefix/bin:"*) ;;
  *) echo "For zloty_podzial and lekcja by name, and the menu to start them: export PATH=$prefix/bin:\$PATH" ;;
esac
case ":${XDG_DATA_DIRS:-/usr/local/share:/usr/share}:" in
  *":$prefix/share:"*) ;;
  *) echo "For the menu to list them: export XDG_DATA_DIRS=$prefix/share:\${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" ;;
esac
