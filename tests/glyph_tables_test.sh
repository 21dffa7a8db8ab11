#!/usr/bin/env bash
# The glyph tables kept in the tree, two ways:
#   same SOURCE: they are what scripts/make-glyph-tables.sh makes today from
#     Debian's packages, byte for byte;
#   windows SOURCE: the Windows cross-build configures with Debian's font
#     folders hidden (an empty tmpfs over each, in a mount namespace of its
#     own), so that it reads none of them, as on Windows itself.
# Exits 77 (skipped) where the check cannot be made: no MinGW-w64, or no way
# to hide the folders.
set -euo pipefail
mode=${1:?usage: glyph_tables_test.sh same|windows SOURCE}
src=$(cd "${2:?usage: glyph_tables_test.sh same|windows SOURCE}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
case "$mode" in
  same)
    bash "$src/scripts/make-glyph-tables.sh" "$tmp"
    status=0
    for table in glyphs_8x8.cpp hershey_glyphs.cpp; do
      diff -u "$src/kit/src/text/$table" "$tmp/$table" || {
        echo "kit/src/text/$table is not what scripts/make-glyph-tables.sh makes: run it and commit the result" >&2
        status=1
      }
    done
    exit $status ;;
  windows)
    command -v x86_64-w64-mingw32-g++-posix > /dev/null || { echo "no MinGW-w64 (scripts/deps.sh windows)"; exit 77; }
    unshare -rm true 2> /dev/null || { echo "no mount namespace to hide the font folders in"; exit 77; }
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare -rm bash -euo pipefail -c '
      for folder in /usr/share/hershey-fonts /usr/share/consolefonts; do
        [ -d "$folder" ] || continue
        mount -t tmpfs -o ro,size=4k none "$folder"
        [ -z "$(ls -A "$folder")" ] || { echo "$folder is still there" >&2; exit 1; }
        echo "hidden: $folder"
      done
      cmake -S "$1" -B "$2/build" -DCMAKE_TOOLCHAIN_FILE="$1/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release
    ' hide "$src" "$tmp" ;;
  *) echo "glyph_tables_test.sh: unknown mode $mode" >&2; exit 2 ;;
esac
