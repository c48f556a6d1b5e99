# The window-system services on Qt: message boxes, file dialogs, modal
# windows, the busy pointer, the controls and lists, the page box, and the
# settings kept between runs.
add_library(quillon_qt_services STATIC
  codepage.cpp codepage.h
  page_edit.cpp page_edit.h
  qt_controls.cpp qt_controls.h
  qt_file_dialogs.cpp qt_file_dialogs.h
  qt_lists.cpp qt_lists.h
  qt_page_box.cpp qt_page_box.h
  qt_services.cpp qt_services.h
  qt_settings.cpp qt_settings.h
  simple_combo.cpp simple_combo.h
)
target_link_libraries(quillon_qt_services PUBLIC quillon_core Qt6::Widgets)
set_target_properties(quillon_qt_services PROPERTIES AUTOMOC ON)
quillon_warnings(quillon_qt_services)
