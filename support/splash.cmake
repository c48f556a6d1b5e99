# The splash window and the program's artwork (the splash picture and the
# icon, compiled in as resources).
add_library(quillon_splash STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/splash.cpp ${CMAKE_CURRENT_SOURCE_DIR}/splash.h
  ${CMAKE_CURRENT_SOURCE_DIR}/artwork/artwork.cpp ${CMAKE_CURRENT_SOURCE_DIR}/artwork/artwork.h
  ${CMAKE_CURRENT_SOURCE_DIR}/artwork/artwork.qrc
)
target_link_libraries(quillon_splash PUBLIC quillon_forms Qt6::Widgets)
set_target_properties(quillon_splash PROPERTIES AUTOMOC ON AUTORCC ON)
quillon_warnings(quillon_splash)
