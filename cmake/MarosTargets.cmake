# maros_library(NAME DIR [EXCLUDE files...] [LINK libs...]): a static library of every .cpp under DIR,
# or an interface library while DIR has no sources yet.
function(maros_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM _srcs "${CMAKE_SOURCE_DIR}/${_ex}")
  endforeach()
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# maros_tests(NAME DIR LIBS): one GoogleTest program of every .cpp under DIR, each test
# registered with CTest. Tests find the fixtures, the built resources and the build folder (where
# they leave what a failure made) through definitions.
function(maros_tests name dir libs)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs} "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp")
  target_link_libraries(${name} PRIVATE ${libs} maros_engine GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    MAROS_RESOURCE_DIR="${MAROS_RESOURCE_DIR}"
    MAROS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MAROS_BUILD_DIR="${CMAKE_BINARY_DIR}"
    MAROS_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # tests/support/TestMain.cpp points SDL at the offscreen video and dummy audio drivers.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
