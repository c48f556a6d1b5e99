// The page box on Qt against the rules of services::TextBox and the in-memory
// form: every byte survives, positions count CR LF as two, typing goes
// through the character filter, and only the user's changes run the edit
// handler.
#include "services/qt/qt_page_box.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "services/memory/memory_services.h"
#include "services/qt/page_edit.h"

namespace quillon::services {
namespace {

// Holds no line break: CR is followed by 0x0E and LF by 0x0B. The counter is an int because an
// unsigned char would wrap at 255 and never end the loop.
std::string AllBytes() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
  return bytes;
}

// Goes on two characters after each hit. "\r\r\n\n" counts as one break, the lone CR and LF around
// it as none.
int CountLineBreaks(std::string_view text) {
  int count = 0;
  for (auto at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

// True when `position` stands between the CR and the LF of a line break.
bool InsideLineBreak(std::string_view text, int position) {
  const auto at = static_cast<std::size_t>(position);
  // In "ab\r\ncde" this holds for position 3 alone. The start and the end of the text are ruled
  // out first, so neither index can leave the string.
  return at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n';
}

// Public: the cases of a table act on the fixture.
class PageBoxTest : public ::testing::Test {
 public:
  // The handler is set once and stays for the fixture's life; tests that need a count for one
  // action set `edits` to 0 just before it.
  PageBoxTest() {
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    box.SetEditHandler([this] { ++edits; });
  }

  // The number of lines the widget shows, to be compared with the CR LF pairs in the bytes.
  int Lines() const { return edit->document()->blockCount(); }

  // Sends the text straight to the widget as one key press, so it needs no focus and can carry
  // characters that no key produces, or several at once.
  void Type(const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
  }

  // Plays a whole drag, enter, move and drop, since a widget decides in the first two whether it
  // takes the data. The events go to the viewport, whose coordinates cursorRect() uses.
  void Drop(const QString& text, int bytePosition) {
    QTextCursor at(edit->document());
    // A byte position is not a document position: CR LF is two bytes but a single step in the
    // document, so the widget converts it.
    at.setPosition(edit->DocumentPosition(bytePosition));
    QMimeData data;
    data.setText(text);
    const QPoint point = edit->cursorRect(at).center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &move);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &drop);
  }

  // The window owns the widgets and must be declared before them. `box` refers to *edit, so it
  // comes after `edit` and is gone before the window deletes it.
  QWidget window;
  QVBoxLayout* layout = new QVBoxLayout(&window);
  PageEdit* edit = new PageEdit(&window);
  QLineEdit* other = new QLineEdit(&window);
  QtPageBox box{*edit};
  int edits = 0;
};

// Lone CRs and LFs, NUL and every other control, the no-break space that a
// document's plain text would turn into a blank, the five unassigned bytes.
const std::string Mixes[] = {
    AllBytes(), "A\r\r\nB", "A\r\n\nB", "A\n\rB", "\r", "\n", "\r\n", "\r\n\r\n", "\n\r\n\r",
    std::string("\0x\0", 3), "\xA0 \xA0", "\x81\x8D\x8F\x90\x9D", "end\r", "\n\rstart", "\t\x7F\x1B",
};

// Tries each text by both of the program's ways in, as a whole text and as a replacement, because
// each has to keep the bytes and find the line breaks.
TEST_F(PageBoxTest, EveryByteValueComesBackUnchanged) {
  for (const std::string& text : Mixes) {
    box.SetText(text);
    EXPECT_EQ(box.Text(), text);
    EXPECT_EQ(Lines(), CountLineBreaks(text) + 1) << "only CR LF shows as a line break";

    box.SetText("<>");
    // Position 1 lies between the two brackets, which must survive on either side of the
    // insertion.
    box.SetSelection(1, 0);
    box.ReplaceSelection(text);
    EXPECT_EQ(box.Text(), "<" + text + ">");
    EXPECT_EQ(Lines(), CountLineBreaks(text) + 1);
  }
  EXPECT_EQ(edits, 0) << "the program's own changes are no user edits";
}

TEST_F(PageBoxTest, ControlCharactersShowAsPicturesButATabAsATab) {
  box.SetText("a\tb\x01\r");
  // A control byte shows as the character at U+2400 plus its value: 0x01 as U+2401, CR as U+240D.
  // Text() must turn them back into the bytes.
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf16(u"a\tb\u2401\u240D"));
  EXPECT_EQ(box.Text(), "a\tb\x01\r");
}

