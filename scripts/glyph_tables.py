#!/usr/bin/env python3
"""Writes the kit's glyph tables, glyphs_8x8.cpp and hershey_glyphs.cpp, from
Debian's fonts: run by scripts/make-glyph-tables.sh, which finds them.

The 8 x 8 glyphs: the console font Uni2-VGA8 (console-setup-linux), with
the code page 437 characters it lacks or draws as another character's
picture taken from the 8 x 8 table of vgabios's vgafonts.h.

The stroked fonts: a Hershey face (hershey-fonts-data) for each font
number, with the ASCII slots where the face holds another symbol (an up
arrow for the caret, quotation marks for the grave accent and the
apostrophe, angle brackets for the braces) drawn from another Hershey face
of the same design and weight, or from the face's own strokes.
"""
import argparse
import gzip
import os
import re
import sys

# Code page 437: the character of each byte, the control codes' pictures
# among them.
CP437 = [0x0000] + [ord(c) for c in
    "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"] + list(range(0x20, 0x7F)) + [ord(c) for c in
    "⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"] + [0x00A0]
assert len(CP437) == 256

# Bytes whose Uni2-VGA8 picture is a neighbour's (its Greek block is off by
# some places), though its table names the right code point: every code
# point of such a glyph moves to the new picture.
WRONG_PICTURES = [b for b in range(0xE0, 0xF0) if b not in (0xE1, 0xE6)]


def read_psf(path):
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if len(data) < 4 or data[:2] != b"\x36\x04" or data[3] != 8 or not data[2] & 6:
        sys.exit(f"{path} is not a PSF1 font of 8 x 8 glyphs with a Unicode table")
    count = 512 if data[2] & 1 else 256
    at = 4 + count * 8
    if len(data) < at:
        sys.exit(f"{path} is cut short")
    rows = [data[4 + g * 8:4 + g * 8 + 8] for g in range(count)]
    # For each glyph, 16-bit code points; after 0xFFFE, sequences of
    # several, which the kit leaves out.
    names = [[] for _ in range(count)]
    glyph, in_sequence = 0, False
    while at + 1 < len(data) and glyph < count:
        code = data[at] | data[at + 1] << 8
        at += 2
        if code == 0xFFFF:
            glyph, in_sequence = glyph + 1, False
        elif code == 0xFFFE:
            in_sequence = True
        elif not in_sequence:
            names[glyph].append(code)
    return rows, names


def read_vgabios(path):
    text = open(path, encoding="latin-1").read()
    m = re.search(r"vgafont8\[256\*8\]\s*=\s*\{(.*?)\};", text, re.S)
    if not m:
        sys.exit(f"{path}: no vgafont8 table")
    values = [int(v, 16) for v in re.findall(r"0x([0-9a-fA-F]{2})", m.group(1))]
    if len(values) != 2048:
        sys.exit(f"{path}: vgafont8 has {len(values)} bytes, not 2048")
    return [bytes(values[b * 8:b * 8 + 8]) for b in range(256)]


def table_8x8(console_font, vgafonts):
    rows, names = read_psf(console_font)
    vga = read_vgabios(vgafonts)
    glyph_of = {}
    for g, codes in enumerate(names):
        for c in codes:
            glyph_of.setdefault(c, g)  # a code point twice: its first glyph
    rows = list(rows)
    taken = []
    for b in range(1, 255):
        code = CP437[b]
        g = glyph_of.get(code)
        # Missing, or drawn as another character's glyph (its table names
        # that character first: ║ under │, ▲ under ↑).
        if g is not None and names[g][0] == code and b not in WRONG_PICTURES:
            continue
        if b == 0x20:
            continue
        new = len(rows)
        rows.append(vga[b])
        taken.append(b)
        if g is not None and b in WRONG_PICTURES:
            for c in names[g]:
                if glyph_of[c] == g:
                    glyph_of[c] = new
        glyph_of[code] = new
    # The whole code page, each byte's own picture, none two alike but the blanks.
    pictures = {}
    for b in range(256):
        picture = rows[glyph_of[CP437[b]]] if CP437[b] in glyph_of else bytes(8)
        if any(picture) != (b not in (0x00, 0x20, 0xFF)):
            sys.exit(f"the glyph of byte {b:#04x} is {'not ' if any(picture) else ''}blank")
        if any(picture) and picture in pictures:
            sys.exit(f"bytes {pictures[picture]:#04x} and {b:#04x} have the same glyph")
        pictures[picture] = b
    out = ["// The 8 x 8 glyphs of the default font, made by scripts/make-glyph-tables.sh",
           "// (do not edit) from two fonts, both public domain:",
           f"// - {os.path.basename(console_font)} of Debian's console-setup-linux, whose copyright",
           "//   file says: \"All console fonts are public domain by nature.\";",
           "// - for the code page 437 characters that font lacks or draws as another",
           "//   character, the 8 x 8 table of vgafonts.h in Debian's vgabios source, which",
           "//   says: \"These fonts come from ftp://ftp.simtel.net/pub/simtelnet/msdos/",
           "//   screen/fntcol16.zip. The package is (c) by Joseph Gil. The individual",
           "//   fonts are public domain\".",
           "// The bytes taken from vgabios: " + " ".join(f"{b:02X}" for b in taken) + ".",
           "#include \"text/glyphs_8x8.h\"", "", "namespace bgi::glyphs_8x8 {", "",
           "const std::uint8_t rows[][8] = {"]
    for r in rows:
        out.append("    {" + ", ".join(f"0x{v:02x}" for v in r) + "},")
    out += ["};", f"const std::size_t glyph_count = {len(rows)};", "", "const CodeGlyph codes[] = {"]
    for code in sorted(glyph_of):
        out.append(f"    {{{code}, {glyph_of[code]}}},")
    out += ["};", "const std::size_t code_count = sizeof codes / sizeof codes[0];", "",
            "} // namespace bgi::glyphs_8x8", ""]
    return "\n".join(out)


