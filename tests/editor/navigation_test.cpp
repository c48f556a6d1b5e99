// The scene and page lists and the page box on the in-memory services: what
// selecting an entry stores and shows, and the lists following the text.
#include "editor/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document.h"
#include "core/model.h"
#include "core/text.h"
#include "services/memory/memory_services.h"
#include "services/shared_state.h"

namespace quillon::editor {
namespace {

using namespace std::string_view_literals;

class ModelTest : public ::testing::Test {
 protected:
  void Load(std::string_view text) {
    document.Take(std::string(text));
    model.WarnOfDataAfterEndMarker(document.StripEndMarker());
    shared.EditMode = document.DetectEditMode();
    model.ClearCurrent();
    model.FillSceneList();
    if (scenes.Count() > 0) scenes.Select(0);
  }

  // Stores the open page and scene, as Save does first.
  const std::string& Stored() {
    model.StorePage();
    model.StoreScene();
    return document.BriefingText();
  }

  void SelectEverySceneAndPage() {
    for (int s = 0; s < scenes.Count(); ++s) {
      scenes.Select(s);
      for (int p = 0; p < pages.Count(); ++p) pages.Select(p);
      if (pages.Count() > 1) pages.Select(0);
    }
    scenes.Select(0);
  }

  void ExpectPageStored() {
    EXPECT_EQ(core::Slice(document.SceneText(), document.PageStart(), document.PageEnd()), document.PageText());
  }
  void ExpectSceneStored() {
    EXPECT_EQ(core::Slice(document.BriefingText(), document.SceneStart(), document.SceneEnd()), document.SceneText());
  }

  int MessagesSaying(std::string_view text) const {
    int n = 0;
    for (const auto& m : messages.Log()) n += m.text == text;
    return n;
  }

