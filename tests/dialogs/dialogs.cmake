# The code dialogs and the text prompt, driven with their real widgets on the
# offscreen platform, the reading and writing of the background pair, and the
# game-version chooser.
quillon_qt_test(dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialog_background_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_color_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_robots_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_bbm_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_bpcx_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_inscode_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_mode_test.cpp
  LIBS quillon_dialogs quillon_memory
)

# What the code dialogs do without their windows: the names they offer.
add_executable(code_dialog_tests ${CMAKE_CURRENT_LIST_DIR}/dialog_names_test.cpp)
target_link_libraries(code_dialog_tests PRIVATE quillon_code_dialogs GTest::gtest GTest::gtest_main)
quillon_warnings(code_dialog_tests)
gtest_discover_tests(code_dialog_tests DISCOVERY_MODE PRE_TEST)
