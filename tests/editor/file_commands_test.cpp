// Open, Save, New, the start-up file and the unsaved-changes question, on real
// files in a temporary folder.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "core/codes.h"
#include "core/filenames.h"
#include "editor_fixture.h"

namespace quillon::editor {
namespace {

using quillon::testing::ReadFile;
using quillon::testing::RunUnprivileged;
using quillon::testing::WriteFile;

// Scene 1 holds two pages, "Hello" and "World" parted by $P, and scene 2 holds one. There is no $Z
// line, so it loads as D1, and no closing $S, so the text a test expects in memory is this same
// string. It ends in a line break, so Save has only the marker to add.
constexpr std::string_view TwoScenes = "$S1\r\nHello\r\n$P\r\nWorld\r\n$S2\r\nSecond\r\n";

// What the editor shows and holds, to tell that a failed command changed nothing.
struct Snapshot {
  // The box is kept apart from the stored text because typed words may be in the edit box alone
  // until the page is stored. Comparing only the stored text could miss a lost edit.
  std::string text, file, caption, mode, box;
  std::vector<std::string> scenes, pages;
  bool modified;
  // The defaulted comparison goes through every field, so a field added here is compared too,
  // provided Take fills it.
  bool operator==(const Snapshot&) const = default;
};

class FileCommandsTest : public EditorTest {
 protected:
  // The values are matched to the fields of Snapshot by position. The first five are all strings,
  // so two of them swapped would still compile; keep this list in the order of the declaration.
  Snapshot Take() const {
    return {h.document.BriefingText(), h.editor.file.CurrentFileName(), h.caption.Text(), h.lbl_editmode.Text(),
            h.Txt_Edit.Text(), h.Cmb_Scene.Entries(), h.Cmb_Page.Entries(), h.editor.file.Modified()};
  }
  // The keys go in at the caret, which stands at the start of the page after a file is opened:
  // typing "x" into "Hello" gives "xHello".
  void Type(std::string_view keys) { h.Txt_Edit.Type(keys); }
};

TEST_F(FileCommandsTest, OpensEncodedAndPlainFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* mode;
  };
  // The $Z line is what makes this text count as D2. The cases below without one expect D1,
  // whatever the extension or its case.
  const std::string d2 = "$S1\r\n$Zmap.pcx\r\nBriefing\r\n$S2\r\nTwo\r\n";
  const Case cases[] = {
      {"brief.txb", core::EncodeBriefing(d2), "Edit Mode: D2"},
      {"brief.TXB", core::EncodeBriefing(d2), "Edit Mode: D2"},
      {"BRIEF.Txb", core::EncodeBriefing(d2), "Edit Mode: D2"},
      {"brief.txt", d2, "Edit Mode: D2"},
      {"brief.TXT", "$S1\r\nBriefing\r\n$S2\r\nTwo\r\n", "Edit Mode: D1"},
      {"unix.txt", "$S1\nBriefing\n$S2\nTwo\n", "Edit Mode: D1"},  // lines ending in LF alone
      {"mac.txt", "$S1\rBriefing\r$S2\rTwo\r", "Edit Mode: D1"},   // lines ending in CR alone
  };
  for (const auto& c : cases) {
    // Each case gets its own editor, so the counts of the busy pointer, the message log and the
    // caption cannot carry over from the case before.
    HeadlessEditor fresh;
    const std::string path = dir / c.name;
    WriteFile(path, c.bytes);
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    EXPECT_EQ(fresh.lbl_editmode.Text(), c.mode) << c.name;
    EXPECT_EQ(fresh.caption.Text(), "Quillon [" + path + "]") << c.name;
    EXPECT_EQ(fresh.Cmb_Scene.Entries(), (std::vector<std::string>{"1", "2"})) << c.name;
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), 0) << c.name;
    // Only the end is compared, because in the D2 cases the $Z line stands in the box ahead of
    // "Briefing". For the files with LF or CR alone this also shows that the line breaks were
    // turned into CR LF.
    EXPECT_TRUE(fresh.Txt_Edit.Text().ends_with("Briefing\r\n")) << c.name;
    EXPECT_TRUE(fresh.Txt_Edit.Enabled() && fresh.Btn_Save.Enabled() && fresh.Btn_Page.Enabled()) << c.name;
    EXPECT_FALSE(fresh.editor.file.Modified());
    EXPECT_GT(fresh.Txt_Edit.FocusCount(), 0) << c.name;
    // Depth is the number of busy pointers still open and must be back at 0, while Times counts
    // how often one was shown in all.
    EXPECT_EQ(fresh.busy.Depth(), 0);
    EXPECT_EQ(fresh.busy.Times(), 1) << "the busy pointer is shown while the file is read";
    EXPECT_TRUE(fresh.messages.Log().empty()) << c.name;
  }
}

TEST_F(FileCommandsTest, OpenDialogSettings) {
  // Nothing is opened here: the scripted cancel lets the dialog come up, and its options are read
  // from the record of dialogs shown.
  h.files.ScriptCancel();
  h.editor.Open();
  ASSERT_EQ(h.files.Shown().size(), 1u);
  const services::FileDialogOptions& shown = h.files.Shown()[0];
  EXPECT_EQ(shown.filter, "All Files (*.*)|*.*|Text Files (*.TXT)|*.txt|Encoded Files (*.TXB)|*.txb");
  // The index counts from one: All Files is 1, Text Files is 2, so 3 picks Encoded Files, which
  // agrees with the default extension txb.
  EXPECT_EQ(shown.filterIndex, 3);
  EXPECT_EQ(shown.initialName, "");
  EXPECT_EQ(shown.defaultExtension, "txb");
  EXPECT_EQ(h.caption.Text(), "Briefing Editor") << "a cancelled dialog changes nothing";
}

