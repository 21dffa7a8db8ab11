# Writes a C++ file that gives the kit a program's window icon before its
# main runs, from an 8-bit BMP as the kit records it (a colour table, rows
# bottom-up, each padded to four bytes).
# cmake -DBMP=icon.bmp -DOUT=icon.cpp -P icon_source.cmake
file(READ ${BMP} hex HEX)
include(${CMAKE_CURRENT_LIST_DIR}/bmp_bytes.cmake)
bytes_at(10 4 offset)
bytes_at(18 4 width)
bytes_at(22 4 height)
bytes_at(28 2 bits)
bytes_at(46 4 used)
if(NOT bits EQUAL 8 OR width GREATER 256 OR height GREATER 256)
  message(FATAL_ERROR "${BMP}: not an 8-bit BMP of at most 256 x 256 pixels")
endif()
math(EXPR last_colour "${used} - 1")
foreach(i RANGE ${last_colour})
  math(EXPR at "(54 + ${i} * 4) * 2")
  string(SUBSTRING "${hex}" ${at} 6 bgr)
  string(SUBSTRING "${bgr}" 0 2 b)
  string(SUBSTRING "${bgr}" 2 2 g)
  string(SUBSTRING "${bgr}" 4 2 r)
  set(colour_${i} "0xFF${r}${g}${b}u")
endforeach()
math(EXPR row_size "(${width} + 3) / 4 * 4")
math(EXPR last_row "${height} - 1")
math(EXPR last_column "${width} - 1")
set(pixels "")
foreach(y RANGE ${last_row})
  math(EXPR row_at "(${offset} + (${height} - 1 - ${y}) * ${row_size}) * 2")
  string(SUBSTRING "${hex}" ${row_at} ${width}0 row) # twice width hex digits, read as more
  set(line "   ")
  foreach(x RANGE ${last_column})
    math(EXPR at "${x} * 2")
    string(SUBSTRING "${row}" ${at} 2 index)
    math(EXPR index "0x${index}")
    string(APPEND line " ${colour_${index}},")
  endforeach()
  string(APPEND pixels "${line}\n")
endforeach()
file(WRITE ${OUT} "// Made at build time from ${BMP}: the program's window icon.
extern \"C\" void bgi_program_icon(int width, int height, const unsigned* argb);

namespace {

const unsigned pixels[] = {
${pixels}};

const struct Given {
    Given() { bgi_program_icon(${width}, ${height}, pixels); }
} given;

} // namespace
")
