# The preview window beside the real main window, on the offscreen platform,
# with a game folder made by the test.
quillon_qt_test(preview_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/preview_window_test.cpp
  LIBS quillon_editor_windows)
