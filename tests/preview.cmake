# The page as the game shows it: quillon-cli preview on a briefing and a game
# folder made by the test, its PNG picture read back with libpng.
find_package(PNG REQUIRED)
add_executable(cli_preview_tests ${CMAKE_CURRENT_LIST_DIR}/cli_preview_test.cpp)
target_link_libraries(cli_preview_tests PRIVATE quillon_words PNG::PNG GTest::gtest GTest::gtest_main)
target_compile_definitions(cli_preview_tests PRIVATE QUILLON_CLI="$<TARGET_FILE:quillon-cli>")
add_dependencies(cli_preview_tests quillon-cli)
quillon_warnings(cli_preview_tests)
gtest_discover_tests(cli_preview_tests DISCOVERY_MODE PRE_TEST)

# The preview window beside the real main window, on the offscreen platform,
# with a game folder made by the test.
quillon_qt_test(preview_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/preview_window_test.cpp
  LIBS quillon_editor_windows)
