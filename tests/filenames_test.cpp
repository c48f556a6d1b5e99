/*
 * Checks two helpers that split file names against tables of input and expected output; a failing
 * row prints its input.
 */
#include "core/filenames.h"

#include <gtest/gtest.h>

namespace quillon::core {
namespace {

// Both slashes separate, whichever comes last; a drive colon does not, so "C:NAME.TXB" comes back
// whole.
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

// Without a dot the name's own start is taken, so "README" gives "REA"; letter case is kept.
TEST(FileExtension, TakesUpToThreeCharactersAfterTheFirstDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"LEVEL1.TXB", "TXB"}, {"MY.BRIEF.TXB", "BRI"}, {"BRIEF.OLD.TXB", "OLD"},
      {"README", "REA"},     {"A.TEXT", "TEX"},       {"NAME.", ""},
      {"", ""},              {"x.t", "t"},            {"brief.Txb", "Txb"},
  };
  for (const auto& [name, extension] : cases) EXPECT_EQ(FileExtension(name), extension) << name;
}

}  // namespace
}  // namespace quillon::core
