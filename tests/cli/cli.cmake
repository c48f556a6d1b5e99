# quillon-cli run as a user runs it: its commands on the fixture briefings,
# missions and HOG archives.
add_executable(cli_tests ${CMAKE_CURRENT_LIST_DIR}/cli_test.cpp ${CMAKE_CURRENT_LIST_DIR}/cli_mission_test.cpp)
target_link_libraries(cli_tests PRIVATE quillon_core GTest::gtest GTest::gtest_main)
target_compile_definitions(cli_tests PRIVATE
  QUILLON_CLI="$<TARGET_FILE:quillon-cli>"
  QUILLON_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
add_dependencies(cli_tests quillon-cli)
quillon_warnings(cli_tests)
gtest_discover_tests(cli_tests DISCOVERY_MODE PRE_TEST)

# The page as the game shows it: quillon-cli preview on a briefing and a game
# folder made by the test, its PNG picture read back with libpng.
find_package(PNG REQUIRED)
add_executable(cli_preview_tests ${CMAKE_CURRENT_LIST_DIR}/cli_preview_test.cpp)
target_link_libraries(cli_preview_tests PRIVATE quillon_words PNG::PNG GTest::gtest GTest::gtest_main)
target_compile_definitions(cli_preview_tests PRIVATE QUILLON_CLI="$<TARGET_FILE:quillon-cli>")
add_dependencies(cli_preview_tests quillon-cli)
quillon_warnings(cli_preview_tests)
gtest_discover_tests(cli_preview_tests DISCOVERY_MODE PRE_TEST)


# quillon-cli layout: a scene's characters and events as JSON lines.
add_executable(cli_layout_tests ${CMAKE_CURRENT_LIST_DIR}/cli_layout_test.cpp)
target_link_libraries(cli_layout_tests PRIVATE quillon_core GTest::gtest GTest::gtest_main)
target_compile_definitions(cli_layout_tests PRIVATE QUILLON_CLI="$<TARGET_FILE:quillon-cli>")
add_dependencies(cli_layout_tests quillon-cli)
quillon_warnings(cli_layout_tests)
gtest_discover_tests(cli_layout_tests DISCOVERY_MODE PRE_TEST)
