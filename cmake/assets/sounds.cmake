# Sounds: every line of assets/SFX/sounds.txt becomes one rule that renders the recipe with
# the synthesiser, encodes it with lame and writes ${MAROS_RESOURCE_DIR}/<path>. A rule re-runs
# when the synthesiser changes; one rule per file lets the build render them in parallel.
find_program(MAROS_LAME lame REQUIRED)

set(_sound_manifest "${CMAKE_SOURCE_DIR}/assets/SFX/sounds.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_sound_manifest}")
file(STRINGS "${_sound_manifest}" _sound_lines)

set(_sound_work "${CMAKE_BINARY_DIR}/sounds")
file(MAKE_DIRECTORY "${_sound_work}")
set(_sound_outputs "")
foreach(_line IN LISTS _sound_lines)
  string(REGEX REPLACE "#.*" "" _line "${_line}")
  string(STRIP "${_line}" _line)
  if(_line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
  list(LENGTH _fields _count)
  if(NOT _count EQUAL 3)
    message(FATAL_ERROR "${_sound_manifest}: expected \"path recipe kind\", found \"${_line}\"")
  endif()
  list(GET _fields 0 _path)
  list(GET _fields 1 _recipe)
  list(GET _fields 2 _kind)

  # Effects keep their transients at high quality; loops are long, so a little smaller.
  if(_kind STREQUAL "music" OR _kind STREQUAL "ambience")
    set(_quality -V 4)
  else()
    set(_quality -V 2)
  endif()

  set(_out "${MAROS_RESOURCE_DIR}/${_path}")
  string(MAKE_C_IDENTIFIER "${_path}" _stem)
  set(_wav "${_sound_work}/${_stem}.wav")
  set(_mp3 "${_sound_work}/${_stem}.mp3")
  get_filename_component(_out_dir "${_out}" DIRECTORY)
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND synth render "${_recipe}" "${_wav}"
    COMMAND "${MAROS_LAME}" --quiet --noreplaygain ${_quality} "${_wav}" "${_mp3}"
    COMMAND synth retag "${_recipe}" "${_mp3}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_out_dir}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${_mp3}" "${_out}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${_wav}"
    DEPENDS synth
    COMMENT "Sound ${_path}"
    VERBATIM)
  list(APPEND _sound_outputs "${_out}")
endforeach()

add_custom_target(sounds ALL DEPENDS ${_sound_outputs})
