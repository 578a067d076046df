# Screen layouts: every layouts/*.json is copied unchanged to ${MAROS_RESOURCE_DIR}/layouts/,
# where the app loads them by name.
file(GLOB _layout_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/layouts/*.json")
set(_layout_outputs "")
foreach(_src IN LISTS _layout_sources)
  get_filename_component(_file "${_src}" NAME)
  set(_out "${MAROS_RESOURCE_DIR}/layouts/${_file}")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${MAROS_RESOURCE_DIR}/layouts"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${_src}" "${_out}"
    DEPENDS "${_src}"
    COMMENT "Layout ${_file}"
    VERBATIM)
  list(APPEND _layout_outputs "${_out}")
endforeach()
file(MAKE_DIRECTORY "${MAROS_RESOURCE_DIR}/layouts")
add_custom_target(layouts ALL DEPENDS ${_layout_outputs})
