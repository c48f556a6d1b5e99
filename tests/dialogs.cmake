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
