# The window-system services in memory, scripted, as the tests and the
# fuzzers run them.
add_executable(memory_services_tests ${CMAKE_CURRENT_LIST_DIR}/memory_services_test.cpp)
target_link_libraries(memory_services_tests PRIVATE quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(memory_services_tests)
gtest_discover_tests(memory_services_tests DISCOVERY_MODE PRE_TEST)

# The window-system services on Qt, driven on the offscreen platform: the code
# page, the page box, the lists, message boxes, file dialogs, modal windows,
# the busy pointer and the small wrappers.
quillon_qt_test(qt_services_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/qt_codepage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_page_box_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_lists_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_services_test.cpp
  LIBS quillon_qt_services quillon_memory
)
