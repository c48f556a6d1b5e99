// The document on its own: an edit of the page box spliced in as it is made
// leaves the document as both stores of the whole page box would, and the
// undo history takes it back.
#include "core/document.h"

#include <gtest/gtest.h>

#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace quillon::core {
namespace {

// What of a document the stores and the lookups read.
void ExpectSame(const Document& spliced, const Document& stored) {
  EXPECT_EQ(spliced.BriefingText(), stored.BriefingText());
  EXPECT_EQ(spliced.SceneText(), stored.SceneText());
  EXPECT_EQ(spliced.SceneStart(), stored.SceneStart());
  EXPECT_EQ(spliced.SceneEnd(), stored.SceneEnd());
  EXPECT_EQ(spliced.PageText(), stored.PageText());
  EXPECT_EQ(spliced.PageStart(), stored.PageStart());
  EXPECT_EQ(spliced.PageEnd(), stored.PageEnd());
  EXPECT_EQ(spliced.CurrentPage(), stored.CurrentPage());
  EXPECT_EQ(spliced.PageBoxText(), stored.PageBoxText());
  EXPECT_EQ(spliced.CountPages(), stored.CountPages());
  for (int n = 1; n <= stored.CountPages(); ++n) {
    Document a = spliced;
    Document b = stored;
    ASSERT_TRUE(a.ShowPage(n));
    ASSERT_TRUE(b.ShowPage(n));
    EXPECT_EQ(a.PageStart(), b.PageStart()) << "page " << n;
    EXPECT_EQ(a.PageEnd(), b.PageEnd()) << "page " << n;
  }
}

TEST(Document, AnEditSplicedInLeavesWhatBothStoresLeave) {
  const std::string_view pieces[] = {"$S1\r\n", "$S2\r\n", "$S2 boss\r\n", "$P\r\n", "$p\r\n", "$P note\r\n",
                                     "text ", "\r\n", "\r", "\n", "$", "S", "P", "$C1\r\n", "x"};
  const std::string_view typed[] = {"a", "b", " ", "\r\n", "$", "S", "s", "P", "1", "pasted\r\nlines", "$S3\r\n",
                                    "$P\r\n", "\r", "\n"};
  std::uint32_t seed = 7;
  const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  int spliced = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text = "$S1\r\n";
    for (std::uint32_t i = next() % 30; i > 0; --i) text += pieces[next() % std::size(pieces)];
    Document document;
    document.Take(text);
    ASSERT_TRUE(document.LoadScene(next() % 2 == 0 ? 1 : 2) || document.LoadScene(1));
    document.ShowPage(1 + static_cast<int>(next() % static_cast<std::uint32_t>(document.CountPages())));
    for (int edit = 0; edit < 20; ++edit) {
      std::string box = document.PageBoxText();
      const int start = static_cast<int>(next() % (box.size() + 1));
      const int removed = static_cast<int>(next() % (box.size() - static_cast<std::size_t>(start) + 1) % 4);
      const std::string_view inserted = next() % 3 == 0 ? std::string_view() : typed[next() % std::size(typed)];
      box.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(removed), inserted);
      SCOPED_TRACE(testing::Message() << "briefing \"" << document.BriefingText() << "\", page "
                                      << document.CurrentPage() << ", at " << start << " -" << removed << " +\""
                                      << inserted << "\"");
      Document stored = document;
      stored.StorePage(box);
      stored.StoreScene();
      const std::vector<std::string> labels = SceneLabels(document.BriefingText());
      const int pages = document.CountPages();
      if (document.EditPageBox(start, removed, inserted, static_cast<int>(box.size()))) {
        ++spliced;
        ExpectSame(document, stored);
        // The lists are not brought in step after a splice: it must leave
        // them as they are.
        EXPECT_EQ(SceneLabels(document.BriefingText()), labels);
        EXPECT_EQ(document.CountPages(), pages);
      } else {
        document = stored;
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(spliced, 1000) << "most edits are spliced in";
}

TEST(Document, AnEditThatDoesNotFitThePageBoxIsRefused) {
  Document document;
  document.Take("$S1\r\nabc\r\n");
  ASSERT_TRUE(document.LoadScene(1));
  const struct {
    int start, removed;
    const char* inserted;
    int length;
  } cases[] = {
      {6, 0, "x", 6},   // beyond the page box
      {0, 9, "", 0},    // more than it holds
      {0, 0, "x", 9},   // a length that does not add up
      {-1, 0, "x", 6},  // before it
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(document.EditPageBox(c.start, c.removed, c.inserted, c.length)) << c.start << " " << c.length;
    EXPECT_EQ(document.BriefingText(), "$S1\r\nabc\r\n");
  }
  document.KeepPage("$P\r\n");
  EXPECT_FALSE(document.EditPageBox(0, 0, "x", 6)) << "a kept page waits for its store";
}

TEST(Document, AnUndoAfterTypingPutsBackTheBriefingAndThePlace) {
  Document document;
  document.Take("$S1\r\nOne\r\n$P\r\nTwo\r\n$S2\r\nThree\r\n");
  ASSERT_TRUE(document.LoadScene(1));
  ASSERT_TRUE(document.ShowPage(2));
  for (const char* key : {"a", "b", "c"}) {
    const int at = static_cast<int>(document.PageBoxText().size()) - 2;
    document.BeginEdit(EditKind::Typing, at + 1);
    ASSERT_TRUE(document.EditPageBox(at, 0, key, static_cast<int>(document.PageBoxText().size()) + 1));
    document.EndEdit(at + 1);
  }
  EXPECT_EQ(document.BriefingText(), "$S1\r\nOne\r\n$P\r\nTwoabc\r\n$S2\r\nThree\r\n");
  ASSERT_TRUE(document.LoadScene(2));
  const auto place = document.Undo();
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(document.BriefingText(), "$S1\r\nOne\r\n$P\r\nTwo\r\n$S2\r\nThree\r\n") << "the run of typing, at once";
  EXPECT_EQ(document.SceneStart(), 1);
  EXPECT_EQ(document.CurrentPage(), 2);
  EXPECT_EQ(place->caret, 3) << "where the run began";
  EXPECT_FALSE(document.Undo().has_value());
  ASSERT_TRUE(document.Redo().has_value());
  EXPECT_EQ(document.PageBoxText(), "Twoabc\r\n");
}

// A document copied or moved (Open hands one over) answers from its own
// text: the index of the scenes it was made with read the other document's
// text, or the place a short text stood before the move.
TEST(Document, ACopyOrAMoveFindsItsScenesInItsOwnText) {
  Document first;
  first.Take("$S1\r\nA\r\n");
  ASSERT_EQ(first.Scenes().List().entries.front().label, "1");
  Document moved = std::move(first);
  first.Take("$S2\r\nB\r\n");
  ASSERT_EQ(first.Scenes().List().entries.front().label, "2");
  EXPECT_EQ(moved.Scenes().List().entries.front().label, "1");
  EXPECT_TRUE(moved.Scenes().SceneOfEntry("1"));

  Document copy = moved;
  moved.Take("$S3\r\nC\r\n");
  EXPECT_EQ(moved.Scenes().List().entries.front().label, "3");
  EXPECT_EQ(copy.Scenes().List().entries.front().label, "1");
  copy = moved;
  EXPECT_EQ(copy.Scenes().List().entries.front().label, "3");
}

// The end marker Save writes lives only in what is written: the briefing
// never holds it, whether the write succeeds, fails or throws.

TEST(Document, TheEndMarkerIsWrittenButNeverKept) {
  const std::string briefing = "$S1\r\nhello\r\n";
  Document document;
  document.Take(briefing);
  std::string written;
  document.WriteWith([&](std::string_view text) {
    written = text;
    return WriteOutcome{WriteOutcome::Status::Written, {}};
  });
  EXPECT_EQ(written, briefing + "$S");
  EXPECT_EQ(document.BriefingText(), briefing);
  EXPECT_THROW(document.WriteWith([](std::string_view) -> WriteOutcome { throw std::bad_alloc(); }),
               std::bad_alloc);
  EXPECT_EQ(document.BriefingText(), briefing);
}

}  // namespace
}  // namespace quillon::core
