# The words: the layout events' words and where each event stands in the page
# box; the findings' words in the tool and in the editor's lists.
add_executable(words_tests ${CMAKE_CURRENT_LIST_DIR}/layout_events_test.cpp ${CMAKE_CURRENT_LIST_DIR}/findings_test.cpp)
target_link_libraries(words_tests PRIVATE quillon_words GTest::gtest GTest::gtest_main)
quillon_warnings(words_tests)
gtest_discover_tests(words_tests DISCOVERY_MODE PRE_TEST)
