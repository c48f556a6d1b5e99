# The checker's findings in the main window: counted, marked in the page box
# and listed, on real widgets.
quillon_qt_test(main_window_findings_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_findings_test.cpp
  LIBS quillon_editor_windows)

# The same on the in-memory window.
add_executable(findings_tests ${CMAKE_CURRENT_LIST_DIR}/findings_test.cpp)
target_link_libraries(findings_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(findings_tests)
gtest_discover_tests(findings_tests DISCOVERY_MODE PRE_TEST)
