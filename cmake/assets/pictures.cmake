# Pictures: every SVG under assets/GFX/, and every SVG at the top of assets/ (the battle's hit
# images lie at the top of the resources), becomes a PNG of the same relative path under
# ${MAROS_RESOURCE_DIR}, at the pixel size of the SVG's width and height attributes.
# One custom command per picture, so the build renders them in parallel and re-renders a
# picture only when its SVG (or the render script) changed. New SVGs are picked up by the glob.

find_program(MAROS_RSVG_CONVERT rsvg-convert)
if(NOT MAROS_RSVG_CONVERT)
  message(FATAL_ERROR "pictures: rsvg-convert not found; install librsvg2-bin (scripts/setup does)")
endif()

# The labels drawn into the pictures name these families; rsvg-convert would silently fall
# back to another face if fontconfig did not know them.
foreach(_family IN ITEMS "Klee One" "BIZ UDPGothic")
  execute_process(COMMAND fc-list "${_family}" family OUTPUT_VARIABLE _found
                  RESULT_VARIABLE _rc ERROR_QUIET)
  if(NOT _rc EQUAL 0 OR _found STREQUAL "")
    message(FATAL_ERROR "pictures: font family '${_family}' is unknown to fontconfig; "
                        "install fonts-klee and fonts-morisawa-bizud-gothic (scripts/setup does)")
  endif()
endforeach()

set(_render_script "${CMAKE_SOURCE_DIR}/tools/pictures/render_svg.cmake")
file(GLOB_RECURSE _picture_svgs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/GFX/*.svg")
file(GLOB _top_svgs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.svg")
list(APPEND _picture_svgs ${_top_svgs})
list(SORT _picture_svgs)
set(_picture_pngs)
foreach(_svg IN LISTS _picture_svgs)
  file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}/assets" "${_svg}")
  string(REGEX REPLACE "\\.svg$" ".png" _rel_png "${_rel}")
  set(_png "${MAROS_RESOURCE_DIR}/${_rel_png}")
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -DRSVG=${MAROS_RSVG_CONVERT} -DSVG=${_svg} -DPNG=${_png}
            -DNAME=${_rel} -P "${_render_script}"
    DEPENDS "${_svg}" "${_render_script}"
    COMMENT "Rendering picture ${_rel_png}"
    VERBATIM)
  list(APPEND _picture_pngs "${_png}")
endforeach()


# Built pictures: the landscape strips are drawn by the picture generator at build time instead
# of being committed (their SVGs would be large). The generator lists them with the source files
# each depends on; every one gets its own command that draws its SVG into the build tree and
# renders it, so they build in parallel and only when one of their sources changed.
find_program(MAROS_PYTHON3 python3)
if(NOT MAROS_PYTHON3)
  message(FATAL_ERROR "pictures: python3 not found; install python3 (scripts/setup does)")
endif()
set(_generator "${CMAKE_SOURCE_DIR}/tools/pictures/draw_pictures.py")
file(GLOB_RECURSE _generator_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/pictures/*.py")
# The list itself comes from these sources: re-list when one of them changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_generator_sources})
execute_process(COMMAND "${MAROS_PYTHON3}" "${_generator}" --list-built
                OUTPUT_VARIABLE _built_list ERROR_VARIABLE _built_err RESULT_VARIABLE _built_rc)
if(NOT _built_rc EQUAL 0)
  message(FATAL_ERROR "pictures: the generator could not list its built pictures: ${_built_err}")
endif()
string(REGEX MATCHALL "[^\n]+" _built_lines "${_built_list}")
foreach(_line IN LISTS _built_lines)
  string(REPLACE "|" ";" _fields "${_line}")
  list(POP_FRONT _fields _path _width _height)
  set(_svg "${CMAKE_BINARY_DIR}/pictures/${_path}.svg")
  set(_png "${MAROS_RESOURCE_DIR}/${_path}.png")
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${MAROS_PYTHON3}" "${_generator}" --svg "${_path}" "${_svg}"
    COMMAND "${CMAKE_COMMAND}" -DRSVG=${MAROS_RSVG_CONVERT} -DSVG=${_svg} -DPNG=${_png}
            -DNAME=${_path}.svg -P "${_render_script}"
    DEPENDS ${_fields} "${_render_script}"
    COMMENT "Drawing picture ${_path}.png"
    VERBATIM)
  list(APPEND _picture_pngs "${_png}")
endforeach()

if(NOT _picture_svgs)
  message(WARNING "pictures: no SVG under assets/GFX/; the resource folder holds no pictures")
endif()
add_custom_target(maros_pictures ALL DEPENDS ${_picture_pngs})
