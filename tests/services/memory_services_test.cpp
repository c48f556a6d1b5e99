/*
 * Exercises the in-memory list, text box, message boxes and dialogs without a window system. The
 * list and text box tests change a control from the program's side or as the user would, then
 * check its state and how often its handler ran. The message box and dialog tests queue answers
 * first, ask afterwards and read the log of what was asked. A question without a queued answer
 * throws, so a test must script its answers before the call that needs them.
 */
#include "services/memory/memory_services.h"

#include <gtest/gtest.h>

namespace quillon::services {
namespace {

class MemoryListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler reads the selection back instead of being given it, so `handled` also proves
    // that the list has its new selection before it runs the handler.
    list.SetSelectionHandler([this] { handled.push_back(list.Selected()); });
  }
  MemoryList list;
  std::vector<int> handled;
};

TEST_F(MemoryListTest, AddingSelectsNothingAndRunsNothing) {
  list.Append("1");
  list.Insert(0, "0");
  list.Assign({"a", "b", "c"});
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_TRUE(handled.empty());
}

// The log gains 1 from the first Select(1), nothing from its repeat, 2 from Select(2) and nothing
// from clearing. With three entries the last valid position is 2, so 3 throws.
TEST_F(MemoryListTest, OnlyANewSelectionRunsTheHandling) {
  list.Assign({"a", "b", "c"});
  list.Select(1);
  list.Select(1);
  list.Select(2);
  list.Select(-1);
  EXPECT_EQ(handled, (std::vector<int>{1, 2})) << "same value and -1 run nothing";
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_THROW(list.Select(3), std::out_of_range);
}

// A selection belongs to the entry, not to its position. "b" is selected at 1, moves to 0 when "a"
// goes, and returns to 1 when "z" is put before it.
TEST_F(MemoryListTest, RemovingTheSelectedEntryLeavesNoneSelected) {
  list.Assign({"a", "b", "c"});
  list.Select(2);
  list.Remove(2);
  EXPECT_EQ(list.Selected(), -1);
  list.Select(1);
  list.Remove(0);
  EXPECT_EQ(list.Selected(), 0) << "the same entry stays selected";
  EXPECT_EQ(list.Text(0), "b");
  list.Insert(0, "z");
  EXPECT_EQ(list.Selected(), 1);
  EXPECT_EQ(handled, (std::vector<int>{2, 1})) << "removing and inserting run nothing";
}

TEST_F(MemoryListTest, FindExactIgnoresCase) {
  list.Assign({"5", "Ten", "ten"});
  EXPECT_EQ(list.FindExact("TEN"), 1);
  EXPECT_EQ(list.FindExact("5"), 0);
  EXPECT_EQ(list.FindExact("05"), -1);
}

// The lines of this text start at 0, 4, 9 and 11. Caret 3, between CR and LF, still belongs to the
// line that starts at 0.
TEST(MemoryTextBox, PositionsCountCrLfAsTwoCharacters) {
  MemoryTextBox box;
  box.SetText("ab\r\ncde\r\n\r\nf");
  const std::pair<int, int> caretToLineStart[] = {{0, 0}, {2, 0}, {3, 0}, {4, 4},
                                                  {7, 4}, {9, 9}, {11, 11}, {12, 11}};
  for (const auto& [caret, lineStart] : caretToLineStart) {
    box.SetSelection(caret, 0);
    EXPECT_EQ(box.LineStartOfCaret(), lineStart) << caret;
  }
  // LineLength takes a character position, not a line number: 5 lies in "cde" and gives 3, while 9
  // is the empty line.
  EXPECT_EQ(box.LineLength(0), 2);
  EXPECT_EQ(box.LineLength(5), 3);
  EXPECT_EQ(box.LineLength(9), 0);
  EXPECT_EQ(box.LineLength(11), 1);
  box.SetSelection(4, 3);
  EXPECT_EQ(box.LineStartOfCaret(), 4) << "the caret stands at the end of the selection";
}

TEST(MemoryTextBox, ReplaceSelectionLeavesTheCaretAfterTheInsertion) {
  MemoryTextBox box;
  box.SetText("Hello World");
  // "World" gives way to five characters, CR LF counting as two, so the caret ends at 6 + 5 = 11.
  box.SetSelection(6, 5);
  box.ReplaceSelection("$C1\r\n");
  EXPECT_EQ(box.Text(), "Hello $C1\r\n");
  EXPECT_EQ(box.SelStart(), 11);
  EXPECT_EQ(box.SelLength(), 0);
}