  services::SharedState shared;
  core::Document document;
  services::MemoryList scenes;
  services::MemoryList pages;
  services::MemoryTextBox box;
  services::MemoryMessageBoxes messages;
  Navigation model{document, scenes, pages, box, messages};
};

TEST_F(ModelTest, PagesShowWithoutTheirMarkerLineAndStoreBackWithIt) {
  Load("$S1\r\nHello\r\n$P\r\nWorld\r\n");
  EXPECT_EQ(pages.Entries(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(document.CurrentPage(), 1);
  EXPECT_EQ(box.Text(), "Hello\r\n");
  pages.Select(1);
  EXPECT_EQ(box.Text(), "World\r\n");
  EXPECT_EQ(document.PageText(), "$P\r\nWorld\r\n");
  model.StorePage();
  EXPECT_EQ(document.SceneText(), "$S1\r\nHello\r\n$P\r\nWorld\r\n");
  ExpectPageStored();
}

TEST_F(ModelTest, ShowPageOutOfRangeChangesNothing) {
  Load("$S1\r\nOnly page\r\n");
  EXPECT_EQ(document.CountPages(), 1);
  model.ShowPage(2);
  ASSERT_EQ(messages.Log().size(), 1u);
  EXPECT_EQ(messages.Log()[0].text, "Page number out of range");
  EXPECT_EQ(messages.Log()[0].title, "Error");
  EXPECT_EQ(document.CurrentPage(), 1);
  EXPECT_EQ(box.Text(), "Only page\r\n");
}

TEST_F(ModelTest, ClearingPageOneLeavesTheHeaderBeforeTheNextMarker) {
  Load("$S1\r\nHello\r\n$P\r\nWorld\r\n");
  box.SetText("");
  EXPECT_EQ(Stored(), "$S1\r\n$P\r\nWorld\r\n");
  ExpectPageStored();
  ExpectSceneStored();
}

TEST_F(ModelTest, EditsAreKeptAcrossPageAndSceneChanges) {
  Load("$S1\r\none\r\n$P\r\ntwo\r\n$P\r\nthree\r\n$S2\r\nother\r\n");
  pages.Select(1);
  box.SetSelection(0, 0);
  box.Type("edited ");
  pages.Select(2);
  EXPECT_EQ(box.Text(), "three\r\n");
  pages.Select(1);
  EXPECT_EQ(box.Text(), "edited two\r\n");
  scenes.Select(1);
  EXPECT_EQ(box.Text(), "other\r\n");
  scenes.Select(0);
  pages.Select(1);
  EXPECT_EQ(box.Text(), "edited two\r\n");
  EXPECT_EQ(Stored(), "$S1\r\none\r\n$P\r\nedited two\r\n$P\r\nthree\r\n$S2\r\nother\r\n");
}

TEST_F(ModelTest, LevelTwelveBeforeLevelOneBothLoad) {
  Load("$S12\r\ntwelve\r\n$S1\r\none\r\n");
  EXPECT_EQ(scenes.Entries(), (std::vector<std::string>{"12", "1"}));
  EXPECT_EQ(box.Text(), "twelve\r\n");
  scenes.Select(1);
  EXPECT_EQ(box.Text(), "one\r\n");
  EXPECT_EQ(MessagesSaying("Error loading scene"), 0);
}

TEST_F(ModelTest, LabelWithCommentLoadsItsLevel) {
  Load("$S1\r\none\r\n$S5 the reactor\r\nfive\r\n");
  scenes.Select(1);
  EXPECT_EQ(box.Text(), "five\r\n");
}

TEST_F(ModelTest, FailedSceneSelectionKeepsTheCurrentScene) {
  Load("$S1\r\none\r\n$P\r\npage two\r\n$S40000\r\nbig\r\n$S7x\r\nseven\r\n");
  pages.Select(1);
  const std::string scene = document.SceneText();
  for (int entry : {1, 2}) {  // beyond the 16-bit range; a letter after the key
    messages.ClearLog();
    scenes.Select(entry);
    EXPECT_EQ(MessagesSaying("Error loading scene"), 1) << scenes.Text(entry);
    EXPECT_EQ(messages.Log().back().title, "") << "the application title";
    EXPECT_EQ(document.SceneText(), scene);
    EXPECT_EQ(box.Text(), "page two\r\n");
    EXPECT_EQ(scenes.Selected(), entry) << "the list shows the entry that failed";
  }
}

TEST_F(ModelTest, FirstMarkerOnTheHeaderLineNeverRepeatsText) {
  Load("$S1 intro $P\r\nText\r\n$S2\r\nMore\r\n");
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(document.CountPages(), 2);
  box.Type("abc");
  pages.Select(1);
  EXPECT_EQ(box.Text(), "Text\r\n");
  EXPECT_EQ(Stored(), "$S1 intro abc$P\r\nText\r\n$S2\r\nMore\r\n");
}

TEST_F(ModelTest, OddMarkerLinesShowWholeAndStoreUnchanged) {
  Load("$S1\r\nA\r\n$P comment\r\nB\r\n$p\r\nC\r\n");
  pages.Select(1);
  EXPECT_EQ(box.Text(), "$P comment\r\nB\r\n") << "shown with its marker line";
  pages.Select(2);
  EXPECT_EQ(box.Text(), "C\r\n") << "a lower-case marker line is hidden";
  EXPECT_EQ(document.PageMarker(), "$p\r\n");
  pages.Select(0);
  EXPECT_EQ(Stored(), "$S1\r\nA\r\n$P comment\r\nB\r\n$p\r\nC\r\n");
}

TEST_F(ModelTest, StorePageWithKeepPageTextWritesPageText) {
  Load("$S1\r\nA\r\n$P\r\nB\r\n");
  pages.Select(1);
  document.KeepPage("");
  model.StorePage();
  EXPECT_FALSE(document.KeepPageText()) << "one-shot";
  EXPECT_EQ(document.SceneText(), "$S1\r\nA\r\n");
  ExpectPageStored();
}

// What the preview shows while the user types: the scene as the next store
// will make it, the document untouched until then.
TEST_F(ModelTest, SceneWithPageIsWhatStorePageWillMake) {
  struct Case {
    const char* text;
    int page;
    const char* box;  // the page box's text, as typed
    bool keep;        // a command set up the page text to store instead
    const char* scene;
    std::int32_t boxStart;
  };
  const Case cases[] = {
      {"$S1\r\nA\r\n$P\r\nB\r\n", 1, "Az\r\n", false, "$S1\r\nAz\r\n$P\r\nB\r\n", 5},
      {"$S1\r\nA\r\n$P\r\nB\r\n", 2, "zB\r\n", false, "$S1\r\nA\r\n$P\r\nzB\r\n", 12},
      {"$S1\r\nA\r\n$PB\r\n", 2, "$PBz\r\n", false, "$S1\r\nA\r\n$PBz\r\n", 8},
      {"$S1\r\nA\r\n$P\r\nB\r\n", 2, "ignored", true, "$S1\r\nA\r\n", 12},
      {"$S1\r\nA\r\n$P\r\nB\r\n", 2, "a $P\r\nnew page\r\n", false,
       "$S1\r\nA\r\n$P\r\na $P\r\nnew page\r\n", 12},
  };
  for (const Case& c : cases) {
    Load(c.text);
    pages.Select(c.page - 1);
    box.SetText(c.box);
    if (c.keep) document.KeepPage("");
    const std::string before = document.SceneText();
    EXPECT_EQ(document.SceneWithPage(box.Text()), c.scene) << c.text << " page " << c.page;
    EXPECT_EQ(document.PageBoxStart(), c.boxStart) << c.text << " page " << c.page;
    EXPECT_EQ(document.SceneText(), before) << "nothing stored yet";
    EXPECT_EQ(document.KeepPageText(), c.keep);
    model.StorePage();
    EXPECT_EQ(document.SceneText(), c.scene) << "the store makes the same";
  }
}

TEST_F(ModelTest, StoresWithZeroPositionsDoNothing) {
  Load("$S1\r\nA\r\n$S2\r\nB\r\n");
  document.ForgetCurrentPage();
  box.SetText("typed");
  model.StorePage();
  EXPECT_EQ(document.SceneText(), "$S1\r\nA\r\n");
  document.ForgetCurrentScene();
  model.StoreScene();
  EXPECT_EQ(document.BriefingText(), "$S1\r\nA\r\n$S2\r\nB\r\n");
}

TEST_F(ModelTest, DataAfterTheEndMarkerWarnsOnce) {
  Load("$S1\r\nA\r\n$S\r\nB\r\n");
  EXPECT_EQ(MessagesSaying("Warning:  Data has been found after the end of the briefing.  "
                           "Including it in last scene."),
            1);
  EXPECT_EQ(document.BriefingText(), "$S1\r\nA\r\n\r\nB\r\n");
  EXPECT_EQ(box.Text(), "A\r\n\r\nB\r\n");
}

// Selecting scenes and pages without typing never changes the briefing,
// whatever its marker lines hold.
TEST_F(ModelTest, SelectingEverythingWithoutTypingChangesNothing) {
  const std::string_view briefings[] = {
      "$S1\r\nHello\r\n$P\r\nWorld\r\n$S2\r\nSecond\r\n$P\r\n$P\r\nLast\r\n"sv,
      "$s1\r\nA\r\n$p\r\nB\r\n$s2\r\n$p\r\nC\r\n"sv,
      "$S1\r\nA\r\n$P comment\r\nB\r\n$P\r\nC\r\n$P"sv,
      "$S1\r\nA\r\n$P\rX\r\n$P\r\n"sv,
      "$S1 intro $P\r\nText\r\n$S2\r\nMore\r\n"sv,
      "$S12\r\ntwelve\r\n$S1\r\none\r\n"sv,
      "$S1\r\nA\r\n$S\r\nB\r\n"sv,
      "$S1\r\nfirst\r\n$S1\r\nsecond\r\n"sv,
      "$S1 a$S2\r\nb\r\n"sv,
      "$S1\r\n$P$P\r\n$P\r\n"sv,
      "$S1\r\n$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n\r\nText\r\n$P\r\nMore\r\n"sv,
      "$S5 comment\r\nfive\r\n$S40000\r\nx\r\n$S6\r\nsix"sv,
      "prologue\r\n$S1\r\nA\r\n"sv,
      "$S1\r\n\n\r\r\x00\xff\r\n$P\r\n\x8f\r\n"sv,
  };
  for (const std::string_view text : briefings) {
    Load(text);
    const std::string loaded = document.BriefingText();
    SelectEverySceneAndPage();
    EXPECT_EQ(Stored(), loaded) << text;
  }
}

// An edit can make or unmake markers: a letter typed after a "$", a paste, a
// custom code. Once stored, the lists follow the text, and the entry the
// user picked is still the page or scene shown.
TEST_F(ModelTest, APageMarkerMadeByTypingJoinsThePageList) {
  Load("$S1\r\nA\r\n$\r\nB\r\n$P\r\nC\r\n");
  box.SetSelection(4, 0);  // right after the "$"
  box.Type("P");
  pages.Select(1);  // the page that read C
  EXPECT_EQ(pages.Entries(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(pages.Selected(), 2);
  EXPECT_EQ(box.Text(), "C\r\n");
  pages.Select(1);
  EXPECT_EQ(box.Text(), "B\r\n");
  EXPECT_EQ(Stored(), "$S1\r\nA\r\n$P\r\nB\r\n$P\r\nC\r\n");
}

TEST_F(ModelTest, APageMarkerLineDeletedLeavesThePageList) {
  Load("$S1\r\nA\r\n$P comment\r\nB\r\n$P\r\nC\r\n");
  pages.Select(1);
  box.SetSelection(0, 12);  // "$P comment" and its line break
  box.UserReplaceSelection("");
  pages.Select(2);  // the page that read C
  EXPECT_EQ(pages.Entries(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(pages.Selected(), 1);
  EXPECT_EQ(box.Text(), "C\r\n");
  pages.Select(0);
  EXPECT_EQ(box.Text(), "A\r\nB\r\n");
}

TEST_F(ModelTest, ASceneMarkerPastedIntoAPageJoinsTheSceneList) {
  Load("$S1\r\none\r\n$S2\r\ntwo\r\n$S3\r\nthree\r\n");
  box.SetSelection(static_cast<int>(box.Text().size()), 0);
  box.UserReplaceSelection("$S7\r\nseven\r\n");
  scenes.Select(2);  // the scene that read three
  EXPECT_EQ(scenes.Entries(), (std::vector<std::string>{"1", "7", "2", "3"}));
  EXPECT_EQ(scenes.Selected(), 3);
  EXPECT_EQ(box.Text(), "three\r\n");
  scenes.Select(1);
  EXPECT_EQ(box.Text(), "seven\r\n");
  EXPECT_EQ(scenes.Entries(), core::SceneLabels(Stored()));
}

// The model finds a scene's pages once and keeps them while the scene's
// text stays as it is: every edit that is stored must bring them in step,
// whether it adds, takes away or keeps the markers. Afterwards the list and
// every page shown follow the text.
TEST_F(ModelTest, ThePagesFollowEveryStoredEdit) {
  struct Case {
    std::string_view text;
    int page;                 // 0-based entry edited
    int start, length;        // the selection replaced in the page box
    std::string_view pasted;  // what replaces it
    int pagesAfter;
  };
  const Case cases[] = {
      {"$S1\r\nA\r\n$P\r\nB\r\n", 0, 0, 0, "$P\r\nnew\r\n", 3},  // a marker more, before the next page
      {"$S1\r\nA\r\n$P\r\nB\r\n$P x\r\nC\r\n", 2, 0, 1, "", 2},  // page 3 loses its "$"
      {"$S1\r\nA\r\n$P\r\nB\r\n", 1, 0, 0, "longer ", 2},           // the later pages move
      {"$S1\r\nA\r\n$P\r\nB\r\n", 1, 0, 1, "B", 2},                 // stored as it was
      {"$S1\r\n$P$P$P", 2, 0, 2, "$P$P$P", 6},                        // markers without line breaks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Load(c.text);
    pages.Select(c.page);
    box.SetSelection(c.start, c.length);
    box.UserReplaceSelection(c.pasted);
    model.StorePage();
    EXPECT_EQ(document.CountPages(), c.pagesAfter);
    EXPECT_EQ(core::CountPagesOf(document.SceneText()), c.pagesAfter);
    EXPECT_EQ(pages.Count(), c.pagesAfter);
    const std::string scene = document.SceneText();
    for (int n = 1; n <= c.pagesAfter; ++n) {
      model.ShowPage(n);
      const core::TextRange range = core::FindPage(scene, n);
      EXPECT_EQ(document.PageStart(), range.start) << "page " << n;
      EXPECT_EQ(box.Text(), core::ViewOfPage(core::Slice(scene, range.start, range.end), n).shown) << "page " << n;
    }
    EXPECT_EQ(document.SceneText(), scene) << "selecting changed nothing";
  }
}

// A command hands a scene text of its own over through StoreScene: the pages
// found before are forgotten there.
TEST_F(ModelTest, ASceneTextHandedOverThroughStoreSceneHasItsOwnPages) {
  Load("$S1\r\nA\r\n$P\r\nB\r\n$P\r\nC\r\n");
  ASSERT_EQ(document.CountPages(), 3);
  document.ReplaceSceneOnNextStore("$S1\r\nX\r\n");
  model.StoreScene();
  EXPECT_EQ(document.BriefingText(), "$S1\r\nX\r\n");
  EXPECT_EQ(document.CountPages(), 1);
}

// The one rule for whether a store keeps the page box: the handler hears it
// whenever it can have changed, so that the page box takes edits only then.
TEST_F(ModelTest, TheCurrentPageHandlerHearsWhetherAPageIsCurrent) {
  std::vector<bool> heard;
  model.SetCurrentPageHandler([&](bool current) { heard.push_back(current); });
  Load("$S1\r\nA\r\n$P\r\nB\r\n$S2x\r\nC\r\n");
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.back()) << "the first page shown";
  EXPECT_TRUE(document.PageIsCurrent());
  pages.Select(1);
  EXPECT_TRUE(heard.back());
  scenes.Select(1);  // "2x" reads as 2, which has no scene
  EXPECT_TRUE(heard.back()) << "a failed selection leaves the page that was current";
  model.ClearCurrent();
  EXPECT_FALSE(heard.back());
  EXPECT_FALSE(document.PageIsCurrent());
  scenes.Select(0);
  EXPECT_TRUE(heard.back());
  document.ForgetCurrentPage();  // as the scene command does before it selects
  scenes.Select(1);
  EXPECT_FALSE(heard.back()) << "nothing loaded, and no page was current";
  EXPECT_FALSE(document.PageIsCurrent());
}

TEST_F(ModelTest, ClearCurrentLeavesNothingToStore) {
  Load("$S1\r\nA\r\n");
  model.ClearCurrent();
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(Stored(), "$S1\r\nA\r\n");
  EXPECT_EQ(document.SceneStart(), 0);
  EXPECT_EQ(document.PageStart(), 0);
}

}  // namespace
}  // namespace quillon::editor
