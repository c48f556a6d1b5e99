// The page command: an empty page added before or after the current page, or
// the current page deleted, with the page dialogs answered by scripts.
#include "editor_fixture.h"

namespace quillon::editor {
namespace {

using Labels = std::vector<std::string>;

constexpr std::string_view ThreePages = "$S1\r\nOne\r\n$P\r\nTwo\r\n$P\r\nThree\r\n";
constexpr std::string_view NextScene = "$S2\r\nOther\r\n";

class PageCommandTest : public EditorTest {
 protected:
  // Opens `scene` followed by a second scene and shows page `page` of it.
  // The file is encoded, which keeps every character as it is (a plain file
  // would make a lone CR a line break).
  void ShowPage(std::string_view scene, int page) {
    h.editor.file.Saved(true);  // the next Open asks nothing
    OpenText(std::string(scene) + std::string(NextScene), "brief.txb");
    h.Cmb_Page.Select(page - 1);
    ASSERT_EQ(h.document.CurrentPage(), page);
  }
  // The page dialogs closed with `result`: "delete" (the question answered
  // Yes), "before" or "after" (the placement chosen), or "" (Cancel, No).
  // Records which page was current when the dialog opened.
  void PageCommand(std::string result) {
    h.dialogs.Script(Window::frm_Page, [this, result] {
      pageAsked = h.document.CurrentPage();
      h.shared.CodeResult = result;
    });
    h.editor.PageCommand();
  }
  // The current scene's text as the briefing holds it after storing.
  std::string StoredScene() {
    const std::string& text = Stored();
    EXPECT_TRUE(text.ends_with(NextScene)) << "the next scene is untouched";
    return text.substr(0, text.size() - NextScene.size());
  }
  Labels PageLabels(int n) const {
    Labels labels;
    for (int i = 1; i <= n; ++i) labels.push_back(std::to_string(i));
    return labels;
  }

