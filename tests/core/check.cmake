# The briefing checker: its rules on small texts, its messages, and the check
# command run on the fixture briefings in fixtures/check.
add_executable(check_tests ${CMAKE_CURRENT_LIST_DIR}/check_test.cpp)
target_link_libraries(check_tests PRIVATE quillon_cli GTest::gtest GTest::gtest_main)
target_compile_definitions(check_tests PRIVATE
  QUILLON_CLI="$<TARGET_FILE:quillon-cli>"
  QUILLON_CHECK_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/check")
add_dependencies(check_tests quillon-cli)
quillon_warnings(check_tests)
gtest_discover_tests(check_tests DISCOVERY_MODE PRE_TEST)
