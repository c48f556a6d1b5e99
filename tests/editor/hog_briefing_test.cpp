// A briefing inside a HOG archive in the editor: Open takes one of the HOG's
// briefing entries, the caption names the HOG and the entry, and Save writes
// it back into that entry alone, every other entry kept byte for byte.
#include <gtest/gtest.h>

#include "core/codec.h"
#include "editor_fixture.h"
#include "gamedata_writers.h"

namespace quillon::editor {
namespace {

using quillon::testing::HogBytes;
using quillon::testing::HogFiles;
using quillon::testing::ReadFile;
using quillon::testing::WriteFile;

constexpr std::string_view Text = "$S1\r\nHello\r\n$S2\r\nSecond\r\n$S";
const std::string Level(3000, 'L');

class HogBriefingTest : public EditorTest {
 protected:
  std::string MakeHog(const HogFiles& files) {
    const std::string path = dir / "mine.hog";
    WriteFile(path, HogBytes(files));
    return path;
  }
};

TEST_F(HogBriefingTest, OpensTheOneBriefingAndSavesItBackIntoItsEntry) {
  const HogFiles files{{"level1.rl2", Level}, {"MINE.TXB", core::EncodeBriefing(Text)}, {"level2.rl2", Level}};
  const std::string hog = MakeHog(files);
  h.editor.OpenFile(hog);
  ASSERT_EQ(h.editor.file.CurrentFileName(), hog);
  EXPECT_EQ(h.editor.file.HogEntry(), "MINE.TXB");
  EXPECT_EQ(h.caption.Text(), "Quillon [" + hog + ": MINE.TXB]");
  EXPECT_EQ(h.Cmb_Scene.Entries(), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(h.dialogs.Choices().empty()) << "one briefing: nothing to choose";

  h.Txt_Edit.Type("A longer ");
  ASSERT_TRUE(h.editor.Save());
  EXPECT_TRUE(h.files.Shown().empty()) << "no Save dialog: the briefing goes back into its entry";
  EXPECT_EQ(ReadFile(hog),
            HogBytes({files[0], {"MINE.TXB", core::EncodeBriefing("$S1\r\nA longer Hello\r\n$S2\r\nSecond\r\n$S")},
                      files[2]}));
  EXPECT_FALSE(h.editor.file.Modified());
  EXPECT_EQ(h.caption.Text(), "Quillon [" + hog + ": MINE.TXB]");
}

TEST_F(HogBriefingTest, SeveralBriefingsAreChosenFromAndPlainOnesStayPlain) {
  const HogFiles files{{"one.txb", core::EncodeBriefing(Text)}, {"pic.pcx", "PCX"}, {"two.tex", "$S1\r\nPlain\r\n"}};
  const std::string hog = MakeHog(files);
  h.dialogs.ScriptChoice(1);
  h.editor.OpenFile(hog);
  ASSERT_EQ(h.dialogs.Choices().size(), 1u);
  EXPECT_EQ(h.dialogs.Choices()[0].prompt, "Briefings in this HOG file:");
  EXPECT_EQ(h.dialogs.Choices()[0].title, "Open from HOG");
  EXPECT_EQ(h.dialogs.Choices()[0].items, (std::vector<std::string>{"one.txb", "two.tex"}));
  EXPECT_EQ(h.editor.file.HogEntry(), "two.tex");
  EXPECT_EQ(h.Txt_Edit.Text(), "Plain\r\n");
  h.Txt_Edit.Type("Still ");
  ASSERT_TRUE(h.editor.Save());
  EXPECT_EQ(ReadFile(hog), HogBytes({files[0], files[1], {"two.tex", "$S1\r\nStill Plain\r\n$S"}}));

  // Cancelled, or the entry gone from the archive while the chooser was up:
  // nothing changes.
  h.dialogs.ScriptChoice(std::nullopt);
  h.editor.OpenFile(hog);
  EXPECT_EQ(h.editor.file.HogEntry(), "two.tex");
  EXPECT_EQ(h.Txt_Edit.Text(), "Still Plain\r\n");
  h.dialogs.ScriptChoiceWith([&](const std::vector<std::string>&) -> std::optional<std::size_t> {
    WriteFile(hog, HogBytes({files[0], files[1]}));
    return 1;
  });
  h.editor.OpenFile(hog);
  EXPECT_EQ(h.editor.file.HogEntry(), "two.tex");
  EXPECT_EQ(h.messages.Log().back().text, "Error #2, No such file or directory");
  // No HOG at all any more by then: said so, not that the entry is missing.
  WriteFile(hog, HogBytes(files));
  h.dialogs.ScriptChoiceWith([&](const std::vector<std::string>&) -> std::optional<std::size_t> {
    WriteFile(hog, "not a hog any more");
    return 1;
  });
  h.editor.OpenFile(hog);
  EXPECT_EQ(h.editor.file.HogEntry(), "two.tex");
  EXPECT_EQ(h.messages.Log().back().text, "Error #22, Invalid argument");
  EXPECT_TRUE(h.dialogs.ScriptDone());
}

TEST_F(HogBriefingTest, AHogNamedAtStartUpListsItsBriefingsToChooseFrom) {
  const std::string hog =
      MakeHog({{"level1.rl2", Level}, {"a.txb", core::EncodeBriefing(Text)}, {"b.txb", core::EncodeBriefing(Text)}});
  h.dialogs.ScriptChoice(1);
  h.editor.Load(hog);
  ASSERT_EQ(h.dialogs.Choices().size(), 1u);
  EXPECT_EQ(h.dialogs.Choices()[0].items, (std::vector<std::string>{"a.txb", "b.txb"}));
  EXPECT_EQ(h.editor.file.HogEntry(), "b.txb");
  EXPECT_EQ(h.caption.Text(), "Quillon [" + hog + ": b.txb]");

  // An entry past the editor's limit is refused as a file is.
  HeadlessEditor fresh;
  const std::string big = dir / "big.hog";
  WriteFile(big, HogBytes({{"big.txb", std::string(65001, 'x')}}));
  fresh.editor.OpenFile(big);
  EXPECT_EQ(fresh.editor.file.CurrentFileName(), "");
  EXPECT_EQ(fresh.messages.Log().back().text, "This file is too large to edit");
}

TEST_F(HogBriefingTest, RefusalsLeaveTheArchiveAndTheEditorAsTheyWere) {
  const std::string empty = MakeHog({{"level1.rl2", Level}});
  h.editor.OpenFile(empty);
  EXPECT_EQ(h.editor.file.CurrentFileName(), "");
  EXPECT_EQ(h.messages.Log().back().text, "This HOG file holds no briefing");

  const std::string hog = dir / "other.hog";
  const std::string bytes = HogBytes({{"other.txb", core::EncodeBriefing(Text)}});
  WriteFile(hog, bytes);
  h.editor.OpenFile(hog);
  ASSERT_EQ(h.editor.file.HogEntry(), "other.txb");
  h.Txt_Edit.Type("x");
  // Another program made the archive something else meanwhile.
  WriteFile(hog, "not a hog any more");
  EXPECT_FALSE(h.editor.Save());
  EXPECT_EQ(ReadFile(hog), "not a hog any more");
  EXPECT_TRUE(h.editor.file.Modified());
  EXPECT_EQ(h.caption.Text(), "Quillon [" + hog + ": other.txb]");

  // A briefing made by New is saved through the dialog, as a file of its own.
  WriteFile(hog, bytes);
  h.editor.file.Saved(true);
  NewBriefing(1);
  const std::string out = dir / "new.txb";
  h.files.ScriptPath(out);
  ASSERT_TRUE(h.editor.Save());
  EXPECT_EQ(ReadFile(hog), bytes);
  EXPECT_EQ(h.editor.file.HogEntry(), "");
  EXPECT_EQ(h.caption.Text(), "Quillon [" + out + "]");
}

}  // namespace
}  // namespace quillon::editor
