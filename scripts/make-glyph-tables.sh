#!/usr/bin/env bash
# Makes the kit's glyph tables, kit/src/text/glyphs_8x8.cpp and
# kit/src/text/hershey_glyphs.cpp, from Debian's packages: the console font
# of console-setup-linux, the Hershey fonts of hershey-fonts-data and the
# 8 x 8 table in vgabios's source (fetched with scripts/debian-source.sh).
# The tables are kept in the tree, so that a build needs none of these.
# Usage: scripts/make-glyph-tables.sh [FOLDER]   (FOLDER: where to write
# them, kit/src/text unless given; the test suite compares the two)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-kit/src/text}
console_font=/usr/share/consolefonts/Uni2-VGA8.psf.gz
hershey=/usr/share/hershey-fonts
need() {
  [ -e "$1" ] || { echo "make-glyph-tables.sh: no $1: install Debian's $2 (scripts/deps.sh test does)" >&2; exit 1; }
}
need "$console_font" console-setup-linux
need "$hershey/rowmant.jhf" hershey-fonts-data
command -v python3 > /dev/null || { echo "make-glyph-tables.sh: no python3: install Debian's python3" >&2; exit 1; }
vgabios=$(bash scripts/debian-source.sh vgabios vgafonts.h)
mkdir -p "$out"
python3 scripts/glyph_tables.py --console-font "$console_font" --vgafonts "$vgabios/vgafonts.h" \
  --hershey "$hershey" --out "$out"
