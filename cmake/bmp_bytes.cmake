# For the scripts that read the kit's 8-bit BMPs: bytes_at(offset count out)
# sets out to the little-endian number at offset in ${hex}, the file as
# file(READ ... HEX) gives it.
function(bytes_at offset count out)
  set(value 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    math(EXPR at "(${offset} + ${last} - ${i}) * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()
