# Faults the fuzzers of fuzz/ found, each shown by the smallest briefing and
# steps that have it, on the headless editor.
add_executable(fuzz_found_tests ${CMAKE_CURRENT_LIST_DIR}/fuzz_found_test.cpp)
target_link_libraries(fuzz_found_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(fuzz_found_tests)
gtest_discover_tests(fuzz_found_tests DISCOVERY_MODE PRE_TEST)