TEST_F(PageBoxTest, CopyAndPasteKeepEveryByte) {
  // Has two true line breaks, the one between the halves and the one inside "\r\r\n\n", besides
  // the lone CRs and LFs that the clipboard must not turn into more.
  const std::string text = AllBytes() + "\r\n" + AllBytes() + "\r\r\n\n";
  box.SetText(text);
  edit->selectAll();
  edit->copy();
  box.SetText("");
  edit->paste();
  EXPECT_EQ(box.Text(), text);
}

// Kept short because every start is combined with every length. They mix CR LF with lone CRs and
// LFs, where counting characters and counting lines most easily disagree.
const std::string PositionTexts[] = {
    "ab\r\ncde\r\n\r\nf", "\r\n", "x\ry\r\nz\n", "\r\r\n\n", "a\n\rb\r\n", "",
};

TEST_F(PageBoxTest, PositionsAgreeWithTheMemoryForm) {
  for (const std::string& text : PositionTexts) {
    MemoryTextBox memory;
    memory.SetText(text);
    box.SetText(text);
    const int size = static_cast<int>(text.size());
    // Begins one before the text and ends one past its end, so the two forms must also agree on
    // positions outside it.
    for (int index = -1; index <= size + 1; ++index) {
      EXPECT_EQ(box.LineLength(index), memory.LineLength(index)) << "'" << text << "' at " << index;
    }
    for (int start = 0; start <= size; ++start) {
      for (int length = 0; start + length <= size; ++length) {
        // The widget has no place between CR and LF, so the two forms need not agree there;
        // position 2 of "\r\r\n\n" is left out. What the widget does instead has its own test
        // further down.
        if (InsideLineBreak(text, start) || InsideLineBreak(text, start + length)) continue;
        box.SetSelection(start, length);
        memory.SetSelection(start, length);
        const auto where = ::testing::Message() << "'" << text << "' " << start << "+" << length;
        EXPECT_EQ(box.SelStart(), memory.SelStart()) << where;
        EXPECT_EQ(box.SelLength(), memory.SelLength()) << where;
        EXPECT_EQ(box.LineStartOfCaret(), memory.LineStartOfCaret()) << where;

        box.ReplaceSelection("$F\r\n");
        memory.ReplaceSelection("$F\r\n");
        EXPECT_EQ(box.Text(), memory.Text()) << where;
        EXPECT_EQ(box.SelStart(), memory.SelStart()) << where;
        EXPECT_EQ(box.SelLength(), 0) << where;
        // The replacement changed both texts, so each round has to put them back before the next
        // selection.
        box.SetText(text);
        memory.SetText(text);
      }
    }
  }
}

// Marked lines after an edit, the same in both forms: a mark goes with its
// line's start; an edit that takes that start away leaves the mark where
// the edit was.
struct MarkCase {
  // Line numbers count from 1, while `start` and `length` count bytes. The selection is replaced
  // after the marking, and `expected` holds the marks that are left.
  std::vector<int> marked;
  int start, length;
  std::string_view replacement;
  std::vector<int> expected;
};
const MarkCase MarkCases[] = {
    {{2}, 0, 0, "x", {2}},               // typed on the line above
    {{2}, 0, 0, "\r\n", {3}},            // a line added above
    {{2}, 5, 0, "\r\n", {3}},            // Enter at the start of the marked line
    {{3}, 8, 0, "\r\n", {4}},            // Enter at the end of the line above
    {{2, 3}, 5, 5, "", {2}},             // the marked line taken out: the next one's start
    {{1}, 0, 5, "", {1}},                // the first line taken out
    {{1, 3}, 6, 0, "x", {1, 3}},         // typed inside a line between the marks
    {{0, 5, 9}, 0, 0, "", {}},           // no such lines
    {{3, 1, 3}, 0, 0, "", {1, 3}},       // in order, each once
};

