# The page as the game shows it: quillon-cli preview on a briefing and a game
# folder made by the test, its PNG picture read back with libpng.
find_package(PNG REQUIRED)
add_executable(cli_preview_tests ${CMAKE_CURRENT_LIST_DIR}/cli_preview_test.cpp)
target_link_libraries(cli_preview_tests PRIVATE quillon_core PNG::PNG GTest::gtest GTest::gtest_main)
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

# The preview window beside the real main window, on the offscreen platform,
# with a game folder made by the test.
quillon_qt_test(preview_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/preview_window_test.cpp
  LIBS quillon_editor_windows)

# Where the windows open on a small screen: the offscreen platform given a
# screen of 1280 x 1024.
quillon_qt_test(window_placement_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_placement_test.cpp
  LIBS quillon_editor_windows quillon_memory
  PLATFORM offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/fixtures/screen_1280x1024.json)