  int pageAsked = 0;
};

// The current page deleted: the list loses its last label, the page now at
// the selected position is shown, and the scene loses the page's marker and
// text, also the edits typed on it; edits stored before on other pages stay.
TEST_F(PageCommandTest, DeletingThePageShown) {
  struct Case {
    int page;
    std::string scene;
    int selected;
    std::string shown;
  };
  const Case cases[] = {
      {2, "$S1\r\nOne\r\n$P\r\nThree\r\n", 1, "Three\r\n"},
      {3, "$S1\r\nOne\r\n$P\r\nTwo\r\n", 1, "Two\r\n"},
      {1, "$S1\r\nTwo\r\n$P\r\nThree\r\n", 0, "Two\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ShowPage(ThreePages, c.page);
    h.Txt_Edit.Type("lost ");
    h.editor.file.Saved(true);
    const int focus = h.Txt_Edit.FocusCount();
    PageCommand("delete");
    EXPECT_EQ(pageAsked, c.page) << "the dialog asks about the page shown";
    EXPECT_EQ(h.Cmb_Page.Entries(), PageLabels(2));
    EXPECT_EQ(h.Cmb_Page.Selected(), c.selected);
    EXPECT_EQ(h.document.CurrentPage(), c.selected + 1);
    EXPECT_EQ(h.Txt_Edit.Text(), c.shown);
    EXPECT_TRUE(h.editor.file.Modified());
    EXPECT_EQ(h.shared.CodeResult, "");
    EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
    EXPECT_EQ(StoredScene(), c.scene);
    EXPECT_EQ(h.document.CountPages(), 2);
  }

  ShowPage(ThreePages, 1);
  h.Txt_Edit.Type("kept ");
  h.Cmb_Page.Select(2);
  PageCommand("delete");
  EXPECT_EQ(StoredScene(), "$S1\r\nkept One\r\n$P\r\nTwo\r\n");
}

// Page 1 deleted: the following page's "$P" and the line break right after it
// go, and the rest of its marker line stays as the first line of page 1.
TEST_F(PageCommandTest, DeletingPageOneTakesOnlyTheNextMarker) {
  struct Case {
    const char* second;  // page 2 as the scene holds it
    const char* shown;   // the new page 1
  };
  const Case cases[] = {
      {"$P\r\nTwo\r\n", "Two\r\n"},
      {"$p\r\nTwo\r\n", "Two\r\n"},
      {"$P extra words\r\nTwo\r\n", " extra words\r\nTwo\r\n"},
      {"$PTwo\r\n", "Two\r\n"},
      {"$P\r\n", ""},
      {"$P", ""},
      {"$P\rTwo\r\n", "\rTwo\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    ShowPage(std::string("$S1\r\nOne\r\n") + c.second, 1);
    PageCommand("delete");
    EXPECT_EQ(h.Txt_Edit.Text(), c.shown);
    EXPECT_EQ(h.Cmb_Page.Entries(), PageLabels(1));
    EXPECT_EQ(StoredScene(), std::string("$S1\r\n") + c.shown);
  }
}

// The only page of a scene is cleared and kept: nothing beyond the scene goes.
TEST_F(PageCommandTest, DeletingTheOnlyPageClearsIt) {
  ShowPage("$S1\r\nOnly text\r\n", 1);
  h.Txt_Edit.Type("typed ");
  PageCommand("delete");
  EXPECT_EQ(h.Cmb_Page.Entries(), PageLabels(1));
  EXPECT_EQ(h.Cmb_Page.Selected(), 0);
  EXPECT_EQ(h.Txt_Edit.Text(), "");
  EXPECT_TRUE(h.editor.file.Modified());
  EXPECT_EQ(StoredScene(), "$S1\r\n");

  h.editor.file.Saved(true);
  OpenText("$S1\r\nA\r\n$S2\r\nLast\r\n");
  h.Cmb_Scene.Select(1);
  PageCommand("delete");
  EXPECT_EQ(Stored(), "$S1\r\nA\r\n$S2\r\n") << "the last scene of the briefing";
  PageCommand("delete");
  EXPECT_EQ(Stored(), "$S1\r\nA\r\n$S2\r\n") << "an empty page deleted again";
}

// When the first "$P" stands on the header line, page 1 is an empty range:
// deleting it clears nothing and removes nothing.
TEST_F(PageCommandTest, PageOneOnTheHeaderLineHasNothingToDelete) {
  const std::string scene = "$S1 $P\r\nTwo\r\n";
  ShowPage(scene, 1);
  ASSERT_EQ(h.Txt_Edit.Text(), "");
  PageCommand("delete");
  EXPECT_EQ(h.Cmb_Page.Entries(), PageLabels(2));
  EXPECT_EQ(h.Txt_Edit.Text(), "");
  EXPECT_EQ(StoredScene(), scene);
}

// An empty page before or after the current one: the list gains the next
// label, the new page is shown, the other pages keep their text, and the
// edits typed on the current page stay in it.
TEST_F(PageCommandTest, AddingAPage) {
  struct Case {
    int page;
    const char* placement;
    int selected;
    std::string scene;
  };
  const Case cases[] = {
      {2, "before", 1, "$S1\r\nOne\r\n$P\r\n$P\r\nedit Two\r\n$P\r\nThree\r\n"},
      {2, "after", 2, "$S1\r\nOne\r\n$P\r\nedit Two\r\n$P\r\n$P\r\nThree\r\n"},
      {3, "after", 3, "$S1\r\nOne\r\n$P\r\nTwo\r\n$P\r\nedit Three\r\n$P\r\n"},
      {3, "before", 2, "$S1\r\nOne\r\n$P\r\nTwo\r\n$P\r\n$P\r\nedit Three\r\n"},
      {1, "before", 0, "$S1\r\n$P\r\nedit One\r\n$P\r\nTwo\r\n$P\r\nThree\r\n"},
      {1, "after", 1, "$S1\r\nedit One\r\n$P\r\n$P\r\nTwo\r\n$P\r\nThree\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + c.placement);
    ShowPage(ThreePages, c.page);
    h.Txt_Edit.Type("edit ");
    h.editor.file.Saved(true);
    const int focus = h.Txt_Edit.FocusCount();
    PageCommand(c.placement);
    EXPECT_EQ(h.Cmb_Page.Entries(), PageLabels(4));
    EXPECT_EQ(h.Cmb_Page.Selected(), c.selected);
    EXPECT_EQ(h.document.CurrentPage(), c.selected + 1);
    EXPECT_EQ(h.Txt_Edit.Text(), "") << "the new page is shown";
    EXPECT_TRUE(h.editor.file.Modified());
    EXPECT_EQ(h.shared.CodeResult, "");
    EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
    EXPECT_EQ(StoredScene(), c.scene);
    EXPECT_EQ(h.document.CountPages(), 4);
  }

  // A scene of one page, and the new page typed on at once.
  ShowPage("$S1\r\nOnly\r\n", 1);
  PageCommand("after");
  h.Txt_Edit.Type("New text\r\n");
  h.Cmb_Page.Select(0);
  EXPECT_EQ(StoredScene(), "$S1\r\nOnly\r\n$P\r\nNew text\r\n");
  EXPECT_EQ(h.Cmb_Page.Entries(), PageLabels(2));
}

// Cancel in either dialog, or No to the question: nothing changes and the
// briefing is not marked modified; the focus goes back all the same.
TEST_F(PageCommandTest, CancelChangesNothing) {
  ShowPage(ThreePages, 2);
  h.Txt_Edit.Type("typed ");
  h.editor.file.Saved(true);
  const int focus = h.Txt_Edit.FocusCount();
  PageCommand("");
  EXPECT_EQ(h.Cmb_Page.Entries(), PageLabels(3));
  EXPECT_EQ(h.Cmb_Page.Selected(), 1);
  EXPECT_EQ(h.Txt_Edit.Text(), "typed Two\r\n");
  EXPECT_FALSE(h.editor.file.Modified());
  EXPECT_EQ(h.Txt_Edit.FocusCount(), focus + 1);
  EXPECT_EQ(StoredScene(), "$S1\r\nOne\r\n$P\r\ntyped Two\r\n$P\r\nThree\r\n");
}

}  // namespace
}  // namespace quillon::editor