TEST_F(PageBoxTest, MarksFollowTheirLinesAsTheMemoryFormsDo) {
  constexpr std::string_view Text = "one\r\ntwo\r\nthree\r\n";
  for (const MarkCase& c : MarkCases) {
    MemoryTextBox memory;
    // Both forms go through the same calls by way of their common interface, in this order: the
    // text first, as setting it clears the marks, then the marks, then the edit they have to
    // follow.
    for (TextBox* form : {static_cast<TextBox*>(&box), static_cast<TextBox*>(&memory)}) {
      form->SetText(Text);
      form->MarkLines(c.marked);
      form->SetSelection(c.start, c.length);
      form->ReplaceSelection(c.replacement);
    }
    const auto where = ::testing::Message() << c.start << "+" << c.length << " '" << c.replacement << "'";
    EXPECT_EQ(box.MarkedLines(), c.expected) << where;
    EXPECT_EQ(memory.MarkedLines(), c.expected) << where;
    box.SetText(Text);
    memory.SetText(Text);
    EXPECT_TRUE(box.MarkedLines().empty()) << "a new text has no marks";
    EXPECT_TRUE(memory.MarkedLines().empty()) << "a new text has no marks";
  }
}

// A mark is a wave under the line's text and a band behind it: the text, the
// place of every line and the box itself stay as they were.
TEST_F(PageBoxTest, MarksChangeNeitherTheTextNorTheLayout) {
  const std::string text = "first\r\n\r\na much longer third line\r\nlast";
  box.SetText(text);
  const QRect geometry = edit->geometry();
  // Notes where the layout puts each line, to be compared before and after marking. Even a shift
  // by part of a pixel would show.
  const auto blocks = [this] {
    std::vector<QRectF> places;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
      places.push_back(edit->document()->documentLayout()->blockBoundingRect(block));
    }
    return places;
  };
  const std::vector<QRectF> before = blocks();
  box.MarkLines({2, 3});
  // Lets a repaint or layout that the marking has put off take place before the comparison.
  QApplication::processEvents();
  EXPECT_EQ(box.Text(), text);
  EXPECT_EQ(blocks(), before);
  EXPECT_EQ(edit->geometry(), geometry);
  EXPECT_EQ(box.MarkedLines(), (std::vector<int>{2, 3}));
  int waves = 0;
  // The bands are extra selections too, so the waves are picked out by their underline style.
  for (const QTextEdit::ExtraSelection& selection : edit->extraSelections()) {
    if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline) {
      ++waves;
      EXPECT_EQ(selection.cursor.selectedText(), selection.cursor.block().text()) << "the whole line underlined";
    }
  }
  EXPECT_EQ(waves, 2);
  EXPECT_EQ(edits, 0) << "marking is no user edit";
  // An empty list takes the bands away along with the waves.
  box.MarkLines({});
  EXPECT_TRUE(edit->extraSelections().isEmpty());
}

