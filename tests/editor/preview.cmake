# The preview window beside the real main window, on the offscreen platform,
# with a game folder made by the test.
quillon_qt_test(preview_window_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/preview_window_test.cpp
  LIBS quillon_editor_windows)

# Where the windows open on a small screen: the offscreen platform given a
# screen of 1280 x 1024.
quillon_qt_test(window_placement_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_placement_test.cpp
  LIBS quillon_editor_windows quillon_memory
  PLATFORM offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/screen_1280x1024.json)
