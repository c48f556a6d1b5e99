// The editor and the tool agree on every file: the findings the main window
// shows for an open briefing are those `quillon-cli check` prints for the
// file Save writes from it, and for that file opened again. Run on every
// fixture and on random briefings made of the pieces the checker's rules
// and the end marker turn on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "words/findings.h"
#include "core/briefing_file.h"
#include "core/codec.h"
#include "editor/findings.h"
#include "headless_editor.h"
#include "test_support.h"
#include "workflows/briefing.h"

namespace quillon {
namespace {

using editor::HeadlessEditor;

// The findings as the tool prints them for one of several files: each line
// indented, then the count.
std::string ToolBlock(const std::vector<core::Finding>& findings, const editor::Findings& check) {
  std::string block;
  for (const core::Finding& finding : findings) {
    block += "  " + words::FindingText(finding, check.CheckedText()) + "\n";
  }
  return block + "  " + words::FindingsCount(findings.size()) + "\n";
}

// Opens `path` in a headless editor and gives the findings its check shows,
// and in `block` as the tool prints them; with `savedPath`, then saves to
// it. False when the editor did not take the file on or Save failed.
bool EditorFindings(const std::string& path, std::vector<core::Finding>& findings, std::string& block,
                    const std::string& savedPath = {}) {
  HeadlessEditor h;
  // A name of any other extension asks how to read it: encoded.
  if (!core::ReaderForExtension(path)) h.messages.Script({services::Answer::Yes});
  h.files.ScriptPath(path);
  h.editor.Open();
  if (h.editor.file.CurrentFileName() != path) return false;
  services::MemoryCaption count;
  editor::Findings check(h.editor, count);
  check.Check();
  findings = check.All();
  block = ToolBlock(findings, check);
  if (savedPath.empty()) return true;
  h.files.ScriptPath(savedPath);
  return h.editor.Save();
}

// Each file opened and saved by the editor, then the tool run once on all
// the saved files: its block for each is the editor's findings, before the
// save and after opening the saved file again. The one character an encoded
// file cannot hold, 0x8F, is a line break in the saved file: the editor's
// finding of it, made before the save, is the warning of that, so a text
// holding it is compared after the save only.
void ExpectAgreement(const std::vector<std::string>& files, const quillon::testing::TempDir& dir) {
  struct Saved {
    std::string source, path, before, after;
  };
  std::vector<Saved> saved;
  for (const std::string& file : files) {
    std::vector<core::Finding> findings;
    std::string block;
    Saved one{file, dir / ("saved" + std::to_string(saved.size()) + ".txb"), {}, {}};
    if (!EditorFindings(file, findings, block, one.path)) continue;
    const bool lossy = std::any_of(findings.begin(), findings.end(), [](const core::Finding& f) {
      return f.rule == core::CheckRule::LineBreakCharacter;
    });
    std::vector<core::Finding> again;
    std::string againBlock;
    EXPECT_TRUE(EditorFindings(one.path, again, againBlock)) << one.path << " does not open again";
    one.after = againBlock;
    one.before = lossy ? one.after : block;
    saved.push_back(std::move(one));
  }
  ASSERT_GE(saved.size(), 2u) << "the tool's output is read as that of several files";
  std::vector<std::string> args{"check"};
  for (const Saved& one : saved) args.push_back(one.path);
  const quillon::testing::ProgramRun run = quillon::testing::RunProgram(QUILLON_CLI, args);
  ASSERT_NE(run.status, -1) << run.err;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const std::string header = saved[i].path + ":\n";
    const std::size_t start = run.out.find(header);
    ASSERT_NE(start, std::string::npos) << saved[i].path;
    const std::size_t from = start + header.size();
    // The last block ends before the summary line.
    const std::size_t end = i + 1 < saved.size() ? run.out.find(saved[i + 1].path + ":\n", from)
                                                 : run.out.rfind('\n', run.out.size() - 2) + 1;
    const std::string block = run.out.substr(from, end - from);
    EXPECT_EQ(block, saved[i].before) << saved[i].source << " in the editor, and saved as " << saved[i].path;
    EXPECT_EQ(block, saved[i].after) << saved[i].source << " saved as " << saved[i].path << " and opened again";
  }
}

// Where the thousands of files of a run go: memory, where there is a memory
// file system, so that each save's wait for the disk does not add up.
std::filesystem::path ScratchBase() {
  const std::filesystem::path memory = "/dev/shm";
  std::error_code error;
  return std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
             ? memory
             : std::filesystem::temp_directory_path();
}

TEST(EditorAndTool, AgreeOnEveryFixture) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QUILLON_FIXTURES)) {
    if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path().string());
  }
  quillon::testing::TempDir dir(ScratchBase());
  ExpectAgreement(files, dir);
}