TEST_F(FileCommandsTest, OtherExtensionsAskWhichReader) {
  const std::string text = "$S1\r\nBriefing\r\n";
  struct Case {
    const char* name;
    Answer answer;
    bool opened;
  };
  // The last case shows that a name ending in .txb can still bring up the question, because the
  // extension is not taken from the last dot.
  const Case cases[] = {
      {"brief.bak", Answer::Yes, true},    // encoded
      {"plain.bak", Answer::No, true},     // plain
      {"cancel.bak", Answer::Cancel, false},
      {"my.brief.txb", Answer::Yes, true},  // its extension is "bri"
  };
  for (const auto& c : cases) {
    HeadlessEditor fresh;
    const std::string path = dir / c.name;
    // The bytes on disk must suit the reader the answer picks: plain text for No, encoded for Yes.
    // In the Cancel case they don't matter, as the file is not read.
    WriteFile(path, c.answer == Answer::No ? text : core::EncodeBriefing(text));
    fresh.files.ScriptPath(path);
    fresh.messages.Script({c.answer});
    fresh.editor.Open();
    // An ASSERT rather than an EXPECT, so that the test stops here instead of indexing an empty
    // log on the next line.
    ASSERT_EQ(fresh.messages.Log().size(), 1u) << c.name;
    const auto& question = fresh.messages.Log()[0];
    EXPECT_EQ(question.text, "Unkown file extension\rLoad as Encoded Text?\r(Click No to load as plain ASCII)");
    EXPECT_EQ(question.title, "Load File");
    EXPECT_EQ(question.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(question.icon, Icon::Question);
    if (c.opened) {
      EXPECT_EQ(fresh.document.BriefingText(), text) << c.name;
    } else {
      EXPECT_EQ(fresh.document.BriefingText(), "") << c.name;
      EXPECT_EQ(fresh.editor.file.CurrentFileName(), "") << "a cancelled open leaves the file name alone";
      // A count of 0 shows that the question comes before the busy pointer, so a user who cancels
      // never sees it.
      EXPECT_EQ(fresh.busy.Times(), 0);
    }
  }
}

// A file the reader refuses, or one without a scene, leaves the editor as it
// was: the previous briefing, its file name, caption, lists, page and flag.
TEST_F(FileCommandsTest, AFailedOpenLeavesEverythingAsItWas) {
  OpenText(TwoScenes);
  // The second page and a typed edit put the editor in a state that a fresh load would not give.
  // Had a failed open reloaded the old briefing, the box would show "Hello" and the edit would be
  // gone.
  h.Cmb_Page.Select(1);
  Type("edited ");
  const Snapshot before = Take();

  // The scene line "$S1\r\n" takes 5 bytes, so 64995 letters bring this file to exactly 65000
  // bytes, and the next one, with 64996, is one byte over the limit.
  WriteFile(dir / "limit.txt", "$S1\r\n" + std::string(65000 - 5, 'x'));
  WriteFile(dir / "over.txt", "$S1\r\n" + std::string(65001 - 5, 'x'));
  WriteFile(dir / "noscene.txt", "just text\r\n");
  // A folder with a .txt name gets past the choice of reader and fails only when it is read, which
  // gives error 21.
  std::filesystem::create_directory(dir / "folder.txt");
  struct Case {
    std::string path;
    const char* message;
    Icon icon;
  };
  // The two missing files give the same text but different icons: the encoded one shows Stop and
  // the plain one none. The icon is therefore part of each case.
  const Case cases[] = {
      {dir / "over.txt", "This file is too large to edit", Icon::None},
      {dir / "missing.txb", "Error #2, No such file or directory", Icon::Stop},
      {dir / "missing.txt", "Error #2, No such file or directory", Icon::None},
      {dir / "folder.txt", "Error #21, Is a directory", Icon::None},
      {dir / "noscene.txt", "This does not appear to be a valid briefing file", Icon::None},
  };
  for (const auto& c : cases) {
    // With the log emptied, entry 0 is the unsaved-changes question and entry 1 the error, which
    // the checks below rely on. The question returns in each round because a failed open leaves
    // the modified flag set.
    h.messages.ClearLog();
    h.files.ScriptPath(c.path);
    h.messages.Script({Answer::No});  // keep the edits unsaved
    h.editor.Open();
    ASSERT_EQ(h.messages.Log().size(), 2u) << c.path;
    EXPECT_EQ(h.messages.Log()[1].text, c.message) << c.path;
    EXPECT_EQ(h.messages.Log()[1].title, "Error") << c.path;
    EXPECT_EQ(h.messages.Log()[1].icon, c.icon) << c.path;
    EXPECT_EQ(Take(), before) << c.path;
    EXPECT_EQ(h.busy.Depth(), 0) << c.path;
  }

  // This open succeeds and replaces the briefing, so it has to come after the loop, whose cases
  // all compare with the snapshot. The edits are still unsaved at this point, hence one more No.
  h.messages.Script({Answer::No});
  h.files.ScriptPath(dir / "limit.txt");
  h.editor.Open();
  EXPECT_EQ(h.document.BriefingText().size(), 65000u) << "a file of exactly 65000 bytes opens";
}

TEST_F(FileCommandsTest, DataAfterTheEndMarkerIsKeptAndWarnedOf) {
  OpenText("$S1\r\nA\r\n$S\r\nB\r\n");
  EXPECT_TRUE(Shown("Warning:  Data has been found after the end of the briefing.  Including it in last scene."));
  // Only the two characters "$S" are taken out. The line break that followed them stays, so an
  // empty line is left between A and B.
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\nA\r\n\r\nB\r\n");
}

TEST_F(FileCommandsTest, SaveWritesEncodedWithTheEndMarker) {
  // The last line has no line break on purpose, so that Save has to add one before the marker. The
  // .txt name lets the test see the proposed name change to .txb.
  OpenText("$S1\r\nHello\r\n$S2\r\nLast line", "brief.txt");
  // Moves away from the last scene first; otherwise the check that Save selects scene index 1
  // would prove nothing.
  h.Cmb_Scene.Select(0);
  const std::string out = dir / "out.txb";
  h.files.ScriptPath(out);
  EXPECT_TRUE(h.editor.Save());
  const services::FileDialogOptions& shown = h.files.Shown().back();
  EXPECT_EQ(shown.filter, "All Files (*.*)|*.*|Encoded Files (*.TXB)|*.txb");
  EXPECT_EQ(shown.filterIndex, 2);
  EXPECT_EQ(shown.initialName, dir / "brief.txb") << "the Save dialog proposes the current file, as encoded";
  EXPECT_EQ(shown.defaultExtension, "txb");

  // The marker ends the file with no line break after it. The one before it was added by Save, as
  // the opened text stopped at "Last line".
  EXPECT_EQ(core::DecodeBriefing(ReadFile(out)), "$S1\r\nHello\r\n$S2\r\nLast line\r\n$S");
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\nHello\r\n$S2\r\nLast line\r\n")
      << "the line break stays, the marker does not";
  EXPECT_EQ(h.Cmb_Scene.Selected(), 1) << "Save makes the last scene current";
  // The line break Save added is in the document but not in the box, which still holds the page
  // from before the save.
  EXPECT_EQ(h.Txt_Edit.Text(), "Last line") << "the page as it was loaded";
  EXPECT_EQ(h.caption.Text(), "Quillon [" + out + "]");
  EXPECT_EQ(h.editor.file.CurrentFileName(), out);
  EXPECT_FALSE(h.editor.file.Modified());

  // The second save starts from a text that already ends in a line break and has no marker, so it
  // should add the marker alone and give the same bytes. The file now exists, so this time the
  // overwrite question needs an answer.
  const std::string first = ReadFile(out);
  h.files.ScriptPath(out);
  h.messages.Script({Answer::Yes});
  EXPECT_TRUE(h.editor.Save());
  EXPECT_EQ(ReadFile(out), first) << "saving again adds nothing";
  EXPECT_EQ(h.messages.Log().back().text, "File already exists. Overwrite?");
  EXPECT_EQ(h.messages.Log().back().title, "Save File");
  EXPECT_EQ(h.messages.Log().back().buttons, Buttons::YesNo);
  EXPECT_EQ(h.messages.Log().back().icon, Icon::Question);
}

// An encoded file opened and saved onto itself with no edit. Every byte comes
// back as it was, a lone CR (0xAA) and a lone LF (0x6B) among them, but for
// 0xAA right before 0x6B, which is read as the line break CR LF, and for the
// end marker: Open takes the end markers out, and Save writes one "$S" at the
// end, after a line break.
TEST_F(FileCommandsTest, AnEncodedFileOpenedAndSavedComesBackByteForByte) {
  // The pieces are encoded separately and joined with raw bytes between them, which puts chosen
  // bytes into the file that encoding a whole text would not show. In such a file 0xAA stands for
  // CR and 0x6B for LF.
  const auto E = [](std::string_view text) { return core::EncodeBriefing(text); };
  struct Case {
    const char* what;
    std::string file;
    std::string saved;  // empty: the file as it was
  };
  // Where a marker has data after it, only "$S" goes: "A\r\n$Sx\r\n$S" is saved as "A\r\nx\r\n$S".
  // Where just a line break follows the final marker, that break goes too, so "Hello\r\n$S\r\n"
  // comes back without an empty line.
  const Case cases[] = {
      {"lines and the end marker", E("$S1\r\nHello\r\n$P\r\nWorld\r\n$S2\r\nTwo\r\n$S"), ""},
      {"a lone CR", E("$S1\r\nA") + "\xAA" + E("B\r\n$S"), ""},
      {"a lone LF", E("$S1\r\nA") + "\x6B" + E("B\r\n$S"), ""},
      {"0xAA before the LF byte, 0x6B after it", E("$S1\r\nA") + "\xAA\n\x6B" + E("B\r\n$S"), ""},
      {"0x6B before 0xAA", E("$S1\r\nA") + "\x6B\xAA" + E("B\r\n$S"), ""},
      {"0xAA before the end marker's line break", E("$S1\r\nA") + "\xAA\n" + E("$S"), ""},
      {"byte 13 and every other byte", E("$S1\r\n") + "\r\x01\xFF\xE9" + E("\r\n$S"), ""},
      {"0xAA before 0x6B: one line break", E("$S1\r\nA") + "\xAA\x6B" + E("B\r\n$S"),
       E("$S1\r\nA\r\nB\r\n$S")},
      {"no end marker", E("$S1\r\nHello\r\n"), E("$S1\r\nHello\r\n$S")},
      {"the end marker in lower case", E("$S1\r\nHello\r\n$s"), E("$S1\r\nHello\r\n$S")},
      {"the end marker without a line break before it", E("$S1\r\nHello$S"), E("$S1\r\nHello\r\n$S")},
      {"a line break after the end marker", E("$S1\r\nHello\r\n$S\r\n"), E("$S1\r\nHello\r\n$S")},
      {"data after an end marker", E("$S1\r\nA\r\n$Sx\r\n$S"), E("$S1\r\nA\r\nx\r\n$S")},
  };
  for (const Case& c : cases) {
    HeadlessEditor fresh;
    const std::string path = dir / "round.txb";
    WriteFile(path, c.file);
    fresh.files.ScriptPath(path);
    fresh.editor.Open();
    // Without this check a refused open could pass unnoticed: the file would still hold its old
    // bytes, and most cases expect just those.
    ASSERT_EQ(fresh.editor.file.CurrentFileName(), path) << c.what;
    fresh.files.ScriptPath(path);
    // The save goes onto the file just opened, so the overwrite question comes up each time and
    // takes this answer.
    fresh.messages.Script({Answer::Yes});
    ASSERT_TRUE(fresh.editor.Save()) << c.what;
    EXPECT_EQ(ReadFile(path), c.saved.empty() ? c.file : c.saved) << c.what;
  }
}

// A save that works is reported as having worked. A scene list entry can
// fail to load ("2 3" reads as level 23; "1.5" reads as 2 and loads the
// "$S2 3" scene): Save does not select a last entry that fails, and the line
// break that completes a last "$S" line lists it without loading it, so no
// "Error loading scene" shows during or after the save.
TEST_F(FileCommandsTest, ASaveThatWorksReportsNoFailureOfAScene) {
  struct Case {
    std::string text;
    std::string saved;  // the file's text
    std::vector<std::string> scenes;  // listed after the save
    int selected;
  };
  // In the first and third texts the last entry cannot be loaded, so the selection stays at 0. The
  // second lacks its final line break until Save adds it; the entry "2 3" is in the list
  // afterwards and the selection is 1.
  const Case cases[] = {
      {"$S1.5\r\n$S2 3\r\n", "$S1.5\r\n$S2 3\r\n$S", {"1.5", "2 3"}, 0},
      {"$S1.5\r\n$S2 3", "$S1.5\r\n$S2 3\r\n$S", {"1.5", "2 3"}, 1},
      {"$S1\r\nA\r\n$S40000\r\nB\r\n", "$S1\r\nA\r\n$S40000\r\nB\r\n$S", {"1", "40000"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessEditor fresh;
    OpenTextIn(fresh, c.text);
    // The log has to be empty before the save, so that a message found afterwards must come from
    // the save itself.
    ASSERT_TRUE(fresh.messages.Log().empty());
    const std::string out = dir / "out.txb";
    // The file left by the previous case would bring up the overwrite question, and that message
    // would break the check for an empty log.
    std::filesystem::remove(out);
    fresh.files.ScriptPath(out);
    EXPECT_TRUE(fresh.editor.Save());
    EXPECT_EQ(core::DecodeBriefing(ReadFile(out)), c.saved);
    // The streamed text is evaluated only when the expectation fails, and then the log has an
    // entry, so front() is not called on an empty log.
    EXPECT_TRUE(fresh.messages.Log().empty()) << fresh.messages.Log().front().text;
    EXPECT_FALSE(fresh.editor.file.Modified());
    EXPECT_EQ(fresh.Cmb_Scene.Entries(), c.scenes);
    EXPECT_EQ(fresh.Cmb_Scene.Selected(), c.selected);
    EXPECT_TRUE(fresh.Txt_Edit.Enabled() && fresh.document.PageIsCurrent()) << "the page stays current";
  }
}

TEST_F(FileCommandsTest, SaveKeepsTypedEditsOfEveryScene) {
  OpenText(TwoScenes);
  Type("Hi ");
  // Changing the page stores "Hi " with page 1. "Big " is still only in the box when Save is
  // called, so the expected file needs both ways of storing an edit to work.
  h.Cmb_Page.Select(1);
  Type("Big ");
  const std::string out = dir / "out.txb";
  h.files.ScriptPath(out);
  ASSERT_TRUE(h.editor.Save());
  EXPECT_EQ(core::DecodeBriefing(ReadFile(out)), "$S1\r\nHi Hello\r\n$P\r\nBig World\r\n$S2\r\nSecond\r\n$S");
}

TEST_F(FileCommandsTest, OverwriteAnsweredNoWritesNothing) {
  OpenText(TwoScenes);
  const std::string out = dir / "existing.txb";
  // The old content is not an encoded briefing, so even a rewrite with the same scenes would show
  // up as a difference.
  WriteFile(out, "old bytes");
  Type("x");
  h.files.ScriptPath(out);
  h.messages.Script({Answer::No});
  EXPECT_FALSE(h.editor.Save());
  EXPECT_EQ(ReadFile(out), "old bytes");
  EXPECT_EQ(h.editor.file.CurrentFileName(), dir / "brief.txt");
  EXPECT_TRUE(h.editor.file.Modified());
}

TEST_F(FileCommandsTest, CancelledSaveChangesNothing) {
  OpenText(TwoScenes);
  Type("x");
  h.files.ScriptCancel();
  EXPECT_FALSE(h.editor.Save());
  EXPECT_TRUE(h.editor.file.Modified());
  EXPECT_EQ(h.caption.Text(), "Quillon [" + (dir / "brief.txt") + "]");
  EXPECT_EQ(h.busy.Times(), 1) << "only the Open showed the busy pointer";
}

TEST_F(FileCommandsTest, SaveBeforeAnyDocumentDoesNothing) {
  // With no document there is nothing to lose, so Save returns true without showing a dialog. A
  // cancelled save, in contrast, returns false.
  EXPECT_TRUE(h.editor.Save());
  EXPECT_TRUE(h.files.Shown().empty());
}

// The name the Save dialog proposes is one that Open reads as encoded, as
// Save writes it: a plain file's name gets the extension txb, and a briefing
// made by New an untitled name in the folder of the last file, until it is
// saved or another briefing is opened.
TEST_F(FileCommandsTest, SaveProposesANameThatOpensAgain) {
  using Step = std::function<void(HeadlessEditor&)>;
  // Builds a step to be run later. The step copies the name and the flag, since the parameters are
  // gone by the time it is called; through this it reaches the temporary folder.
  const auto open = [this](std::string name, bool askedWhichReader = false) -> Step {
    return [this, name, askedWhichReader](HeadlessEditor& e) {
      const bool encoded = core::EqualsNoCase(core::FileExtension(name), "txb");
      WriteFile(dir / name, encoded ? core::EncodeBriefing(TwoScenes) : std::string(TwoScenes));
      // The reader question comes up only for names that are neither txt nor txb. The answer is No
      // because such files are written as plain text above.
      if (askedWhichReader) e.messages.Script({Answer::No});
      e.files.ScriptPath(dir / name);
      e.editor.Open();
      // In a lambda a failed ASSERT returns from the lambda only, so the steps after it would
      // still run, with the failure already recorded.
      ASSERT_EQ(e.editor.file.CurrentFileName(), dir / name);
    };
  };
  const Step newBriefing = [](HeadlessEditor& e) {
    // The scripted function stands in for the user at the chooser and answers through the shared
    // fields: a mode, and an empty CodeResult for accepted. A CodeResult of "cancel" would stop
    // New.
    e.dialogs.Script(Window::frm_mode, [&e] {
      e.shared.EditMode = 1;
      e.shared.CodeResult.clear();
    });
    e.editor.New();
  };
  const Step cancelSave = [](HeadlessEditor& e) {
    e.files.ScriptCancel();
    e.editor.Save();
  };
  const auto saveAs = [this](std::string name) -> Step {
    return [this, name](HeadlessEditor& e) {
      e.files.ScriptPath(dir / name);
      ASSERT_TRUE(e.editor.Save());
    };
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::string proposed;
  };
  // The new extension follows the capitals of the old one, so BRIEF.TXT gives BRIEF.TXB. With no
  // earlier file there is no folder to take, so the proposal is the bare name untitled.txb.
  const Case cases[] = {
      {"a plain file", {open("one.txt")}, dir / "one.txb"},
      {"a plain file named in capitals", {open("BRIEF.TXT")}, dir / "BRIEF.TXB"},
      {"an encoded file", {open("one.txb")}, dir / "one.txb"},
      {"an encoded file named in capitals", {open("BRIEF.TXB")}, dir / "BRIEF.TXB"},
      {"a file without an extension", {open("brief", true)}, dir / "brief.txb"},
      {"another extension", {open("brief.bak", true)}, dir / "brief.txb"},
      {"New after a file", {open("one.txt"), newBriefing}, dir / "untitled.txb"},
      {"New before any file", {newBriefing}, "untitled.txb"},
      {"New, its Save cancelled", {open("one.txt"), newBriefing, cancelSave}, dir / "untitled.txb"},
      {"New, then saved", {open("one.txt"), newBriefing, saveAs("two.txb")}, dir / "two.txb"},
      {"New, then a file opened", {newBriefing, open("three.txt")}, dir / "three.txb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessEditor fresh;
    for (const Step& step : c.steps) step(fresh);
    // A last save that is cancelled makes the dialog record the proposed name without writing
    // anything.
    fresh.files.ScriptCancel();
    fresh.editor.Save();
    ASSERT_FALSE(fresh.files.Shown().empty());
    EXPECT_EQ(fresh.files.Shown().back().initialName, c.proposed);
    // All scripts must be used up. A leftover answer would mean that a question or dialog the
    // steps count on never appeared.
    EXPECT_TRUE(fresh.messages.ScriptDone() && fresh.dialogs.ScriptDone() && fresh.files.ScriptDone());
  }
}

// Accepting the name proposed for a plain file writes a file that Open then
// reads as encoded, without asking, to the same briefing.
TEST_F(FileCommandsTest, APlainFileSavedUnderTheProposedNameOpensAgain) {
  OpenText(TwoScenes, "one.txt");
  // The first save is cancelled just to learn the proposed name, and the second one accepts it. No
  // overwrite answer is needed, as one.txb does not exist yet.
  h.files.ScriptCancel();
  h.editor.Save();
  const std::string proposed = h.files.Shown().back().initialName;
  h.files.ScriptPath(proposed);
  ASSERT_TRUE(h.editor.Save());

  HeadlessEditor again;
  again.files.ScriptPath(proposed);
  again.editor.Open();
  EXPECT_TRUE(again.messages.Log().empty()) << "neither the extension question nor a refusal";
  EXPECT_EQ(again.editor.file.CurrentFileName(), proposed);
  // The file on disk ends with "$S", but Open takes it out, so the text equals the original again.
  EXPECT_EQ(again.document.BriefingText(), TwoScenes);
}

TEST_F(FileCommandsTest, FailedWritesLeaveTheFileTheFlagAndTheCaption) {
  OpenText(TwoScenes);
  Type("x");
  std::filesystem::create_directory(dir / "folder.txb");
  const std::pair<std::string, const char*> cases[] = {
      {dir / "folder.txb", "Error #21, Is a directory"},
      {dir / "no/such/folder/out.txb", "Error #2, No such file or directory"},
  };
  for (const auto& [path, message] : cases) {
    h.files.ScriptPath(path);
    // Only the folder exists under its path, so only that case is asked about overwriting.
    // Scripting an answer for the other would leave it unused.
    if (std::filesystem::exists(path)) h.messages.Script({Answer::Yes});
    EXPECT_FALSE(h.editor.Save()) << path;
    EXPECT_EQ(LastMessage()->text, message);
    EXPECT_EQ(LastMessage()->title, "Error");
    EXPECT_TRUE(h.editor.file.Modified());
    EXPECT_EQ(h.caption.Text(), "Quillon [" + (dir / "brief.txt") + "]");
    // The typed "x" is in the stored text although the save failed: the page is stored before the
    // write. The "$S" meant for the file must not be left behind.
    EXPECT_EQ(h.document.BriefingText(), std::string("$S1\r\nxHello\r\n$P\r\nWorld\r\n$S2\r\nSecond\r\n"))
        << "nothing of the marker stays in memory";
    EXPECT_EQ(h.busy.Depth(), 0);
  }
}

TEST_F(FileCommandsTest, AFailedSaveIntoAReadOnlyFolderLeavesTheOldFileByteForByte) {
  // The user the editor runs as below has to get through the temporary folder to reach the file
  // inside it.
  quillon::testing::OpenToEveryone(dir.path());
  const std::string folder = dir / "readonly";
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/brief.txb";
  const std::string old = core::EncodeBriefing(std::string(TwoScenes) + "$S");
  WriteFile(path, old);
  // The file is read-only too: a writable file in a read-only folder is
  // written in place (tests/core/writer_test.cpp).
  ::chmod(path.c_str(), 0444);
  ::chmod(folder.c_str(), 0555);
  // The editor runs as a user without root's rights, so the folder's
  // permissions hold.
  const int result = RunUnprivileged([&] {
    HeadlessEditor editor;
    editor.files.ScriptPath(path);
    editor.editor.Open();
    editor.Txt_Edit.Type("changed ");
    editor.files.ScriptPath(path);
    editor.messages.Script({Answer::Yes});
    const bool saved = editor.editor.Save();
    const auto& log = editor.messages.Log();
    // The outcome is passed back as a number for the check outside: 1 for a save that went through
    // or gave another message, 2 for a cleared modified flag or a busy pointer left on, 0 when all
    // is as expected.
    if (saved || log.empty() || log.back().text != "Error #13, Permission denied") return 1;
    if (!editor.editor.file.Modified() || editor.busy.Depth() != 0) return 2;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(path), old);
  // The empty braces are the end iterator, so this counts the entries of the folder. Exactly one
  // means that no temporary or partial file was left beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(FileCommandsTest, NewBriefingForEachGame) {
  // Starting from a briefing with two scenes shows that New clears the old lists and text, not
  // just that it fills empty ones.
  OpenText(TwoScenes);
  NewBriefing(1);
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\n");
  EXPECT_EQ(h.lbl_editmode.Text(), "Edit Mode: D1");
  EXPECT_EQ(h.caption.Text(), "Quillon [untitled]");
  EXPECT_EQ(h.editor.file.CurrentFileName(), dir / "brief.txt") << "New leaves the file name for the Save dialog";
  EXPECT_EQ(h.Cmb_Scene.Entries(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(h.Cmb_Page.Entries(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(h.Txt_Edit.Text(), "");
  EXPECT_FALSE(h.editor.file.Modified());

  NewBriefing(2, "$D1 descent.pcx 0 3 8 8 300 190\r\n", "$Zdescent.pcx\r\n");
  // The scene line comes first, then the two codes the dialogs gave, then one more line break.
  // That last one leaves an empty line at the end, where the caret is put.
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\n$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n\r\n");
  EXPECT_EQ(h.lbl_editmode.Text(), "Edit Mode: D2");
  EXPECT_EQ(h.Txt_Edit.Text(), "$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n\r\n");
  EXPECT_EQ(h.Txt_Edit.SelStart(), static_cast<int>(h.Txt_Edit.Text().size())) << "the caret at the end";
  // The picture code is cleared once it has been used. If it stayed, the next New with a cancelled
  // picture dialog would insert it again, which the last check of this test would catch.
  EXPECT_TRUE(h.shared.BackgroundCode.Empty());
  EXPECT_EQ(h.shared.BackgroundCode.Position, 0);

  NewBriefing(2);  // the background picture dialog cancelled
  // Without a picture a D2 briefing still gets its empty line, whereas the D1 briefing above is
  // the scene line alone.
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\n\r\n");
}

TEST_F(FileCommandsTest, NewEnablesEditingOnAFreshWindow) {
  EXPECT_FALSE(h.Txt_Edit.Enabled());
  NewBriefing(1);
  // The controls are of different classes, and a braced list in a range-based for needs one common
  // type, so each pointer is cast to the base class.
  for (const services::Control* control :
       {static_cast<const services::Control*>(&h.Txt_Edit), static_cast<const services::Control*>(&h.Cmb_Scene),
        static_cast<const services::Control*>(&h.Cmb_Page), static_cast<const services::Control*>(&h.Btn_Save),
        static_cast<const services::Control*>(&h.Btn_Scene), static_cast<const services::Control*>(&h.Btn_Page),
        static_cast<const services::Control*>(&h.Btn_Insert), static_cast<const services::Control*>(&h.Btn_Edit)}) {
    EXPECT_TRUE(control->Enabled());
  }
  h.Txt_Edit.Type("Hello");
  EXPECT_EQ(Stored(), "$S1\r\nHello");
}

TEST_F(FileCommandsTest, CancelledGameVersionChooserDoesNothing) {
  OpenText(TwoScenes);
  h.shared.EditMode = 1;
  // Taken after EditMode is set and before New runs, so that whatever differs later was done by
  // the cancelled command.
  const Snapshot before = Take();
  h.dialogs.Script(Window::frm_mode, [this] { h.shared.CodeResult = "cancel"; });
  h.editor.New();
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(h.shared.EditMode, 1);
}

TEST_F(FileCommandsTest, TypingRule) {
  OpenText(TwoScenes);
  h.Txt_Edit.Type("$");
  EXPECT_EQ(h.Txt_Edit.Text(), "Hello\r\n") << "a typed $ is discarded";
  EXPECT_FALSE(h.editor.file.Modified());
  h.Txt_Edit.Type("a");
  EXPECT_TRUE(h.editor.file.Modified());

  // The "a" typed above is unsaved, so opening the second file asks first. No discards the edit
  // and lets the open go on.
  h.messages.Script({Answer::No});
  OpenText(TwoScenes, "again.txt");
  EXPECT_FALSE(h.editor.file.Modified());
  h.Txt_Edit.SetSelection(0, 1);
  // No character is typed here, so the flag has to follow the change of the text itself and not
  // the key presses.
  h.Txt_Edit.UserReplaceSelection("");  // the Delete key, cut, a paste
  EXPECT_TRUE(h.editor.file.Modified()) << "every change of the page text counts";
}

// The unsaved-changes question before New, Open and Exit, with each answer.
TEST_F(FileCommandsTest, UnsavedChangesQuestion) {
  // The values serve as indexes into titles further down, so the two must stay in the same order.
  enum class Command { New, Open, Exit };
  struct Case {
    Command command;
    Answer answer;
    enum { Saved, SaveCancelled, SaveFailed, NotAsked } save;
    bool goesAhead;
  };
  // Each command runs through the same five situations. It goes ahead after No or after a save
  // that worked; a Cancel, a cancelled save dialog and a failed write all stop it.
  const Case cases[] = {
      {Command::New, Answer::Cancel, Case::NotAsked, false},
      {Command::New, Answer::No, Case::NotAsked, true},
      {Command::New, Answer::Yes, Case::Saved, true},
      {Command::New, Answer::Yes, Case::SaveCancelled, false},
      {Command::New, Answer::Yes, Case::SaveFailed, false},
      {Command::Open, Answer::Cancel, Case::NotAsked, false},
      {Command::Open, Answer::No, Case::NotAsked, true},
      {Command::Open, Answer::Yes, Case::Saved, true},
      {Command::Open, Answer::Yes, Case::SaveCancelled, false},
      {Command::Open, Answer::Yes, Case::SaveFailed, false},
      {Command::Exit, Answer::Cancel, Case::NotAsked, false},
      {Command::Exit, Answer::No, Case::NotAsked, true},
      {Command::Exit, Answer::Yes, Case::Saved, true},
      {Command::Exit, Answer::Yes, Case::SaveCancelled, false},
      {Command::Exit, Answer::Yes, Case::SaveFailed, false},
  };
  const char* titles[] = {"New", "Open", "Exit"};
  WriteFile(dir / "other.txt", "$S1\r\nOther\r\n");
  std::filesystem::create_directory(dir / "folder.txb");
  for (const auto& c : cases) {
    const std::string what = std::string(titles[static_cast<int>(c.command)]) + " " +
                             std::to_string(static_cast<int>(c.answer)) + " " + std::to_string(c.save);
    HeadlessEditor fresh;
    // Left over from an earlier case, this file would bring up an overwrite question for which the
    // Saved cases have no answer scripted.
    std::filesystem::remove(dir / "saved.txb");
    WriteFile(dir / "brief.txt", std::string(TwoScenes));
    fresh.files.ScriptPath(dir / "brief.txt");
    fresh.editor.Open();
    fresh.Txt_Edit.Type("Edited ");
    // Answers are used in the order they are scripted: this one goes to the unsaved-changes
    // question, and the Yes for overwriting the folder, if there is one, comes after it.
    fresh.messages.Script({c.answer});
    if (c.save == Case::Saved) fresh.files.ScriptPath(dir / "saved.txb");
    if (c.save == Case::SaveCancelled) fresh.files.ScriptCancel();
    if (c.save == Case::SaveFailed) {
      fresh.files.ScriptPath(dir / "folder.txb");
      fresh.messages.Script({Answer::Yes});  // overwrite
    }
    bool wentAhead = false;
    switch (c.command) {
      case Command::New:
        // The chooser is scripted only where it should appear, and its function records that it
        // did. ScriptDone at the end of the loop checks that it was used.
        if (c.goesAhead) {
          fresh.dialogs.Script(Window::frm_mode, [&] {
            wentAhead = true;
            fresh.shared.EditMode = 1;
            fresh.shared.CodeResult.clear();
          });
        }
        fresh.editor.New();
        break;
      case Command::Open:
        // Scripted after the path for the save dialog, because in the case with Yes the save
        // dialog is shown first and the open dialog second.
        if (c.goesAhead) fresh.files.ScriptPath(dir / "other.txt");
        fresh.editor.Open();
        wentAhead = fresh.document.BriefingText() == "$S1\r\nOther\r\n";
        break;
      case Command::Exit:
        wentAhead = fresh.editor.CloseRequested();
        break;
    }
    const auto& question = fresh.messages.Log()[0];
    EXPECT_EQ(question.text, "Briefing not saved\rSave Changes?") << what;
    EXPECT_EQ(question.title, titles[static_cast<int>(c.command)]) << what;
    EXPECT_EQ(question.buttons, Buttons::YesNoCancel) << what;
    EXPECT_EQ(question.icon, Icon::Question) << what;
    EXPECT_EQ(wentAhead, c.goesAhead) << what;
    if (!c.goesAhead) {
      EXPECT_TRUE(fresh.editor.file.Modified()) << what << ": the work the user kept is still there";
      // The edit may have been stored in the document by an attempted save or may still be only in
      // the box, as after Cancel, so either place will do.
      EXPECT_TRUE(fresh.document.BriefingText().find("Edited") != std::string::npos || fresh.Txt_Edit.Text().find("Edited") != std::string::npos) << what;
    }
    if (c.save == Case::Saved) {
      EXPECT_EQ(core::DecodeBriefing(ReadFile(dir / "saved.txb")),
                "$S1\r\nEdited Hello\r\n$P\r\nWorld\r\n$S2\r\nSecond\r\n$S")
          << what;
    }
    EXPECT_TRUE(fresh.files.ScriptDone()) << what;
    EXPECT_TRUE(fresh.dialogs.ScriptDone()) << what;
    EXPECT_EQ(fresh.busy.Depth(), 0) << what;
  }
}

TEST_F(FileCommandsTest, CloseWithoutChangesAsksNothing) {
  OpenText(TwoScenes);
  EXPECT_TRUE(h.editor.CloseRequested());
  EXPECT_TRUE(h.messages.Log().empty());
}

TEST_F(FileCommandsTest, StartUpWithoutAFile) {
  // Set to 1 beforehand so that the 2 expected below must come from Load.
  h.shared.EditMode = 1;
  h.editor.Load("");
  EXPECT_EQ(h.caption.Text(), "Quillon [none]");
  EXPECT_EQ(h.shared.EditMode, 2);
  EXPECT_FALSE(h.Txt_Edit.Enabled());
}

// The file named on the command line opens as the Open command opens it.
TEST_F(FileCommandsTest, StartUpOpensTheCommandLineFileAsOpenDoes) {
  const std::string path = dir / "start.txb";
  WriteFile(path, core::EncodeBriefing("$S1\r\nEncoded\r\n$S2\r\nTwo\r\n$S"));
  h.editor.Load(path);
  EXPECT_EQ(h.document.BriefingText(), "$S1\r\nEncoded\r\n$S2\r\nTwo\r\n") << "decoded, not read as plain text";
  EXPECT_EQ(h.Txt_Edit.Text(), "Encoded\r\n");
  EXPECT_EQ(h.lbl_editmode.Text(), "Edit Mode: D1");
  EXPECT_EQ(h.shared.EditMode, 1);
  EXPECT_EQ(h.caption.Text(), "Quillon [" + path + "]");
  EXPECT_TRUE(h.Btn_Save.Enabled() && h.Btn_Scene.Enabled() && h.Cmb_Scene.Enabled());
  EXPECT_EQ(h.editor.file.CurrentFileName(), path);
  EXPECT_FALSE(h.editor.file.Modified());
}

// A start-up name that is not valid UTF-8 stays the bytes the system gave:
// the caption holds them, the Save dialog proposes them, and accepting them
// overwrites that file, after the question, and no other.
TEST_F(FileCommandsTest, AStartUpNameThatIsNotUtf8StaysItsBytes) {
  // 0xFF occurs nowhere in UTF-8, and 0xE9 would need continuation bytes after it, so any
  // conversion through UTF-8 would change this name.
  const std::string path = dir / "caf\xE9\xFF.txb";
  WriteFile(path, core::EncodeBriefing("$S1\r\nOld\r\n$S"));
  h.editor.Load(path);
  EXPECT_EQ(h.caption.Text(), "Quillon [" + path + "]");
  Type("New ");
  h.files.ScriptPath(path);
  h.messages.Script({Answer::Yes});
  ASSERT_TRUE(h.editor.Save());
  EXPECT_EQ(h.files.Shown().back().initialName, path);
  EXPECT_EQ(h.messages.Log().back().text, "File already exists. Overwrite?");
  EXPECT_EQ(core::DecodeBriefing(ReadFile(path)), "$S1\r\nNew Old\r\n$S");
  // A name changed on the way would have created a second file in the folder, so the count of 1
  // shows that the save went to the same bytes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no other file written";
}

TEST_F(FileCommandsTest, StartUpFailures) {
  WriteFile(dir / "noscene.txt", "nothing\r\n");
  WriteFile(dir / "odd.bak", "$S1\r\nx\r\n");
  // Opening a FIFO for reading normally waits until a writer opens it, and none does here, so a
  // Load that waited would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::vector<Answer> answers;
    const char* message;
    const char* caption;
  };
  // A missing file in a folder that exists says "File not found" and leaves the first caption. A
  // missing folder gives the system's error instead, and the caption goes to [none], as in the
  // other failures.
  const Case cases[] = {
      {dir / "missing.txb", {}, "File not found", "Briefing Editor"},
      {dir / "no/such/dir/brief.txb", {}, "Error #2, No such file or directory", "Quillon [none]"},
      {dir / "noscene.txt", {}, "This does not appear to be a valid briefing file", "Quillon [none]"},
      // A FIFO that nothing writes to is read as empty, not waited for.
      {dir / "pipe.txt", {}, "This does not appear to be a valid briefing file", "Quillon [none]"},
      {dir / "odd.bak", {Answer::Cancel}, "Unkown file extension\rLoad as Encoded Text?\r(Click No to load as plain ASCII)",
       "Quillon [none]"},
  };
  for (const auto& c : cases) {
    HeadlessEditor fresh;
    for (Answer answer : c.answers) fresh.messages.Script({answer});
    {
      // The guard bounds a Load that waits on the FIFO. The inner block ends it as soon as Load
      // returns, so the checks below are not under it.
      const quillon::testing::InterruptAfter guard(5);
      fresh.editor.Load(c.path);
    }
    ASSERT_FALSE(fresh.messages.Log().empty()) << c.path;
    EXPECT_EQ(fresh.messages.Log().back().text, c.message) << c.path;
    // In the case with an answer the last message is the reader question itself, which has its own
    // title, so "Load Error" is expected only of the others.
    if (c.answers.empty()) {
      EXPECT_EQ(fresh.messages.Log().back().title, "Load Error") << c.path;
    }
    EXPECT_EQ(fresh.caption.Text(), c.caption) << c.path;
    EXPECT_EQ(fresh.document.BriefingText(), "") << c.path;
    EXPECT_FALSE(fresh.Txt_Edit.Enabled()) << c.path;
  }
}

}  // namespace
}  // namespace quillon::editor
