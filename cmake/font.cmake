# The 8 x 8 font is kept as a drawing in src/platform/font8x8.txt: per glyph a
# header line "0xNN ..." and eight rows of eight '.' or '#'. At build time it
# becomes platform/font8x8.inc, one initialiser row of eight bytes per glyph.
#
# Included by the project, this file sets up the build step; run with
# cmake -P (FONT_TEXT and FONT_INCLUDE set), it does the conversion.

if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${FONT_TEXT}" lines ENCODING UTF-8)
  set(code -1)
  foreach(line IN LISTS lines)
    if(line MATCHES "^0x([0-9A-Fa-f][0-9A-Fa-f])( |$)")
      if(code GREATER_EQUAL 0 AND NOT rowCount EQUAL 8)
        message(FATAL_ERROR "font: glyph ${code} has ${rowCount} rows")
      endif()
      math(EXPR code "0x${CMAKE_MATCH_1}")
      if(DEFINED glyph_${code})
        message(FATAL_ERROR "font: glyph ${code} drawn twice")
      endif()
      set(glyph_${code} "")
      set(rowCount 0)
    elseif(line MATCHES "^[.#][.#][.#][.#][.#][.#][.#][.#]$")
      if(code LESS 0 OR rowCount EQUAL 8)
        message(FATAL_ERROR "font: row without a glyph header: ${line}")
      endif()
      string(REPLACE "." "0" bits "${line}")
      string(REPLACE "#" "1" bits "${bits}")
      set(value 0)
      foreach(i RANGE 7)
        string(SUBSTRING "${bits}" ${i} 1 bit)
        math(EXPR value "${value} * 2 + ${bit}")
      endforeach()
      math(EXPR value "${value}" OUTPUT_FORMAT HEXADECIMAL)
      string(APPEND glyph_${code} "${value}, ")
      math(EXPR rowCount "${rowCount} + 1")
    elseif(NOT line STREQUAL "" AND NOT line MATCHES "^# ")
      message(FATAL_ERROR "font: unreadable line: ${line}")
    endif()
  endforeach()
  if(NOT rowCount EQUAL 8)
    message(FATAL_ERROR "font: glyph ${code} has ${rowCount} rows")
  endif()
  set(out "// Generated from font8x8.txt; edit that file instead.\n")
  foreach(c RANGE 255)
    if(NOT DEFINED glyph_${c})
      message(FATAL_ERROR "font: glyph ${c} is missing")
    endif()
    string(APPEND out "{${glyph_${c}}},\n")
  endforeach()
  file(WRITE "${FONT_INCLUDE}" "${out}")
  return()
endif()

set(FONT_TEXT ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/font8x8.txt)
set(FONT_INCLUDE_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(FONT_INCLUDE ${FONT_INCLUDE_DIR}/platform/font8x8.inc)
add_custom_command(
  OUTPUT ${FONT_INCLUDE}
  COMMAND ${CMAKE_COMMAND} -DFONT_TEXT=${FONT_TEXT} -DFONT_INCLUDE=${FONT_INCLUDE}
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${FONT_TEXT} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Converting the 8 x 8 font"
  VERBATIM)
target_sources(talvek_platform PRIVATE ${FONT_INCLUDE})
target_include_directories(talvek_platform PRIVATE ${FONT_INCLUDE_DIR})
