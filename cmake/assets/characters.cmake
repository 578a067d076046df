# Characters: every assets/characters/*.rig.json becomes a skeleton JSON, its atlas text and its
# atlas page under ${MAROS_RESOURCE_DIR}, at the "out" path the rig names (see
# docs/characters.md). One command per character, so they build in parallel; a character is
# rebuilt when its rig, any body plan or the rig tool changes.

find_program(MAROS_RSVG_CONVERT rsvg-convert)
if(NOT MAROS_RSVG_CONVERT)
  message(FATAL_ERROR "characters: rsvg-convert not found; install librsvg2-bin (scripts/setup does)")
endif()

set(_rig_dir "${CMAKE_SOURCE_DIR}/assets/characters")
file(GLOB _rigs CONFIGURE_DEPENDS "${_rig_dir}/*.rig.json")
file(GLOB _plans CONFIGURE_DEPENDS "${_rig_dir}/plans/*.json")
list(SORT _rigs)
set(_character_outputs)
foreach(_rig IN LISTS _rigs)
  # The output stem is read from the rig itself, so the build knows the files it makes.
  file(READ "${_rig}" _text)
  string(JSON _out ERROR_VARIABLE _err GET "${_text}" out)
  if(_err)
    message(FATAL_ERROR "characters: ${_rig} has no \"out\" path: ${_err}")
  endif()
  set(_stem "${MAROS_RESOURCE_DIR}/${_out}")
  get_filename_component(_name "${_rig}" NAME)
  add_custom_command(
    OUTPUT "${_stem}.json" "${_stem}.atlas" "${_stem}.png"
    COMMAND rig "${_rig}" "${_rig_dir}/plans" "${MAROS_RESOURCE_DIR}" "${MAROS_RSVG_CONVERT}"
    DEPENDS "${_rig}" ${_plans} rig
    COMMENT "Rigging character ${_name}"
    VERBATIM)
  list(APPEND _character_outputs "${_stem}.json" "${_stem}.atlas" "${_stem}.png")
endforeach()
add_custom_target(maros_characters ALL DEPENDS ${_character_outputs})
