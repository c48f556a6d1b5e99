// The undo history on its own: how changes join into steps, what undo and
// redo make of the text, and the bound on what it keeps.
#include "core/edit_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::core {
namespace {

// One edit as the document records it: the text spliced, in one step.
struct Edit {
  EditKind kind;
  std::int32_t at;  // 1-based
  // A pure insertion leaves `removed` empty, a pure deletion leaves `inserted` empty, and a
  // replacement fills both.
  std::string removed, inserted;
};

// Applies `edits` to `text`, each recorded in a step of its own.
void Apply(EditHistory& history, std::string& text, const std::vector<Edit>& edits) {
  for (const Edit& edit : edits) {
    history.Begin(edit.kind, {1, 1, edit.at - 1});
    // Checked before the edit is recorded, so a table row whose positions don't fit its text fails
    // here and not inside the history. A failed ASSERT leaves this helper only; the calling test
    // goes on.
    ASSERT_EQ(text.substr(static_cast<std::size_t>(edit.at) - 1, edit.removed.size()), edit.removed);
    history.Record(edit.at, edit.removed, edit.inserted);
    text.replace(static_cast<std::size_t>(edit.at) - 1, edit.removed.size(), edit.inserted);
    // The step ends just past what was inserted: "c" at 3 begins at offset 2 and ends at offset 3.
    history.End({1, 1, edit.at - 1 + static_cast<int>(edit.inserted.size())});
  }
}

constexpr auto T = EditKind::Typing;
constexpr auto C = EditKind::Command;

// Positions count the text as the earlier edits left it: "\r\n" put in at 4 takes two characters,
// so the next typing is at 6, and "$C1" put in at 1 moves the end of "abc" from 4 to 7. Edits that
// join share one entry in `undone`.
TEST(EditHistory, TypingJoinsAsTextEditorsJoinIt) {
  const struct {
    const char* what;
    std::string text;
    std::vector<Edit> edits;
    // Its length is the number of steps expected, because one more Undo has to return null.
    std::vector<std::string> undone;  // the text after each undo, in turn
  } cases[] = {
      {"characters typed one after another", "ab", {{T, 3, "", "c"}, {T, 4, "", "d"}, {T, 5, "", "e"}}, {"ab"}},
      {"Backspace after Backspace", "abcd", {{T, 4, "d", ""}, {T, 3, "c", ""}, {T, 2, "b", ""}}, {"abcd"}},
      {"Delete after Delete", "abcd", {{T, 2, "b", ""}, {T, 2, "c", ""}}, {"abcd"}},
      {"typing elsewhere starts anew", "abcd", {{T, 2, "", "x"}, {T, 5, "", "y"}}, {"axbcd", "abcd"}},
      {"a line break is a step of its own", "ab",
       {{T, 3, "", "c"}, {T, 4, "", "\r\n"}, {T, 6, "", "d"}}, {"abc\r\n", "abc", "ab"}},
      {"a paste is a step of its own", "ab", {{T, 3, "", "c"}, {T, 4, "", "pasted"}}, {"abc", "ab"}},
      {"a word deleted at once is a step of its own", "one two", {{T, 8, "", "s"}, {T, 5, "twos", ""}},
       {"one twos", "one two"}},
      {"typing after deleting starts anew", "abc", {{T, 3, "c", ""}, {T, 3, "", "x"}}, {"ab", "abc"}},
      {"a command ends the typing before it", "ab", {{T, 3, "", "c"}, {C, 1, "", "$C1"}, {T, 7, "", "d"}},
       {"$C1abc", "abc", "ab"}},
      {"a change that changes nothing is no step", "ab", {{C, 1, "a", "a"}, {T, 3, "", "c"}}, {"ab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditHistory history;
    std::string text = c.text;
    Apply(history, text, c.edits);
    const std::string done = text;
    for (const std::string& expected : c.undone) {
      ASSERT_NE(history.Undo(text), nullptr);
      EXPECT_EQ(text, expected);
    }
    EXPECT_EQ(history.Undo(text), nullptr) << "nothing more to undo";
    // Redo is run until it returns null, which has to bring back the text from before the first
    // undo, whatever the number of steps.
    while (history.Redo(text) != nullptr) {
    }
    EXPECT_EQ(text, done) << "all redone";
  }
}

// "$S1\r\nOne\r\n" is 10 characters, so both changes are at 11. The second position holds for the
// text after the first change, so undo has to take out "$S3\r\n" before it puts the old section
// back, and redo has to go forwards.
TEST(EditHistory, AStepOfManyChangesGoesBackAsOne) {
  EditHistory history;
  std::string text = "$S1\r\nOne\r\n$S2\r\nTwo\r\n";
  history.Begin(C, {1, 1, 0});
  history.Record(11, "$S2\r\nTwo\r\n", "");
  text.erase(10);
  history.Record(11, "", "$S3\r\n");
  text += "$S3\r\n";
  history.End({11, 1, 0});
  const EditStep* undone = history.Undo(text);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(text, "$S1\r\nOne\r\n$S2\r\nTwo\r\n");
  EXPECT_EQ(undone->before, (EditPlace{1, 1, 0}));
  const EditStep* redone = history.Redo(text);
  ASSERT_NE(redone, nullptr);
  EXPECT_EQ(text, "$S1\r\nOne\r\n$S3\r\n");
  EXPECT_EQ(redone->after, (EditPlace{11, 1, 0}));
}

TEST(EditHistory, SomethingNewLeavesNothingToRedo) {
  EditHistory history;
  std::string text = "ab";
  Apply(history, text, {{C, 3, "", "c"}});
  ASSERT_NE(history.Undo(text), nullptr);
  EXPECT_TRUE(history.CanRedo());
  // Undo left "ab" with "abc" waiting to be redone; recording a new step drops that, as its
  // positions belong to a text that no longer follows.
  Apply(history, text, {{C, 1, "", "x"}});
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Redo(text), nullptr);
  EXPECT_EQ(text, "xab");
}

TEST(EditHistory, ATextChangedBehindItsBackIsLeftAlone) {
  EditHistory history;
  std::string text = "abc";
  Apply(history, text, {{C, 4, "", "def"}, {C, 1, "", "x"}});
  text = "something else";
  // The newest step expects its "x" at 1 and finds "s". Undo then returns null without touching
  // the text, and both steps are dropped, not just the one that failed to match.
  EXPECT_EQ(history.Undo(text), nullptr);
  EXPECT_EQ(text, "something else");
  EXPECT_FALSE(history.CanUndo()) << "nothing of it can be trusted";
}

TEST(EditHistory, KeepsWithinItsBudgetOldestStepsFirst) {
  // 65536 bytes hold the text of 16 blocks of 4000, so the bounds below, over 10 and under 100
  // steps, leave room for what a step may cost beyond its text.
  constexpr std::size_t Budget = 64 * 1024;
  EditHistory history(Budget);
  std::string text;
  const std::string block(4000, 'x');
  for (int i = 0; i < 100; ++i) {
    Apply(history, text, {{C, static_cast<std::int32_t>(text.size()) + 1, "", block}});
    EXPECT_LE(history.Bytes(), Budget);
  }
  EXPECT_LT(history.Steps(), 100u) << "the oldest went";
  EXPECT_GT(history.Steps(), 10u);
  std::size_t undone = 0;
  while (history.Undo(text) != nullptr) ++undone;
  EXPECT_EQ(undone, history.Steps());
  // With 15 steps kept, for example, undoing them would leave the first 85 blocks, 340000
  // characters.
  EXPECT_EQ(text.size(), (100 - undone) * block.size()) << "the newest steps undone, in order";

  // A single change larger than the budget can still be undone.
  EditHistory small(1024);
  std::string big = "ab";
  // 5000 characters against a budget of 1024: the newest step stays even when it alone exceeds the
  // bound.
  Apply(small, big, {{C, 2, "", std::string(5000, 'y')}});
  ASSERT_NE(small.Undo(big), nullptr);
  EXPECT_EQ(big, "ab");
}

}  // namespace
}  // namespace quillon::core
