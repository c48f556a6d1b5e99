# The checker's findings in the main window: counted, marked in the page box
# and listed, on real widgets.
quillon_qt_test(main_window_findings_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_findings_test.cpp
  LIBS quillon_editor_windows)