// The band lies behind every row of a marked line the box wraps, as its
// underline does, and behind no row of a line that is not marked.
TEST_F(PageBoxTest, TheBandCoversEveryRowOfAWrappedLine) {
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  window.resize(160, 300);
  QApplication::processEvents();
  const std::string words = "words that wrap onto several rows of the narrow box";
  box.SetText("plain\r\n" + words + "\r\n\r\n" + words);
  box.MarkLines({2, 3});
  QApplication::processEvents();
  const QColor band(255, 228, 228);
  const QImage image = edit->viewport()->grab().toImage();
  const int x = image.width() - 3;  // beyond every row's text
  int banded = 0;
  for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
    const bool marked = block.blockNumber() == 1 || block.blockNumber() == 2;
    const QTextLayout& rows = *block.layout();
    if (block.blockNumber() == 1) {
      ASSERT_GT(rows.lineCount(), 2) << "the line wraps";
    }
    for (int row = 0; row < rows.lineCount(); ++row) {
      // A cursor at the first character of a row gives that row's height in the viewport. The
      // block's rectangle would not tell its rows apart.
      QTextCursor start(block);
      start.setPosition(block.position() + rows.lineAt(row).textStart());
      const int y = edit->cursorRect(start).center().y();
      // Rows beneath the visible part have no pixel in the image.
      if (y >= image.height()) break;
      SCOPED_TRACE("line " + std::to_string(block.blockNumber() + 1) + ", row " + std::to_string(row + 1));
      EXPECT_EQ(image.pixelColor(x, y), marked ? band : QColor(255, 255, 255));
      if (marked) ++banded;
    }
  }
  EXPECT_GT(banded, 3);
}

TEST_F(PageBoxTest, APositionInsideALineBreakStandsForTheEndOfItsLine) {
  box.SetText("ab\r\ncd");
  box.SetSelection(3, 0);
  EXPECT_EQ(box.SelStart(), 2);
  // The selection runs from 3 to 6. Its start moves back to 2, in front of the break, and its end
  // stays, so the length grows from 3 to 4.
  box.SetSelection(3, 3);
  EXPECT_EQ(box.SelStart(), 2);
  EXPECT_EQ(box.SelLength(), 4);
  box.SetSelection(-5, 100);
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 6) << "clamped to the text, as in memory";
}

TEST_F(PageBoxTest, SetTextPutsTheCaretAtTheStart) {
  box.SetText("one\r\ntwo");
  // The end of the old text, 3 + 2 + 3 bytes. The new text is longer, so a caret left standing
  // there would still be valid and would show.
  box.SetSelection(8, 0);
  box.SetText("three\r\nfour");
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 0);
}

TEST_F(PageBoxTest, TypedCharactersGoThroughTheFilter) {
  std::string seen;
  // Notes each character it is asked about, the "$" it turns down included.
  box.SetCharacterFilter([&](char c) {
    seen += c;
    return c != '$';
  });
  QTest::keyClicks(edit, "a$b");
  EXPECT_EQ(box.Text(), "ab");
  EXPECT_EQ(seen, "a$b");
  EXPECT_EQ(edits, 2) << "a discarded character is no edit";
}

// A character the filter discards shows the hint at the caret, and nothing
// else: no text, no edit. Characters it lets through, or ones outside the
// code page, show none; nor does a box without a hint.
TEST_F(PageBoxTest, ADiscardedCharacterShowsTheHintAtTheCaret) {
  box.SetText("line\r\n");
  box.SetCharacterFilter([](char c) { return c != '$'; });
  struct Case {
    const char16_t* typed;
    std::string hint;
    bool shown;
    const char* text;
  };
  // `text` is what the box must hold after the typing. In "a$", sent as one key press, the "a"
  // goes in and counts as an edit while the "$" still brings up the hint.
  const Case cases[] = {
      {u"$", "Codes come from the code dialog", true, "line\r\n"},
      {u"a$", "Codes come from the code dialog", true, "aline\r\n"},
      {u"a", "Codes come from the code dialog", false, "aline\r\n"},
      {u"\u4E2D", "Codes come from the code dialog", false, "line\r\n"},
      {u"$", "", false, "line\r\n"},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    SCOPED_TRACE(typed.toStdString() + " hint " + c.hint);
    box.SetText("line\r\n");
    box.SetDiscardHint(c.hint);
    QToolTip::hideText();  // which lets the tip fade first
    // Waits up to two seconds for the tip of the case before to go, since it would pass for this
    // one's.
    for (int waited = 0; QToolTip::isVisible() && waited < 2000; waited += 10) QTest::qWait(10);
    ASSERT_FALSE(QToolTip::isVisible());
    edits = 0;
    Type(typed);
    // A tip may come in by an effect.
    for (int waited = 0; c.shown && !QToolTip::isVisible() && waited < 1000; waited += 10) QTest::qWait(10);
    EXPECT_EQ(box.Text(), c.text);
    // Compares with a std::string so that the characters count and not the addresses of two
    // literals.
    EXPECT_EQ(edits, c.text == std::string("line\r\n") ? 0 : 1) << "a discarded character is no edit";
    EXPECT_EQ(QToolTip::isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(QToolTip::text().toStdString(), c.hint);
      // At the caret: just beneath it.
      const QPoint caret = edit->viewport()->mapToGlobal(edit->cursorRect().bottomLeft());
      // QToolTip gives no access to its widget, so the tip is found among the top-level windows by
      // the name of Qt's internal class.
      const QWidget* tip = nullptr;
      for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
      }
      ASSERT_NE(tip, nullptr);
      // The distance is the horizontal plus the vertical offset, which leaves room for the small
      // gap a style puts between tip and caret.
      EXPECT_LE((tip->geometry().topLeft() - caret).manhattanLength(), 40)
          << "the tip at " << tip->x() << "," << tip->y() << ", the caret at " << caret.x() << "," << caret.y();
    }
  }
  // The tip belongs to the application and not to this fixture, so it is put away before the next
  // test.
  QToolTip::hideText();
}

