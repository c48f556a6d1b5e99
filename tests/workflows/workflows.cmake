# The editor's workflows, and the editor and the tool running them alike: the
# findings of every fixture and of random briefings, in the main window and
# from quillon-cli check.
add_executable(workflows_tests ${CMAKE_CURRENT_LIST_DIR}/agreement_test.cpp ${CMAKE_CURRENT_LIST_DIR}/workflows_test.cpp)
target_link_libraries(workflows_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
target_compile_definitions(workflows_tests PRIVATE
  QUILLON_CLI="$<TARGET_FILE:quillon-cli>"
  QUILLON_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
add_dependencies(workflows_tests quillon-cli)
quillon_warnings(workflows_tests)
gtest_discover_tests(workflows_tests DISCOVERY_MODE PRE_TEST)