TEST(MemoryTextBox, TypingGoesThroughTheFilterAndCountsAsAnEdit) {
  MemoryTextBox box;
  int edits = 0;
  box.SetCharacterFilter([](char c) { return c != '$'; });
  box.SetEditHandler([&] { ++edits; });
  box.Type("a$b\r\nc");
  EXPECT_EQ(box.Text(), "ab\r\nc");
  EXPECT_EQ(edits, 4) << "a, b, Enter and c";
  box.SetText("reset");
  // SetText left the caret at 0, so "x" goes in front of "reset" and the pasted "$" lands at 1.
  box.ReplaceSelection("x");
  EXPECT_EQ(edits, 4) << "the program's own changes are not edits";
  box.UserReplaceSelection("$");
  EXPECT_EQ(box.Text(), "x$reset") << "a paste is not filtered";
  EXPECT_EQ(edits, 5);
  box.SetEnabled(false);
  box.Type("z");
  EXPECT_EQ(box.Text(), "x$reset") << "a disabled box takes no keys";
}

TEST(MemoryMessageBoxes, AnswersFromTheScript) {
  MemoryMessageBoxes boxes;
  EXPECT_EQ(boxes.Show("Note"), Answer::Ok);
  boxes.Script({Answer::Yes, Answer::Cancel});
  EXPECT_EQ(boxes.Show("Q1", "T", Buttons::YesNoCancel, Icon::Question), Answer::Yes);
  EXPECT_EQ(boxes.Show("Q2", "T", Buttons::YesNo, Icon::Question), Answer::No)
      << "closing a Yes/No box counts as No";
  EXPECT_THROW(boxes.Show("Q3", "T", Buttons::YesNo, Icon::Question), UnscriptedQuestion);
  // The refused question is logged too: Note, Q1, Q2 and Q3 make four.
  ASSERT_EQ(boxes.Log().size(), 4u);
  EXPECT_EQ(boxes.Log()[1].title, "T");
  EXPECT_EQ(boxes.Log()[1].icon, Icon::Question);
}

TEST(MemoryDialogs, RunTheScriptOfEachWindow) {
  MemoryDialogs dialogs;
  std::string result;
  dialogs.Script(services::Window::Frm_Scene, [&] { result = "new"; });
  dialogs.ScriptPrompt("7");
  dialogs.ScriptPrompt([](std::string_view defaultText) { return std::string(defaultText) + "!"; });
  // This uses up the one script of the window, which is why the same call throws at the end.
  dialogs.ShowModal(services::Window::Frm_Scene);
  EXPECT_EQ(result, "new");
  EXPECT_EQ(dialogs.PromptForText("Level?", "New Scene", ""), "7");
  EXPECT_EQ(dialogs.PromptForText("Tab?", "New Tab", "45"), "45!");
  EXPECT_TRUE(dialogs.ScriptDone());
  EXPECT_EQ(dialogs.Prompts()[1].title, "New Tab");
  EXPECT_THROW(dialogs.ShowModal(services::Window::Frm_Scene), UnscriptedQuestion);
}

TEST(MemoryDialogs, TheListChooserAnswersItsScriptInOrder) {
  MemoryDialogs dialogs;
  const std::vector<std::string> items{"a.txb", "b.tex", "c.txb"};
  EXPECT_EQ(dialogs.ChooseFromList("Which?", "Open", {}), std::nullopt) << "nothing to choose: no question";
  EXPECT_THROW(dialogs.ChooseFromList("Which?", "Open", items), UnscriptedQuestion);
  dialogs.ScriptChoice(2);
  dialogs.ScriptChoice(std::nullopt);
  dialogs.ScriptChoiceWith([](const std::vector<std::string>& offered) -> std::optional<std::size_t> {
    return offered.size() - 1;
  });
  dialogs.ScriptChoice(3);
  EXPECT_FALSE(dialogs.ScriptDone());
  EXPECT_EQ(dialogs.ChooseFromList("Which?", "Open", items), 2u);
  EXPECT_EQ(dialogs.ChooseFromList("Which?", "Open", items), std::nullopt);
  EXPECT_EQ(dialogs.ChooseFromList("Which?", "Open", {"x", "y"}), 1u);
  EXPECT_THROW(dialogs.ChooseFromList("Which?", "Open", items), std::logic_error) << "no fourth item";
  EXPECT_TRUE(dialogs.ScriptDone());
  // The chooser logs a question before it looks for an answer, so both calls that threw are
  // counted; the empty list was never asked about.
  ASSERT_EQ(dialogs.Choices().size(), 5u);
  EXPECT_EQ(dialogs.Choices()[0].prompt, "Which?");
  EXPECT_EQ(dialogs.Choices()[0].title, "Open");
  EXPECT_EQ(dialogs.Choices()[0].items, items);
  EXPECT_EQ(dialogs.Choices()[3].items, (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(dialogs.Prompts().empty());
}

}  // namespace
}  // namespace quillon::services
