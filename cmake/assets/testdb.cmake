# test.db: the question bank, built from the tab-separated tables under assets/testdb/ by the
# testdb tool whenever a source or the tool changes.
file(GLOB _testdb_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/testdb/*.tsv")
add_custom_command(
  OUTPUT "${MAROS_RESOURCE_DIR}/test.db"
  COMMAND tool_testdb "${CMAKE_SOURCE_DIR}/assets/testdb" "${MAROS_RESOURCE_DIR}/test.db"
  DEPENDS tool_testdb ${_testdb_sources}
  COMMENT "Building test.db from assets/testdb"
  VERBATIM)
add_custom_target(maros_asset_testdb ALL DEPENDS "${MAROS_RESOURCE_DIR}/test.db")
