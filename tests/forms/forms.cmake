# The windows built from their layout tables, their frames and the program's
# look, on the offscreen platform.
quillon_qt_test(form_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/form_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_look_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frames_test.cpp
  LIBS quillon_forms quillon_code_dialogs
)
