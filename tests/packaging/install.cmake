# What `cmake --install` puts in place for the desktop, checked in a folder of
# the test's own. The packaging exists with the editor only.
if(NOT TARGET quillon-icons)
  return()
endif()
add_test(NAME install COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${PROJECT_BINARY_DIR})
# The Debian package made from the same rules (scripts/make-deb).
add_test(NAME deb COMMAND ${CMAKE_CURRENT_LIST_DIR}/deb_test.sh ${PROJECT_BINARY_DIR})
