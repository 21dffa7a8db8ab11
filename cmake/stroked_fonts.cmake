# Writes the kit's table of stroked fonts from Hershey fonts in James
# Hurt's .jhf form, one file per BGI font: run as
# cmake -DDIR=/usr/share/hershey-fonts -DFACES=triplex:rowmant,... -DOUT=... -P.
# Each font is its 96 glyphs from the space to the tilde; each glyph its
# line of the file after the glyph number and the count, as a string: the
# left and right bearing, then the points, " R" lifting the pen.
cmake_minimum_required(VERSION 3.16)

set(fonts_text "")
set(names "")
string(REPLACE "," ";" faces "${FACES}")
foreach(entry ${faces})
  string(REPLACE ":" ";" kv "${entry}")
  list(GET kv 0 name)
  list(GET kv 1 file)
  set(file "${DIR}/${file}.jhf")
  # Line by line without CMake's lists, for which the glyphs' brackets and
  # semicolons would mean something.
  file(READ "${file}" text)
  set(glyphs "")
  set(n 0)
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR next "${end} + 1")
      string(SUBSTRING "${text}" ${next} -1 text)
    endif()
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line STREQUAL "")
      continue()
    endif()
    string(LENGTH "${line}" length)
    string(SUBSTRING "${line}" 5 3 count)
    string(STRIP "${count}" count)
    math(EXPR want "8 + 2 * ${count}")
    if(NOT length EQUAL want)
      message(FATAL_ERROR "${file}: a glyph of ${length} characters, not ${want}")
    endif()
    string(SUBSTRING "${line}" 8 -1 points)
    string(REPLACE "\\" "\\\\" points "${points}")
    string(REPLACE "\"" "\\\"" points "${points}")
    string(APPEND glyphs "    \"${points}\",\n")
    math(EXPR n "${n} + 1")
  endwhile()
  if(NOT n EQUAL 96)
    message(FATAL_ERROR "${file}: ${n} glyphs, not the 96 of the printable ASCII characters")
  endif()
  get_filename_component(file_name "${file}" NAME)
  string(APPEND fonts_text "// ${name}: ${file_name}\nconst char* const ${name}[96] = {\n${glyphs}};\n\n")
  list(APPEND names "${name}")
endforeach()

file(WRITE "${OUT}" "// Made at build time from the Hershey fonts of Debian's hershey-fonts-data.
// The Hershey Fonts were originally created by Dr. A. V. Hershey while
// working at the U. S. National Bureau of Standards. The format of the Font
// data in this distribution was originally created by James Hurt,
// Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.
#include \"text/hershey_glyphs.h\"

namespace bgi::hershey_glyphs {

${fonts_text}} // namespace bgi::hershey_glyphs
")
