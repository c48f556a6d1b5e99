/*
 * Checks, by tables of paths and expected results, how a path is split into folder, name and
 * extension and how a name is proposed for an encoded briefing. Both "/" and "\\" separate
 * folders, while a drive's colon does not. The extension rule is the unusual one: it starts at the
 * name's first dot, and the proposed name has to satisfy that same rule, so the last test feeds
 * its results back through the name and extension functions.
 */
#include "core/filenames.h"

#include <gtest/gtest.h>

#include "core/codes.h"

namespace quillon::core {
namespace {

TEST(FileNamePart, TakesTheTextAfterTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\BRIEF\\LEVEL1.TXB", "LEVEL1.TXB"},
      {"LEVEL1.TXB", "LEVEL1.TXB"},
      {"C:\\BRIEF\\", ""},
      {"C:NAME.TXB", "C:NAME.TXB"},
      {"/home/modder/missions/brief.txb", "brief.txb"},
      {"/home/my.folder/brief", "brief"},
      {"relative/dir\\mixed.txt", "mixed.txt"},
      {"", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(FileNamePart(path), name) << path;
}

TEST(FileExtension, TakesUpToThreeCharactersAfterTheFirstDot) {
  // Without a dot the extension is taken from the start of the name, so "README" gives "REA".
  const std::pair<const char*, const char*> cases[] = {
      {"LEVEL1.TXB", "TXB"}, {"MY.BRIEF.TXB", "BRI"}, {"BRIEF.OLD.TXB", "OLD"},
      {"README", "REA"},     {"A.TEXT", "TEX"},       {"NAME.", ""},
      {"", ""},              {"x.t", "t"},            {"brief.Txb", "Txb"},
  };
  for (const auto& [name, extension] : cases) EXPECT_EQ(FileExtension(name), extension) << name;
}

TEST(FolderPart, TakesTheTextUpToTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/modder/missions/brief.txb", "/home/modder/missions/"},
      {"/brief.txb", "/"},
      {"brief.txb", ""},
      {"/home/my.folder/", "/home/my.folder/"},
      {"C:\\BRIEF\\LEVEL1.TXB", "C:\\BRIEF\\"},
      {"", ""},
  };
  for (const auto& [path, folder] : cases) {
    EXPECT_EQ(FolderPart(path), folder) << path;
    // Folder and name together give back the whole path, so the separator belongs to the folder
    // part and nothing is lost.
    EXPECT_EQ(FolderPart(path) + FileNamePart(path), path) << path;
  }
}

// Whatever it gives, Open reads as encoded: the three characters after the
// name's first "." are txb.
TEST(WithEncodedExtension, GivesANameThatOpensAsEncoded) {
  // The new extension is in capitals when the name has no small letters: "BRIEF.TXT" gives
  // "BRIEF.TXB", but "Brief.TXT" gives "Brief.txb".
  const std::pair<const char*, const char*> cases[] = {
      {"/m/one.txt", "/m/one.txb"},
      {"/m/one.txb", "/m/one.txb"},
      {"/m/BRIEF.TXB", "/m/BRIEF.TXB"},
      {"/m/Brief.TxB", "/m/Brief.TxB"},
      {"/m/BRIEF.TXT", "/m/BRIEF.TXB"},
      {"/m/Brief.TXT", "/m/Brief.txb"},
      {"/m/one", "/m/one.txb"},
      {"/m/LEVEL1", "/m/LEVEL1.TXB"},
      {"/m/txbnotes", "/m/txbnotes.txb"},
      {"/m/one.bak", "/m/one.txb"},
      {"/m/my.brief.txb", "/m/my.txb"},
      {"/m/brief.txbak", "/m/brief.txbak"},
      {"/m/NAME.", "/m/NAME.TXB"},
      {"/my.folder/one", "/my.folder/one.txb"},
      {"one.txt", "one.txb"},
      {"/m/", "/m/"},
      {"", ""},
  };
  for (const auto& [path, proposed] : cases) {
    EXPECT_EQ(WithEncodedExtension(path), proposed) << path;
    const std::string name = FileNamePart(proposed);
    // A path that names no file, such as "/m/", comes back unchanged and has no extension to
    // check.
    if (!name.empty()) {
      EXPECT_TRUE(EqualsNoCase(FileExtension(name), "txb")) << path;
    }
  }
}

}  // namespace
}  // namespace quillon::core
