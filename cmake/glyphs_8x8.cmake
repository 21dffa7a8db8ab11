# Writes the kit's table of 8 x 8 glyphs from a PSF1 console font (gzipped
# or not) with a Unicode table: run as cmake -DFONT=... -DOUT=... -P.
# The table holds each glyph's eight rows and, sorted by code point, the
# glyph each code point of the font's Unicode table names.
cmake_minimum_required(VERSION 3.16)

set(psf "${FONT}")
if(FONT MATCHES "\\.gz$")
  find_program(GZIP gzip REQUIRED)
  set(psf "${OUT}.psf")
  execute_process(COMMAND ${GZIP} -dc "${FONT}" OUTPUT_FILE "${psf}" RESULT_VARIABLE unzipped)
  if(NOT unzipped EQUAL 0)
    message(FATAL_ERROR "cannot unpack the console font ${FONT}")
  endif()
endif()
file(READ "${psf}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits LESS 8)
  message(FATAL_ERROR "${FONT} is no PSF font")
endif()
string(SUBSTRING "${hex}" 0 4 magic)
string(SUBSTRING "${hex}" 4 2 mode_hex)
string(SUBSTRING "${hex}" 6 2 size_hex)
math(EXPR mode "0x${mode_hex}")
math(EXPR rows "0x${size_hex}")
math(EXPR has_table "${mode} & 6")
if(NOT magic STREQUAL "3604" OR NOT rows EQUAL 8 OR has_table EQUAL 0)
  message(FATAL_ERROR "${FONT} is not a PSF1 font of 8 x 8 glyphs with a Unicode table")
endif()
math(EXPR count "256 + (${mode} & 1) * 256")
math(EXPR table_at "8 + ${count} * 16")
if(digits LESS table_at)
  message(FATAL_ERROR "${FONT} is cut short")
endif()

set(glyph_lines "")
foreach(g RANGE 0 ${count})
  if(g EQUAL count)
    break()
  endif()
  math(EXPR at "8 + ${g} * 16")
  string(SUBSTRING "${hex}" ${at} 16 bits)
  string(REGEX REPLACE "(..)" "0x\\1, " bits "${bits}")
  string(APPEND glyph_lines "    {${bits}},\n")
endforeach()

# The Unicode table: for each glyph, 16-bit code points up to 0xFFFF;
# after 0xFFFE, sequences of several, which the kit leaves out.
set(pairs "")
set(glyph 0)
set(in_sequence FALSE)
set(at ${table_at})
math(EXPR last "${digits} - 4")
while(at LESS_EQUAL last AND glyph LESS count)
  string(SUBSTRING "${hex}" ${at} 2 low)
  math(EXPR high_at "${at} + 2")
  string(SUBSTRING "${hex}" ${high_at} 2 high)
  math(EXPR at "${at} + 4")
  math(EXPR code "0x${high}${low}")
  if(code EQUAL 65535)
    math(EXPR glyph "${glyph} + 1")
    set(in_sequence FALSE)
  elseif(code EQUAL 65534)
    set(in_sequence TRUE)
  elseif(NOT in_sequence)
    # Zero-padded, so that sorting the strings sorts the code points.
    string(LENGTH "0000${code}" n)
    math(EXPR from "${n} - 5")
    string(SUBSTRING "0000${code}" ${from} 5 key)
    list(APPEND pairs "${key}:${glyph}")
  endif()
endwhile()
list(SORT pairs)
set(pair_lines "")
set(previous "")
foreach(p ${pairs})
  string(REPLACE ":" ";" kv "${p}")
  list(GET kv 0 key)
  list(GET kv 1 value)
  if(NOT key STREQUAL previous) # a code point twice: its first glyph
    math(EXPR code "${key}")
    string(APPEND pair_lines "    {${code}, ${value}},\n")
  endif()
  set(previous "${key}")
endforeach()

get_filename_component(font_name "${FONT}" NAME)
file(WRITE "${OUT}" "// Made at build time from ${font_name} (Debian's console-setup-linux), whose
// copyright file says: \"All console fonts are public domain by nature.\"
#include \"text/glyphs_8x8.h\"

namespace bgi::glyphs_8x8 {

const std::uint8_t rows[][8] = {
${glyph_lines}};
const std::size_t glyph_count = ${count};

const CodeGlyph codes[] = {
${pair_lines}};
const std::size_t code_count = sizeof codes / sizeof codes[0];

} // namespace bgi::glyphs_8x8
")