TEST_F(PageBoxTest, CharactersOutsideTheCodePageAreNotTyped) {
  std::string seen;
  box.SetCharacterFilter([&](char c) {
    seen += c;
    return true;
  });
  // Only U+20AC and U+00E9 have a byte, 0x80 and 0xE9. The emoji is a surrogate pair, and neither
  // half may get through on its own.
  for (const char16_t* typed : {u"\u20AC", u"\u4E2D", u"\u00E9", u"\u0101", u"\U0001F600", u"\u200E"}) {
    Type(QString::fromUtf16(typed));
  }
  EXPECT_EQ(box.Text(), "\x80\xE9");
  EXPECT_EQ(seen, "\x80\xE9") << "the filter sees only what the code page holds";
  EXPECT_EQ(edits, 2);
}

TEST_F(PageBoxTest, EnterTypesCrLf) {
  std::string seen;
  box.SetCharacterFilter([&](char c) {
    seen += c;
    return true;
  });
  box.SetText("ab");
  box.SetSelection(1, 0);
  // Each way of pressing Enter must give the same CR LF, also with Shift, where Qt's text widgets
  // otherwise insert a line separator character that is no new block.
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(box.Text(), "a\r\n\r\n\r\nb");
  EXPECT_EQ(Lines(), 4);
  // The filter is asked once per Enter, about the CR; the LF comes with it.
  EXPECT_EQ(seen, "\r\r\r");
  // Started at 1 and passed three breaks of two bytes each: 1 + 6 = 7.
  EXPECT_EQ(box.SelStart(), 7);

  box.SetCharacterFilter([](char c) { return c != '\r'; });
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(box.Text(), "a\r\n\r\n\r\nb") << "a filter can discard Enter";
  EXPECT_EQ(edits, 3);
}

TEST_F(PageBoxTest, TabMovesTheFocusInsteadOfTyping) {
  window.activateWindow();
  // Qt moves the focus by Tab within an active window, so both the window and the focus have to be
  // in place before the key.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(edits, 0);
}