# The face of each font number, by likeness.
FACES = [("triplex", "rowmant"), ("small", "futural"), ("gothic", "gothiceng"), ("script", "scripts"),
         ("simplex", "rowmans"), ("triplex_script", "scriptc"), ("complex", "timesr"),
         ("european", "futuram"), ("bold", "timesrb")]

# Strokes of the kit's own, in the .jhf form: the bearings, then the points,
# " R" lifting the pen.
SIMPLEX_GRAVE = "LXPFUL"        # the complex grave's first stroke alone
SIMPLEX_APOSTROPHE = "NVRFRM"   # one of the face's own double quote's ticks
SCRIPT_APOSTROPHE = "NVRFPM RSFPM"  # the same of the scripts' slanted double quote

# Futura Light's and Times Roman's full stop, comma, colon and semicolon
# float three units above the baseline: their own strokes, moved down onto it.
LOWERED = {c: ("lowered", 3) for c in ".,:;"}

# For each font, its ASCII slots drawn otherwise: (face, character) takes
# that face's glyph; ("lowered", n) its own glyph n units lower; a string
# is strokes of the kit's own.
MENDS = {
    # The triplex roman's own caret, grave and apostrophe, from Times Roman
    # Bold, which is the same triplex design; and its J, which Roman
    # Triplex gives no width, so that it draws nothing alone.
    "triplex": {"^": ("timesrb", "^"), "`": ("timesrb", "`"), "'": ("timesrb", "'"), "J": ("timesrb", "J")},
    "small": {"`": SIMPLEX_GRAVE, "'": SIMPLEX_APOSTROPHE, **LOWERED},
    # The simplex caret of Futura Light, the same single-stroke design.
    "script": {"^": ("futural", "^"), "`": SIMPLEX_GRAVE, "'": SCRIPT_APOSTROPHE},
    "simplex": {"^": ("futural", "^"), "`": SIMPLEX_GRAVE, "'": SIMPLEX_APOSTROPHE},
    # The complex (double-stroke) caret and grave of Times Roman.
    "triplex_script": {"^": ("timesr", "^"), "`": ("timesr", "`"), "'": SCRIPT_APOSTROPHE},
    "complex": LOWERED,
    # The duplex braces of Roman Duplex, the same weight.
    "european": {"{": ("rowmand", "{"), "}": ("rowmand", "}")},
}


def lowered(glyph, units):
    points = glyph[2:]
    moved = "".join(points[i:i + 2] if points[i:i + 2] == " R" else points[i] + chr(ord(points[i + 1]) + units)
                    for i in range(0, len(points), 2))
    return glyph[:2] + moved


def read_jhf(folder, face):
    path = os.path.join(folder, face + ".jhf")
    glyphs = []
    for line in open(path, encoding="ascii").read().split("\n"):
        line = line.rstrip("\r")
        if not line:
            continue
        count = int(line[5:8])
        if len(line) != 8 + 2 * count:
            sys.exit(f"{path}: a glyph of {len(line)} characters, not {8 + 2 * count}")
        glyphs.append(line[8:])
    if len(glyphs) != 96:
        sys.exit(f"{path}: {len(glyphs)} glyphs, not the 96 of the printable ASCII characters")
    return glyphs


def table_stroked(folder):
    out = ["// The stroked fonts' glyphs, made by scripts/make-glyph-tables.sh (do not",
           "// edit) from the Hershey fonts of Debian's hershey-fonts-data, which \"may be",
           "// used by anyone for any purpose, commercial or otherwise\", with these",
           "// acknowledgements: The Hershey Fonts were originally created by Dr. A. V.",
           "// Hershey while working at the U. S. National Bureau of Standards. The",
           "// format of the Font data in this distribution was originally created by",
           "// James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.",
           "#include \"text/hershey_glyphs.h\"", "", "namespace bgi::hershey_glyphs {", ""]
    for name, face in FACES:
        glyphs = read_jhf(folder, face)
        mends = MENDS.get(name, {})
        def source(m):
            if isinstance(m, tuple):
                return f"{m[1]} units lower" if m[0] == "lowered" else f"of {m[0]}.jhf"
            return "of the kit"
        out.append(f"// {name}: {face}.jhf" + ("" if not mends else ", its " + ", ".join(
            f"{c} {source(m)}" for c, m in mends.items())))
        out.append(f"const char* const {name}[96] = {{")
        for i, g in enumerate(glyphs):
            m = mends.get(chr(32 + i))
            if isinstance(m, tuple) and m[0] == "lowered":
                g = lowered(g, m[1])
            elif isinstance(m, tuple):
                g = read_jhf(folder, m[0])[ord(m[1]) - 32]
            elif m:
                g = m
            out.append('    "' + g.replace("\\", "\\\\").replace('"', '\\"') + '",')
        out += ["};", ""]
    out += ["} // namespace bgi::hershey_glyphs", ""]
    return "\n".join(out)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--console-font", required=True)
    p.add_argument("--vgafonts", required=True, help="vgabios's vgafonts.h")
    p.add_argument("--hershey", required=True, help="the folder of the .jhf files")
    p.add_argument("--out", required=True, help="the folder to write the tables into")
    a = p.parse_args()
    for name, text in (("glyphs_8x8.cpp", table_8x8(a.console_font, a.vgafonts)),
                       ("hershey_glyphs.cpp", table_stroked(a.hershey))):
        with open(os.path.join(a.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
