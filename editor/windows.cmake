if(QUILLON_GUI)
  # The main window and the scene and page dialogs on Qt, and the preview
  # window that is added to the main window.
  add_library(quillon_editor_windows STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/briefing.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/bpage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/bscene.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/newpage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/main_window_preview.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/preview_picture.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/preview_window.cpp
  )
  set_target_properties(quillon_editor_windows PROPERTIES AUTOMOC ON)
  target_link_libraries(quillon_editor_windows PUBLIC quillon_commands quillon_forms quillon_qt_services Qt6::Widgets)
  quillon_warnings(quillon_editor_windows)
endif()