TEST_F(PageBoxTest, EveryChangeTheUserMakesRunsTheEditHandler) {
  // `before` may be empty and prepares what lies outside the box, here the clipboard; `act` is the
  // one change that is counted.
  const struct {
    const char* change;
    std::string text;
    int start, length;
    std::function<void(PageBoxTest&)> before, act;
    std::string expected;
  } cases[] = {
      {"Delete", "abc", 1, 0, {}, [](PageBoxTest& t) { QTest::keyClick(t.edit, Qt::Key_Delete); }, "ac"},
      {"Backspace", "abc", 1, 0, {}, [](PageBoxTest& t) { QTest::keyClick(t.edit, Qt::Key_Backspace); }, "bc"},
      {"Backspace over a line break", "a\r\nb", 3, 0, {},
       [](PageBoxTest& t) { QTest::keyClick(t.edit, Qt::Key_Backspace); }, "ab"},
      {"cut", "abc", 1, 1, {}, [](PageBoxTest& t) { t.edit->cut(); }, "ac"},
      {"paste", "ac", 1, 0,
       [](PageBoxTest&) { QApplication::clipboard()->setText(QString::fromUtf16(u"b\n\u4E2Dq\u00E9")); },
       [](PageBoxTest& t) { t.edit->paste(); }, "ab\r\nq\xE9""c"},
      {"drop", "ac", 0, 0, {}, [](PageBoxTest& t) { t.Drop("b\r\n", 1); }, "ab\r\nc"},
  };
  for (const auto& c : cases) {
    box.SetText(c.text);
    box.SetSelection(c.start, c.length);
    if (c.before) c.before(*this);
    // Set to 0 after the preparation, so the count belongs to `act`. One change must give one
    // call, even where a paste brings in several characters or Backspace removes both bytes of a
    // break.
    edits = 0;
    c.act(*this);
    // In the paste, the bare LF arrives as CR LF, U+4E2D is left out and U+00E9 becomes the byte
    // 0xE9.
    EXPECT_EQ(box.Text(), c.expected) << c.change;
    EXPECT_EQ(edits, 1) << c.change;
  }
}

TEST_F(PageBoxTest, NothingOutsideTheCodePageIsPastedOrDropped) {
  box.SetText("ac");
  box.SetSelection(1, 0);
  QApplication::clipboard()->setText(QString::fromUtf16(u"\u4E2D\u0101"));
  // Once the unknown characters are left out nothing remains to insert, and an empty insertion
  // must not be reported as an edit.
  edit->paste();
  Drop(QString::fromUtf16(u"\U0001F600"), 1);
  EXPECT_EQ(box.Text(), "ac");
  EXPECT_EQ(edits, 0) << "nothing changed";
}

TEST_F(PageBoxTest, UndoCannotReachIntoTheTextOfAnotherPage) {
  box.SetText("page one");
  box.SetSelection(8, 0);
  // Typing gives the box a change that an undo could take back after the text has been replaced.
  QTest::keyClicks(edit, "x");
  box.SetText("page two");
  edit->undo();
  EXPECT_EQ(box.Text(), "page two");
  EXPECT_FALSE(edit->document()->isUndoAvailable());
}

// The box keeps no undo history: the undo and redo keys go to the
// document's, which undoes every change across pages and scenes.
TEST_F(PageBoxTest, TheUndoKeysAreHandedOnAndUndoNothingInTheBox) {
  int undos = 0;
  int redos = 0;
  // Counts the requests the box passes on, as it does not carry them out itself.
  QObject::connect(edit, &services::PageEdit::undoRequested, [&] { ++undos; });
  QObject::connect(edit, &services::PageEdit::redoRequested, [&] { ++redos; });
  const struct {
    QKeyCombination key;
    int undos, redos;
  } cases[] = {
      {Qt::CTRL | Qt::Key_Z, 1, 0},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 0, 1},
      {Qt::CTRL | Qt::Key_Y, 0, 1},
  };
  for (const auto& c : cases) {
    box.SetText("abc");
    box.SetSelection(3, 0);
    QTest::keyClicks(edit, "d");
    // Typing the "d" has run the edit handler, so the counters start again right before the key.
    undos = redos = edits = 0;
    QTest::keyClick(edit, c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(box.Text(), "abcd") << QKeySequence(c.key).toString().toStdString();
    EXPECT_EQ(edits, 0) << QKeySequence(c.key).toString().toStdString();
    EXPECT_EQ(undos, c.undos) << QKeySequence(c.key).toString().toStdString();
    EXPECT_EQ(redos, c.redos) << QKeySequence(c.key).toString().toStdString();
  }
  // Calls the widget's undo directly, past the key handling, to show that the typed "d" was not
  // recorded at all.
  edit->undo();
  EXPECT_EQ(box.Text(), "abcd") << "the widget's own undo is off";
}

