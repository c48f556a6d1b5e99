quillon_qt_test(main_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/main_window_desktop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_undo_test.cpp
  LIBS quillon_editor_windows quillon_dialogs quillon_memory)

# The mission view beside the real main window, with a mission made by the
# test.
quillon_qt_test(mission_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mission_window_test.cpp
  LIBS quillon_editor_windows quillon_memory)
