# The main window's commands, run headless with scripted answers.
add_executable(command_tests
  ${CMAKE_CURRENT_LIST_DIR}/file_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_faults_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hog_briefing_test.cpp
)
target_link_libraries(command_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(command_tests)
gtest_discover_tests(command_tests DISCOVERY_MODE PRE_TEST)
