# The core: the codec, the readers and the writer, the scene and page rules,
# the code table, the layout and the page picture, the game data, missions and
# HOG archives.
add_executable(core_tests
  ${CMAKE_CURRENT_LIST_DIR}/codec_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codec_equivalence_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_history_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filenames_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gamedata_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_picture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/writer_test.cpp
)
target_link_libraries(core_tests PRIVATE quillon_words GTest::gtest GTest::gtest_main)
quillon_warnings(core_tests)
gtest_discover_tests(core_tests DISCOVERY_MODE PRE_TEST)