TEST_F(PageBoxTest, ACrAndAnLfBroughtTogetherShowAsTheLineBreakTheyAre) {
  // The CR and the LF are apart here, so each shows as a picture on a single line. Deleting the
  // "X" makes them neighbours, which has to become a real line break without any byte changing.
  box.SetText("a\rX\nb");
  ASSERT_EQ(Lines(), 1);
  box.SetSelection(2, 1);
  QTest::keyClick(edit, Qt::Key_Delete);
  // Lets pending events run, so that the box has settled before it is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(box.Text(), "a\r\nb");
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(edits, 1) << "joining the two is no edit of its own";

  box.SetText("a\r");
  box.SetSelection(2, 0);
  box.ReplaceSelection("\nb");
  EXPECT_EQ(box.Text(), "a\r\nb");
  EXPECT_EQ(Lines(), 2) << "the program's insertion";

  box.SetText("a\rb");
  box.SetSelection(2, 0);
  // U+240A is the picture the box shows for an LF. Pasted, it stands for that byte and must join
  // the CR before the caret.
  QApplication::clipboard()->setText(QString(QChar(0x240A)));
  edit->paste();
  EXPECT_EQ(box.Text(), "a\r\nb");
  EXPECT_EQ(Lines(), 2) << "a pasted LF picture";
}

TEST_F(PageBoxTest, ADoubleClickIsSignalled) {
  box.SetText("$C1\r\ntext");
  QSignalSpy doubleClicks(edit, &PageEdit::doubleClicked);
  QTextCursor onCode(edit->document());
  // Position 1 lies inside "$C1", and so the caret must be on the first line once the double-click
  // is over. A handler can then read the clicked line from it.
  onCode.setPosition(1);
  QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(onCode).center());
  EXPECT_EQ(doubleClicks.count(), 1);
  EXPECT_EQ(box.LineStartOfCaret(), 0);
  EXPECT_EQ(edits, 0);
}

TEST_F(PageBoxTest, EnabledAndFocusAreTheWidgets) {
  edit->setEnabled(false);
  EXPECT_FALSE(box.Enabled());
  box.SetEnabled(true);
  EXPECT_TRUE(edit->isEnabled());
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Puts the focus elsewhere first, so that box.SetFocus() has to move it.
  other->setFocus();
  box.SetFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
}

// The selection is drawn in the active highlight also while the focus is
// elsewhere; the application's palette here draws an inactive one in white.
TEST(PageEditLook, TheSelectionStaysVisibleWithoutTheFocus) {
  // The palette is the application's and would carry over into later tests, so it is kept here and
  // put back at the end.
  const QPalette original = QApplication::palette();
  QPalette look = original;
  look.setColor(QPalette::Active, QPalette::Highlight, QColor(255, 0, 0));
  look.setColor(QPalette::Inactive, QPalette::Highlight, QColor(255, 255, 255));
  QApplication::setPalette(look);
  {
    // The inner block destroys the window before the old palette returns.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new PageEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->SetBytes("selected text");
    edit->selectAll();
    // Makes the edit's selection an unfocused one, the state in which Qt would take a highlight
    // colour from another palette group.
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    const QImage shown = edit->viewport()->grab().toImage();
    int highlighted = 0;
    for (int y = 0; y < shown.height(); ++y) {
      // Counts the pixels in exactly the active highlight red. Text drawn over it has other
      // colours, so the check asks for some red and not for a fixed amount.
      for (int x = 0; x < shown.width(); ++x) highlighted += shown.pixelColor(x, y) == QColor(255, 0, 0);
    }
    EXPECT_GT(highlighted, 0);
  }
  QApplication::setPalette(original);
}

}  // namespace
}  // namespace quillon::services
