# Renders one SVG to PNG at the size its width/height attributes give.
# Called by the build with -DRSVG=<rsvg-convert> -DSVG=<source> -DPNG=<output> -DNAME=<shown name>.
# Fails the build with a message that names the picture when the SVG lacks a pixel size or
# does not render.

file(READ "${SVG}" _text LIMIT 4096)
string(REGEX MATCH "<svg[^>]*>" _root "${_text}")
string(REGEX MATCH "[ \t\r\n]width=\"([0-9]+)\"" _w "${_root}")
set(_width "${CMAKE_MATCH_1}")
string(REGEX MATCH "[ \t\r\n]height=\"([0-9]+)\"" _h "${_root}")
set(_height "${CMAKE_MATCH_1}")
if(_width STREQUAL "" OR _height STREQUAL "")
  message(FATAL_ERROR "pictures: ${NAME} needs whole-pixel width and height attributes "
                      "on its <svg> element (they are the PNG's size)")
endif()

get_filename_component(_dir "${PNG}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
execute_process(
  COMMAND "${RSVG}" --width=${_width} --height=${_height} --format=png
          --output=${PNG}.part "${SVG}"
  RESULT_VARIABLE _rc
  ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR NOT EXISTS "${PNG}.part")
  file(REMOVE "${PNG}.part")
  message(FATAL_ERROR "pictures: ${NAME} does not render: ${_err}")
endif()
file(SIZE "${PNG}.part" _bytes)
if(_bytes EQUAL 0)
  file(REMOVE "${PNG}.part")
  message(FATAL_ERROR "pictures: ${NAME} rendered to an empty file: ${_err}")
endif()
if(NOT _err STREQUAL "")
  message(WARNING "pictures: ${NAME}: ${_err}")
endif()
file(RENAME "${PNG}.part" "${PNG}")