// What the checker and the end marker turn on: scene and page markers, the
// codes with and without their numbers, comments, backslashes, blanks, the
// line ends of every kind, and the two characters an encoded file changes.
constexpr std::string_view Pieces[] = {
    "$S1", "$S2", "$S3", "$S", "$s2", "$P", "$p", "\r\n", "\r\n", "\r\n", "\r", "\n", "Hello", "word ",
    "$T 45", "$T", "$C9", "$C1", "$R 3", "$Z pic.pcx", "$D 0 a 1 2 3 4 5 6", "$U 0", ";note", "\\", "$", "$Q",
    " ", "12", "\x8F", "\x93", "$N n", "$B b",
};

std::string RandomBriefing(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> piece(0, std::size(Pieces) - 1);
  std::uniform_int_distribution<int> length(0, 24);
  // A first listed scene, so that Open takes the file on.
  std::string text = "$S" + std::to_string(std::uniform_int_distribution<int>(1, 3)(random)) + "\r\n";
  for (int n = length(random); n > 0; --n) text += Pieces[piece(random)];
  return text;
}

TEST(EditorAndTool, AgreeOnRandomBriefings) {
  // The issue's own case first: a last code line without a line break, to
  // which Save writes a line break before the end marker.
  quillon::testing::TempDir dir(ScratchBase());
  std::vector<std::string> files;
  const std::string first = dir / "brief0.txb";
  quillon::testing::WriteFile(first, core::EncodeBriefing("$S1\r\nHello\r\n$T 45"));
  files.push_back(first);
  std::mt19937 random(20);
  for (int i = 1; i < 1000; ++i) {
    const std::string path = dir / ("brief" + std::to_string(i) + ".txb");
    quillon::testing::WriteFile(path, core::EncodeBriefing(RandomBriefing(random)));
    files.push_back(path);
  }
  ExpectAgreement(files, dir);
}

// The bytes Save writes, end marker included, as the checker takes them: a
// last line without a line break gets one before the marker, so that "$T 45"
// keeps its number.
TEST(SavedText, EndsAsSaveWritesTheFile) {
  struct Case {
    std::string_view text;
    std::string_view saved;
  };
  const Case cases[] = {
      {"$S1\r\nHello\r\n$T 45", "$S1\r\nHello\r\n$T 45\r\n$S"},
      {"$S1\r\nHello\r\n", "$S1\r\nHello\r\n$S"},
      // The marker after the last scene, not after the current one.
      {"$S1\r\nOne\r\n$S2\r\nTwo", "$S1\r\nOne\r\n$S2\r\nTwo\r\n$S"},
      // A last "$S" line the file ends with already ends the briefing.
      {"$S1\r\nOne\r\n$S", "$S1\r\nOne\r\n$S"},
  };
  for (const Case& c : cases) {
    workflows::Briefing briefing;
    briefing.document.Take(std::string(c.text));
    briefing.scenes = core::SceneLabels(c.text);
    ASSERT_EQ(workflows::SelectEntry(briefing, 0), workflows::Selection::Loaded) << c.text;
    EXPECT_EQ(workflows::SavedText(briefing.document, briefing.document.PageBoxText()), c.saved) << c.text;
    EXPECT_EQ(core::CheckFile(workflows::SavedText(briefing.document, "typed\r\n"), 1).size(),
              core::CheckFile(std::string(c.saved), 1).size())
        << c.text << ": the page box's text is one page";
  }
}

}  // namespace
}  // namespace quillon
