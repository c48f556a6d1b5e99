# The splash window and its handover to the main window, and the program's
# artwork as the program reads it.
quillon_qt_test(splash_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/splash_test.cpp
  LIBS quillon_splash
)
