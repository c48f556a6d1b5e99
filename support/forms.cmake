# The windows built from their layout tables, their three-dimensional frames,
# centring and the program's look.
add_library(quillon_forms STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/form.cpp ${CMAKE_CURRENT_SOURCE_DIR}/form.h
  ${CMAKE_CURRENT_SOURCE_DIR}/frames.cpp ${CMAKE_CURRENT_SOURCE_DIR}/frames.h
  ${CMAKE_CURRENT_SOURCE_DIR}/layouts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/look.cpp ${CMAKE_CURRENT_SOURCE_DIR}/look.h
  ${CMAKE_CURRENT_SOURCE_DIR}/utility.cpp ${CMAKE_CURRENT_SOURCE_DIR}/utility.h
  ${CMAKE_CURRENT_SOURCE_DIR}/window_manager.cpp ${CMAKE_CURRENT_SOURCE_DIR}/window_manager.h
)
# The window manager's hints and frame requests go to X11 directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(quillon_forms PUBLIC quillon_core quillon_qt_services Qt6::Widgets PRIVATE PkgConfig::XCB)
set_target_properties(quillon_forms PROPERTIES AUTOMOC ON)
quillon_warnings(quillon_forms)
