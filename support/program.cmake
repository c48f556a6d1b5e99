# The editor itself.
find_package(Fontconfig REQUIRED)
add_executable(quillon ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/startup.cpp)
set_target_properties(quillon PROPERTIES AUTOMOC ON)
target_link_libraries(quillon PRIVATE quillon_editor_windows quillon_dialogs quillon_splash quillon_forms
  quillon_qt_services quillon_commands Qt6::Widgets Fontconfig::Fontconfig)
quillon_warnings(quillon)

# Draws every window into a PNG file: scripts/render-windows.
add_executable(quillon-render ${CMAKE_CURRENT_SOURCE_DIR}/render_windows.cpp)
set_target_properties(quillon-render PROPERTIES AUTOMOC ON)
target_link_libraries(quillon-render PRIVATE quillon_editor_windows quillon_dialogs quillon_splash quillon_forms
  quillon_qt_services quillon_commands quillon_memory Qt6::Widgets)
quillon_warnings(quillon-render)
