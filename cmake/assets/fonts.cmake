# Fonts: the app's handwriting font is shipped as "Jiyucho.ttf" (Klee One SemiBold), the system
# font and its bold as fonts/BIZUDPGothic-Regular.ttf and fonts/BIZUDPGothic-Bold.ttf. Each
# package's copyright file goes beside them in fonts/, since the licences ask for it.

function(_maros_find_font var file package)
  find_file(${var} "${file}" PATHS /usr/share/fonts/truetype /usr/share/fonts/opentype
            PATH_SUFFIXES klee bizud-gothic NO_DEFAULT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "fonts: ${file} not found; install ${package} (scripts/setup does)")
  endif()
endfunction()

_maros_find_font(MAROS_FONT_KLEE_SEMIBOLD KleeOne-SemiBold.ttf fonts-klee)
_maros_find_font(MAROS_FONT_BIZUDP_REGULAR BIZUDPGothic-Regular.ttf fonts-morisawa-bizud-gothic)
_maros_find_font(MAROS_FONT_BIZUDP_BOLD BIZUDPGothic-Bold.ttf fonts-morisawa-bizud-gothic)

set(_font_copies
  "${MAROS_FONT_KLEE_SEMIBOLD}|Jiyucho.ttf"
  "${MAROS_FONT_BIZUDP_REGULAR}|fonts/BIZUDPGothic-Regular.ttf"
  "${MAROS_FONT_BIZUDP_BOLD}|fonts/BIZUDPGothic-Bold.ttf"
  "/usr/share/doc/fonts-klee/copyright|fonts/KleeOne-copyright.txt"
  "/usr/share/doc/fonts-morisawa-bizud-gothic/copyright|fonts/BIZUDPGothic-copyright.txt")

set(_font_outputs)
foreach(_pair IN LISTS _font_copies)
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _from)
  list(GET _pair 1 _to)
  if(NOT EXISTS "${_from}")
    message(FATAL_ERROR "fonts: ${_from} not found; scripts/setup installs the font packages")
  endif()
  set(_out "${MAROS_RESOURCE_DIR}/${_to}")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${MAROS_RESOURCE_DIR}/fonts"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${_from}" "${_out}"
    DEPENDS "${_from}"
    COMMENT "Copying font file ${_to}"
    VERBATIM)
  list(APPEND _font_outputs "${_out}")
endforeach()
add_custom_target(maros_fonts ALL DEPENDS ${_font_outputs})
