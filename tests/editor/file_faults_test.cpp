// File faults: each leaves the user's files and the editor's document as they
// were, and reports the system's own number and description.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor_fixture.h"

namespace quillon::editor {
namespace {

using quillon::testing::ReadFile;
using quillon::testing::RunUnprivileged;
using quillon::testing::WriteFile;

constexpr std::string_view Original = "$S1\r\nOriginal text\r\n$P\r\nPage two\r\n$S";

// What a failed command must not change.
struct Document {
  std::string text, file, caption, box;
  bool modified;
  bool operator==(const Document&) const = default;
};
Document DocumentOf(HeadlessEditor& h) {
  return {h.document.BriefingText(), h.editor.file.CurrentFileName(), h.caption.Text(), h.Txt_Edit.Text(), h.editor.file.Modified()};
}

// Opens `path` and types into it: the document a save then has to write.
void OpenAndEdit(HeadlessEditor& h, const std::string& path) {
  h.files.ScriptPath(path);
  h.editor.Open();
  h.Txt_Edit.Type("Edited ");
}

// Saves onto `path`, answering the overwrite question; true when the save
// failed with `message` and left the document as it was.
bool SaveFailsLeavingTheDocument(HeadlessEditor& h, const std::string& path, std::string_view message) {
  // Save stores the page and the scene first: the document is what they hold.
  h.model.StorePage();
  h.model.StoreScene();
  const Document before = DocumentOf(h);
  h.files.ScriptPath(path);
  if (core::FileExists(path)) h.messages.Script({Answer::Yes});
  const bool saved = h.editor.Save();
  const auto& log = h.messages.Log();
  // Save makes the last scene current; the document's text is the same.
  Document after = DocumentOf(h);
  after.box = before.box;
  return !saved && !log.empty() && log.back().text == message && log.back().title == "Error" && after == before &&
         h.busy.Depth() == 0;
}

class FileFaultsTest : public EditorTest {};

TEST_F(FileFaultsTest, SaveIntoAReadOnlyFolder) {
  quillon::testing::OpenToEveryone(dir.path());
  const std::string folder = dir / "readonly";
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/brief.txb";
  WriteFile(path, core::EncodeBriefing(Original));
  // The file is read-only too: a writable file in a read-only folder is
  // written in place (tests/core/writer_test.cpp).
  ::chmod(path.c_str(), 0444);
  ::chmod(folder.c_str(), 0555);
  const int result = RunUnprivileged([&] {
    HeadlessEditor editor;
    OpenAndEdit(editor, path);
    return SaveFailsLeavingTheDocument(editor, path, "Error #13, Permission denied") ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(path), core::EncodeBriefing(Original));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file is left";
}

TEST_F(FileFaultsTest, SaveOntoAFolderOrIntoAMissingFolder) {
  const std::string path = dir / "brief.txb";
  WriteFile(path, core::EncodeBriefing(Original));
  OpenAndEdit(h, path);
  std::filesystem::create_directory(dir / "folder.txb");
  EXPECT_TRUE(SaveFailsLeavingTheDocument(h, dir / "folder.txb", "Error #21, Is a directory"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.txb"));
  EXPECT_TRUE(SaveFailsLeavingTheDocument(h, dir / "missing/brief.txb", "Error #2, No such file or directory"));
  EXPECT_EQ(ReadFile(path), core::EncodeBriefing(Original));
}

// A pipe nobody reads, one somebody reads, a device: Save refuses each at
// once, without opening it, and the work stays unsaved. Each save runs in a
// child that an alarm ends should it wait, so that the test fails rather
// than hangs.
TEST_F(FileFaultsTest, SaveOntoAPipeOrADevice) {
  const std::string path = dir / "brief.txb";
  WriteFile(path, core::EncodeBriefing(Original));
  const std::string pipe = dir / "pipe.txb";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string target;
    bool reader;
  } cases[] = {{pipe, false}, {pipe, true}, {"/dev/null", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target + (c.reader ? " with a reader" : ""));
    const int reader = c.reader ? ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    const int result = quillon::testing::RunInChild([&] {
      ::alarm(5);
      HeadlessEditor editor;
      OpenAndEdit(editor, path);
      if (!editor.editor.file.Modified()) return 2;
      return SaveFailsLeavingTheDocument(editor, c.target, "Cannot save to a pipe or a device: choose a file") ? 0
                                                                                                              : 1;
    });
    EXPECT_EQ(result, 0) << (result < 0 ? "Save waited on the target" : "Save did not refuse it as it should");
    if (reader >= 0) {
      char got[16];
      EXPECT_LE(::read(reader, got, sizeof got), 0) << "nothing went into the pipe";
      ::close(reader);
    }
  }
  EXPECT_EQ(ReadFile(path), core::EncodeBriefing(Original));
}

// A child process with a mount table of its own mounts a small file system,
// fills it, and saves onto a briefing there. Exits 77 when the machine does
// not let it mount one.
int SaveOntoAFullFileSystem(const std::string& mountPoint) {
  if (!quillon::testing::MountSmallFileSystem(mountPoint)) return 77;
  const std::string path = mountPoint + "/brief.txb";
  const std::string old = core::EncodeBriefing(Original);
  WriteFile(path, old);
  quillon::testing::FillFileSystem(mountPoint);
  HeadlessEditor editor;
  OpenAndEdit(editor, path);
  if (!SaveFailsLeavingTheDocument(editor, path, "Error #28, No space left on device")) return 1;
  if (ReadFile(path) != old) return 2;
  if (std::distance(std::filesystem::directory_iterator(mountPoint), {}) != 2) return 3;
  return 0;
}

TEST_F(FileFaultsTest, SaveOntoAFullFileSystem) {
  std::filesystem::create_directory(dir / "small");
  const std::string mountPoint = dir / "small";
  const pid_t child = ::fork();
  if (child == 0) ::_exit(SaveOntoAFullFileSystem(mountPoint));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this machine does not allow mounting a small file system";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save did not fail as it should, 2: the old file changed, "
                                       "3: a temporary file was left";
}

TEST_F(FileFaultsTest, AFileThatVanishesBetweenTheDialogAndTheRead) {
  const std::string path = dir / "brief.txb";
  WriteFile(path, core::EncodeBriefing(Original));
  OpenAndEdit(h, path);
  const Document before = DocumentOf(h);
  const std::string vanishing = dir / "vanishing.txb";
  WriteFile(vanishing, core::EncodeBriefing("$S1\r\nGone\r\n"));
  h.messages.Script({Answer::No});  // leave the edits unsaved
  h.files.ScriptChoice({services::FileChoice::Status::Chosen, vanishing, {}},
                       [&] { std::filesystem::remove(vanishing); });
  h.editor.Open();
  EXPECT_EQ(LastMessage()->text, "Error #2, No such file or directory");
  EXPECT_EQ(DocumentOf(h), before);
  EXPECT_EQ(ReadFile(path), core::EncodeBriefing(Original));
}

TEST_F(FileFaultsTest, AFileWithoutReadPermission) {
  quillon::testing::OpenToEveryone(dir.path());
  const std::string readable = dir / "brief.txb";
  const std::string secret = dir / "secret.txb";
  WriteFile(readable, core::EncodeBriefing(Original));
  WriteFile(secret, core::EncodeBriefing("$S1\r\nSecret\r\n"));
  ::chmod(readable.c_str(), 0644);
  ::chmod(secret.c_str(), 0);
  const int result = RunUnprivileged([&] {
    HeadlessEditor editor;
    OpenAndEdit(editor, readable);
    const Document before = DocumentOf(editor);
    editor.messages.Script({Answer::No});
    editor.files.ScriptPath(secret);
    editor.editor.Open();
    const auto& log = editor.messages.Log();
    if (log.empty() || log.back().text != "Error #13, Permission denied") return 1;
    return DocumentOf(editor) == before ? 0 : 2;
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace quillon::editor
