# The editing commands of the main window, run headless with scripted answers:
# Edit Code and Insert Code, and the scene and page commands.
add_executable(code_command_tests
  ${CMAKE_CURRENT_LIST_DIR}/edit_code_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insert_code_test.cpp
)
target_link_libraries(code_command_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(code_command_tests)
gtest_discover_tests(code_command_tests DISCOVERY_MODE PRE_TEST)

add_executable(structure_command_tests
  ${CMAKE_CURRENT_LIST_DIR}/scene_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_command_test.cpp
)
target_link_libraries(structure_command_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(structure_command_tests)
gtest_discover_tests(structure_command_tests DISCOVERY_MODE PRE_TEST)

# The scene and page model as the main window runs it: the lists and the page
# box in step with the document, on the in-memory services.
# Undo and redo of every change, on the in-memory services.
add_executable(undo_tests ${CMAKE_CURRENT_LIST_DIR}/undo_test.cpp)
target_link_libraries(undo_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(undo_tests)
gtest_discover_tests(undo_tests DISCOVERY_MODE PRE_TEST)

add_executable(navigation_tests ${CMAKE_CURRENT_LIST_DIR}/navigation_test.cpp)
target_link_libraries(navigation_tests PRIVATE quillon_commands quillon_memory GTest::gtest GTest::gtest_main)
quillon_warnings(navigation_tests)
gtest_discover_tests(navigation_tests DISCOVERY_MODE PRE_TEST)
