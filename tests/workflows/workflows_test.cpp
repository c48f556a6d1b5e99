// The editor's workflows on their own: what Open takes on, the entries Open
// and Save choose, and a selection as the scene list makes it.
#include "workflows/briefing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codec.h"
#include "core/model.h"
#include "test_support.h"

namespace quillon::workflows {
namespace {

TEST(Open, OutcomesAsValues) {
  quillon::testing::TempDir dir;
  struct Case {
    std::string name;
    std::string bytes;
    core::OpenedBriefing::Status status;
    bool dataAfterEndMarker;
    std::int16_t editMode;
    std::vector<std::string> scenes;
    int firstEntry;
  };
  const Case cases[] = {
      {"two.txt", "$S1\r\nOne\r\n$S2\r\n$Zpic.pcx\r\n$S", core::OpenedBriefing::Status::Opened, false, 2, {"1", "2"}, 0},
      // Level 9 has no "$S9" of its own line: the first entry that loads is the second.
      {"first.txt", "$S9x\r\nA\r\n$S3\r\nB\r\n$S", core::OpenedBriefing::Status::Opened, false, 1, {"9x", "3"}, 1},
      {"after.txt", "$S1\r\nOne\r\n$S\r\nmore", core::OpenedBriefing::Status::Opened, true, 1, {"1"}, 0},
      {"none.txt", "no scene here", core::OpenedBriefing::Status::NotABriefing, false, 2, {}, 0},
  };
  for (const Case& c : cases) {
    const std::string path = dir / c.name;
    quillon::testing::WriteFile(path, c.bytes);
    const Opened opened = Open(path, core::Reader::Plain);
    EXPECT_EQ(opened.status, c.status) << c.name;
    EXPECT_EQ(opened.dataAfterEndMarker, c.dataAfterEndMarker) << c.name;
    EXPECT_EQ(opened.file, c.bytes) << c.name << ": the file as read, its end marker in it";
    if (c.status != core::OpenedBriefing::Status::Opened) continue;
    EXPECT_EQ(opened.briefing.editMode, c.editMode) << c.name;
    EXPECT_EQ(opened.briefing.scenes, c.scenes) << c.name;
    EXPECT_EQ(opened.briefing.selected, -1) << c.name << ": nothing is selected yet";
    EXPECT_EQ(opened.firstEntry, c.firstEntry) << c.name;
  }
  const Opened missing = Open(dir / "missing.txt", core::Reader::Plain);
  EXPECT_EQ(missing.status, core::OpenedBriefing::Status::Failed);
  EXPECT_NE(missing.failure.number, 0);
}

TEST(SaveSelectsLastEntry, OnlyWhenItsSceneLoads) {
  core::Document document;
  document.Take("$S1\r\nOne\r\n$S2\r\nTwo\r\n");
  EXPECT_TRUE(SaveSelectsLastEntry(document, "2"));
  EXPECT_TRUE(SaveSelectsLastEntry(document, "2 the reactor")) << "the label reads as level 2";
  EXPECT_FALSE(SaveSelectsLastEntry(document, "7"));
  EXPECT_FALSE(SaveSelectsLastEntry(document, "99999")) << "outside the 16-bit range";
  EXPECT_FALSE(SaveSelectsLastEntry(document, "")) << "an empty list";
}

// Selecting entries one after another, as the scene list does, with what
// the page box holds at each step.
TEST(SelectEntry, AsTheSceneListSelects) {
  struct Step {
    int entry;
    std::string pageBox;  // empty: the document's page as it is
    Selection expected;
    int selected;
    std::vector<std::string> scenes;
    std::string pageShown;
  };
  struct Case {
    std::string text;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"$S1\r\nOne\r\n$S2\r\nTwo\r\n",
       {{0, "", Selection::Loaded, 0, {"1", "2"}, "One\r\n"},
        {0, "", Selection::Unchanged, 0, {"1", "2"}, "One\r\n"},
        {1, "Uno\r\n", Selection::Loaded, 1, {"1", "2"}, "Two\r\n"},
        {2, "", Selection::NoEntry, 1, {"1", "2"}, "Two\r\n"},
        {-1, "", Selection::NoEntry, 1, {"1", "2"}, "Two\r\n"}}},
      // Level 5 has no scene: the scene that was current stays.
      {"$S1\r\nOne\r\n$S5x\r\n", {{0, "", Selection::Loaded, 0, {"1", "5x"}, "One\r\n"},
                                  {1, "", Selection::NotLoaded, 1, {"1", "5x"}, "One\r\n"}}},
      // A scene marker typed into scene 1 adds an entry before the one chosen:
      // the chosen scene's entry moves down by one.
      {"$S1\r\nOne\r\n$S2\r\nTwo\r\n",
       {{0, "", Selection::Loaded, 0, {"1", "2"}, "One\r\n"},
        {1, "One\r\n$S3\r\nThree\r\n", Selection::Loaded, 2, {"1", "3", "2"}, "Two\r\n"}}},
  };
  for (const Case& c : cases) {
    Briefing briefing;
    briefing.document.Take(c.text);
    briefing.scenes = core::SceneLabels(c.text);
    for (const Step& step : c.steps) {
      const Selection got = step.pageBox.empty() ? SelectEntry(briefing, step.entry)
                                                 : SelectEntry(briefing, step.entry, step.pageBox);
      EXPECT_EQ(got, step.expected) << c.text << " entry " << step.entry;
      EXPECT_EQ(briefing.selected, step.selected) << c.text << " entry " << step.entry;
      EXPECT_EQ(briefing.scenes, step.scenes) << c.text << " entry " << step.entry;
      EXPECT_EQ(briefing.document.PageBoxText(), step.pageShown) << c.text << " entry " << step.entry;
    }
  }
}

// Selecting pages as the page list does: a page break typed into the stored
// page moves the pages after it down by one.
TEST(SelectPage, AsThePageListSelects) {
  struct Step {
    int page;
    std::string pageBox;  // empty: the document's page as it is
    PageSelection expected;
    int current;
    std::string pageShown;
  };
  const std::string scene = "$S1\r\nOne\r\n$P\r\nTwo\r\n$P\r\nThree\r\n";
  const Step steps[] = {
      {2, "", PageSelection::Shown, 2, "Two\r\n"},
      {4, "", PageSelection::OutOfRange, 2, "Two\r\n"},
      {3, "Two\r\n$P\r\nTwo and a half\r\n", PageSelection::Shown, 4, "Three\r\n"},
      {1, "", PageSelection::Shown, 1, "One\r\n"},
  };
  Briefing briefing;
  briefing.document.Take(scene);
  briefing.scenes = core::SceneLabels(scene);
  ASSERT_EQ(SelectPage(briefing.document, 1), PageSelection::NoPage) << "no scene is current yet";
  ASSERT_EQ(SelectFirstEntry(briefing), Selection::Loaded);
  for (const Step& step : steps) {
    const PageSelection got = step.pageBox.empty() ? SelectPage(briefing.document, step.page)
                                                   : SelectPage(briefing.document, step.page, step.pageBox);
    EXPECT_EQ(got, step.expected) << "page " << step.page;
    EXPECT_EQ(briefing.document.CurrentPage(), step.current) << "page " << step.page;
    EXPECT_EQ(briefing.document.PageBoxText(), step.pageShown) << "page " << step.page;
  }
}

TEST(SelectFirstEntry, LeavesNothingCurrentWhenNoSceneLoads) {
  Briefing briefing;
  briefing.document.Take("$S7x\r\nA\r\n");
  briefing.scenes = core::SceneLabels(briefing.document.BriefingText());
  EXPECT_EQ(SelectFirstEntry(briefing), Selection::NotLoaded);
  EXPECT_EQ(briefing.document.SceneStart(), 0);
  EXPECT_FALSE(briefing.document.PageIsCurrent());
}

TEST(Save, WritesWhatSavedTextSaid) {
  quillon::testing::TempDir dir;
  const std::string texts[] = {"$S1\r\nOne\r\n$S2\r\nTwo", "$S1\r\nOne\r\n$S2\r\n$T", "$S1\r\n$S9x\r\n"};
  for (const std::string& text : texts) {
    Briefing briefing;
    briefing.document.Take(text);
    briefing.scenes = core::SceneLabels(text);
    ASSERT_EQ(SelectEntry(briefing, FirstEntryFor(briefing.document)), Selection::Loaded) << text;
    const std::string expected = SavedText(briefing.document, briefing.document.PageBoxText());
    const std::string path = dir / "saved.txb";
    ASSERT_EQ(Save(briefing, path).outcome.status, core::WriteOutcome::Status::Written) << text;
    EXPECT_EQ(core::DecodeBriefing(quillon::testing::ReadFile(path)), expected) << text;
  }
}

}  // namespace
}  // namespace quillon::workflows
