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

# Fallback fonts for characters the app's fonts lack (emoji, and letters of other scripts in a
# user's name). fonts/fallback/fallback.txt lists them in the order the text renderer consults
# them, one file name a line; "emoji" after the name marks a colour emoji font.
set(_noto /usr/share/fonts/truetype/noto)
set(MAROS_FALLBACK_FONTS
  "${_noto}/NotoColorEmoji.ttf|fonts-noto-color-emoji"
  "${_noto}/NotoSans-Regular.ttf|fonts-noto-core")
foreach(_script Hebrew Arabic Devanagari Bengali Gurmukhi Gujarati Oriya Tamil Telugu Kannada
        Malayalam Sinhala Thai Lao Khmer Myanmar Georgian Armenian Ethiopic Thaana Syriac
        Mongolian Cherokee CanadianAboriginal NKo Tifinagh Symbols Symbols2 Math)
  list(APPEND MAROS_FALLBACK_FONTS "${_noto}/NotoSans${_script}-Regular.ttf|fonts-noto-core")
endforeach()
list(APPEND MAROS_FALLBACK_FONTS
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|fonts-dejavu-core")
foreach(_entry IN LISTS MAROS_FALLBACK_FONTS)
  string(REPLACE "|" ";" _entry "${_entry}")
  list(GET _entry 0 _from)
  list(GET _entry 1 _package)
  if(NOT EXISTS "${_from}")
    message(FATAL_ERROR "fonts: ${_from} not found; install ${_package} (scripts/setup does)")
  endif()
  get_filename_component(_name "${_from}" NAME)
  list(APPEND _font_copies "${_from}|fonts/fallback/${_name}")
  if(_package STREQUAL "fonts-noto-color-emoji")
    string(APPEND _fallback_list "${_name} emoji\n")
  else()
    string(APPEND _fallback_list "${_name}\n")
  endif()
endforeach()
file(CONFIGURE OUTPUT "${MAROS_RESOURCE_DIR}/fonts/fallback/fallback.txt"
     CONTENT "${_fallback_list}" @ONLY)
list(APPEND _font_copies
  "/usr/share/doc/fonts-noto-color-emoji/copyright|fonts/fallback/NotoColorEmoji-copyright.txt"
  "/usr/share/doc/fonts-noto-core/copyright|fonts/fallback/NotoSans-copyright.txt"
  "/usr/share/doc/fonts-dejavu-core/copyright|fonts/fallback/DejaVuSans-copyright.txt")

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
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${MAROS_RESOURCE_DIR}/fonts/fallback"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${_from}" "${_out}"
    DEPENDS "${_from}"
    COMMENT "Copying font file ${_to}"
    VERBATIM)
  list(APPEND _font_outputs "${_out}")
endforeach()
add_custom_target(maros_fonts ALL DEPENDS ${_font_outputs})
