// Runs the built quillon-cli on small fixture files, as a modder would.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/codec.h"
#include "test_support.h"

namespace quillon {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

using CliRun = quillon::testing::ProgramRun;

CliRun Cli(std::vector<std::string> args) { return quillon::testing::RunProgram(QUILLON_CLI, std::move(args)); }

std::string Fixture(std::string_view name) { return std::string(QUILLON_FIXTURES) + "/" + std::string(name); }

TEST(CliScenes, ListsEntriesWithTheirPageCounts) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  const Case cases[] = {
      {{"scenes", Fixture("two_scenes.txt")}, "D1\n1\t2\n2\t1\n"},
      {{"scenes", Fixture("lf_only.txt")}, "D1\n1\t2\n2\t1\n"},
      {{"scenes", Fixture("cr_only.txt")}, "D1\n1\t2\n2\t1\n"},
      {{"scenes", Fixture("descent2.txb")}, "D2\n1\t2\n5 reactor\t1\n"},
      {{"scenes", Fixture("awkward.brief"), "--plain"}, "D1\n12\t1\n1\t2\n40000\t-\n"},
      {{"scenes", "--plain", Fixture("awkward.brief")}, "D1\n12\t1\n1\t2\n40000\t-\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 0) << c.args[1];
    EXPECT_EQ(run.out, c.out) << c.args[1];
    EXPECT_EQ(run.err, "") << c.args[1];
  }
}

TEST(CliScenes, WarnsOfDataAfterTheEndMarkerOnStderr) {
  const CliRun run = Cli({"scenes", Fixture("trailing.txt")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "D1\n1\t1\n");
  EXPECT_EQ(run.err,
            "Warning:  Data has been found after the end of the briefing.  Including it in last scene.\n");
}

TEST(CliScenes, ReportsFailuresInTheSystemsOwnWords) {
  TempDir dir;
  WriteFile(dir / "big.txt", "$S1\r\n" + std::string(65000, 'x'));
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const Case cases[] = {
      {{"scenes", Fixture("no_scene.txt")}, "This does not appear to be a valid briefing file\n"},
      {{"scenes", dir / "missing.txb"}, "Error #2, No such file or directory\n"},
      {{"scenes", dir.path().string(), "--plain"}, "Error #21, Is a directory\n"},
      {{"scenes", dir / "big.txt"}, "This file is too large to edit\n"},
      {{"scenes", Fixture("descent2.txb"), "--plain"},
       "This does not appear to be a valid briefing file\n"},  // the flag wins
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 1) << c.args[1];
    EXPECT_EQ(run.err, c.err) << c.args[1];
    EXPECT_EQ(run.out, "") << c.args[1];
  }
}

TEST(CliPage, WritesThePageBoxTextByteForByte) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  const Case cases[] = {
      {{"page", Fixture("two_scenes.txt"), "1", "1"}, "Hello\r\n"},
      {{"page", Fixture("two_scenes.txt"), "1", "2"}, "World\r\n"},
      {{"page", Fixture("lf_only.txt"), "2", "1"}, "Second scene\r\n"},
      {{"page", Fixture("cr_only.txt"), "1", "2"}, "World\r\n"},
      {{"page", Fixture("descent2.txb"), "1", "1"},
       "$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n\r\nWelcome\r\n"},
      {{"page", Fixture("descent2.txb"), "2", "1"}, "Five\r\n"},
      {{"page", Fixture("awkward.brief"), "2", "2", "--plain"}, "$P comment\r\nodd marker\r\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 0) << c.args[1] << ' ' << c.args[2] << ' ' << c.args[3] << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[1] << ' ' << c.args[2] << ' ' << c.args[3];
  }
}

TEST(CliPage, ReportsScenesAndPagesThatCannotBeShown) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const Case cases[] = {
      {{"page", Fixture("two_scenes.txt"), "1", "3"}, "Page number out of range\n"},
      {{"page", Fixture("two_scenes.txt"), "3", "1"}, "Error loading scene\n"},
      {{"page", Fixture("awkward.brief"), "3", "1", "--plain"}, "Error loading scene\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err) << c.args[2] << ' ' << c.args[3];
    EXPECT_EQ(run.out, "");
  }
}

TEST(CliDecodeEncode, WriteTheCodecsResult) {
  TempDir dir;
  const CliRun decode = Cli({"decode", Fixture("descent2.txb"), dir / "text"});
  EXPECT_EQ(decode.status, 0) << decode.err;
  EXPECT_EQ(ReadFile(dir / "text"), ReadFile(Fixture("descent2.decoded")));

  const CliRun encode = Cli({"encode", dir / "text", dir / "again.txb"});
  EXPECT_EQ(encode.status, 0) << encode.err;
  EXPECT_EQ(ReadFile(dir / "again.txb"), ReadFile(Fixture("descent2.txb")));

  const CliRun missing = Cli({"decode", dir / "missing", dir / "x"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Error #2, No such file or directory\n");
  const CliRun noFolder = Cli({"encode", Fixture("two_scenes.txt"), dir / "no/such/out.txb"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err, "Error #2, No such file or directory\n");
}

// Given many files and a folder last, decode and encode write each file into
// the folder under its own name, with the extension of what it became.
TEST(CliDecodeEncode, WriteManyFilesIntoAFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir / "in/other");
  std::filesystem::create_directories(dir / "text");
  std::filesystem::create_directories(dir / "again");
  WriteFile(dir / "in/first.txb", ReadFile(Fixture("descent2.txb")));
  WriteFile(dir / "in/second", core::EncodeBriefing("$S1\r\nSecond\r\n"));

  const CliRun decode = Cli({"decode", dir / "in/first.txb", dir / "in/second", dir / "text"});
  EXPECT_EQ(decode.status, 0) << decode.err;
  EXPECT_EQ(ReadFile(dir / "text/first.txt"), ReadFile(Fixture("descent2.decoded")));
  EXPECT_EQ(ReadFile(dir / "text/second.txt"), "$S1\r\nSecond\r\n");

  const CliRun encode = Cli({"encode", dir / "text/first.txt", dir / "text/second.txt", dir / "again"});
  EXPECT_EQ(encode.status, 0) << encode.err;
  EXPECT_EQ(ReadFile(dir / "again/first.txb"), ReadFile(Fixture("descent2.txb")));
  EXPECT_EQ(ReadFile(dir / "again/second.txb"), ReadFile(dir / "in/second"));

  // Many files, written several at a time: each its own result, and each
  // failure after its file's name in the order the files were given.
  std::vector<std::string> args{"encode"};
  std::string expectedErr;
  for (int i = 0; i < 40; ++i) {
    const std::string name = dir / ("many/" + std::to_string(i) + ".txt");
    if (i % 7 == 3) {
      expectedErr += name + ": Error #2, No such file or directory\n";
    } else {
      std::filesystem::create_directories(dir / "many");
      WriteFile(name, "$S" + std::to_string(i) + "\r\nText\r\n");
    }
    args.push_back(name);
  }
  std::filesystem::create_directories(dir / "many-out");
  args.push_back(dir / "many-out");
  const CliRun many = Cli(args);
  EXPECT_EQ(many.status, 1);
  EXPECT_EQ(many.err, expectedErr);
  for (int i = 0; i < 40; ++i) {
    const std::string out = dir / ("many-out/" + std::to_string(i) + ".txb");
    if (i % 7 == 3) {
      EXPECT_FALSE(std::filesystem::exists(out)) << out;
    } else {
      EXPECT_EQ(ReadFile(out), core::EncodeBriefing("$S" + std::to_string(i) + "\r\nText\r\n")) << out;
    }
  }

  // One file and a folder: into the folder too.
  const CliRun one = Cli({"decode", dir / "in/second", dir / "again"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(ReadFile(dir / "again/second.txt"), "$S1\r\nSecond\r\n");
}

// A file whose result would take the place of a file the user gave, or of
// another file's result, is not written, and says so after its name; the
// other files are written all the same, and the status is a failure.
TEST(CliDecodeEncode, NeverWriteOverTheirOwnFilesInAFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  const std::string encoded = ReadFile(Fixture("descent2.txb"));
  const std::string plain = "$S1\r\nPlain\r\n";
  WriteFile(dir / "a/x.txb", encoded);
  WriteFile(dir / "b/x.txb", encoded);
  WriteFile(dir / "a/p.txt", plain);
  WriteFile(dir / "a/p.txb", encoded);
  WriteFile(dir / "b/ok.txb", encoded);
  struct Case {
    std::vector<std::string> args;
    std::string err;
    std::vector<std::pair<std::string, std::string>> after;  // files and their bytes after the run
  };
  const Case cases[] = {
      // The result of a/p.txt would be a/p.txb, the other file given.
      {{"encode", dir / "a/p.txt", dir / "a/p.txb", dir / "a"},
       dir / "a/p.txt" + ": " + dir / "a/p.txb" + " is one of the files to encode: not written\n" +
           dir / "a/p.txb" + ": " + dir / "a/p.txb" + " is one of the files to encode: not written\n",
       {{dir / "a/p.txb", encoded}, {dir / "a/p.txt", plain}}},
      // Decoding a text into its own folder would replace it by its decoding.
      {{"decode", dir / "a/p.txt", dir / "b/ok.txb", dir / "a"},
       dir / "a/p.txt" + ": " + dir / "a/p.txt" + " is one of the files to decode: not written\n",
       {{dir / "a/p.txt", plain}, {dir / "a/ok.txt", ReadFile(Fixture("descent2.decoded"))}}},
      // Two files of one name from two folders: the first is written.
      {{"decode", dir / "a/x.txb", dir / "b/x.txb", dir / "b/missing.txb", dir / "b/ok.txb", dir.path().string()},
       dir / "b/x.txb" + ": " + dir / "x.txt" + " is written already from another file: not written\n" +
           dir / "b/missing.txb" + ": Error #2, No such file or directory\n",
       {{dir / "x.txt", ReadFile(Fixture("descent2.decoded"))}, {dir / "ok.txt", ReadFile(Fixture("descent2.decoded"))}}},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 1) << c.args[1];
    EXPECT_EQ(run.err, c.err) << c.args[1];
    for (const auto& [file, bytes] : c.after) EXPECT_EQ(ReadFile(file), bytes) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.txt"));
  // Several files need a folder last: a name that is no folder is a usage
  // error, and nothing is written (b/x.txb is not taken for an OUT).
  const CliRun noFolder = Cli({"decode", dir / "a/x.txb", dir / "b/x.txb", dir / "c"});
  EXPECT_EQ(noFolder.status, 2);
  EXPECT_NE(noFolder.err.find("takes a FOLDER last"), std::string::npos) << noFolder.err;
  EXPECT_EQ(ReadFile(dir / "b/x.txb"), encoded);
  EXPECT_FALSE(std::filesystem::exists(dir / "c"));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif
#else
constexpr bool AddressSanitized = false;
#endif

// Runs `script` in the shell with quillon-cli as $0 and `args` as $1, $2...:
// stopped after 20 seconds, and held to 2 GB of address space unless the
// address sanitizer needs far more for itself, so that a read that never
// ends neither hangs the tests nor takes the machine's memory.
CliRun CliInShell(const std::string& script, std::vector<std::string> args) {
  std::vector<std::string> all{"-c", std::string(AddressSanitized ? "" : "ulimit -v 2000000; ") + script,
                               QUILLON_CLI};
  all.insert(all.end(), args.begin(), args.end());
  return quillon::testing::RunProgram("/bin/sh", std::move(all));
}

// Odd things to read: a FIFO that nothing writes to is read as empty rather
// than waited for, and a device that never ends is refused once more than
// the tool reads has arrived.
TEST(CliOddInputs, NeitherWaitNorGrowWithoutEnd) {
  TempDir dir;
  const std::string fifo = dir / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string out = dir / "out";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {{"decode", "/dev/zero", out}, 1, "This file is too large to decode (over 16 MiB)\n"},
      {{"encode", "/dev/zero", out}, 1, "This file is too large to encode (over 16 MiB)\n"},
      {{"scenes", "/dev/zero", "--encoded"}, 1, "This file is too large to edit\n"},
      {{"scenes", fifo}, 1, "This does not appear to be a valid briefing file\n"},
      {{"check", fifo}, 1, "This does not appear to be a valid briefing file\n"},
      {{"resave", fifo, out}, 1, "This does not appear to be a valid briefing file\n"},
      {{"decode", fifo, out}, 0, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(out);
    const CliRun run = CliInShell("exec timeout 20 \"$0\" \"$@\"", c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << ' ' << c.args[1];
    EXPECT_EQ(run.err, c.err) << c.args[0] << ' ' << c.args[1];
    EXPECT_EQ(std::filesystem::exists(out), c.status == 0) << c.args[0] << ' ' << c.args[1];
  }
  EXPECT_EQ(ReadFile(out), "") << "a FIFO without a writer decodes to nothing";
}

// `decode /dev/stdin OUT` and `encode /dev/stdin OUT` read a pipe to its end.
TEST(CliOddInputs, DecodeAndEncodeReadAPipe) {
  TempDir dir;
  const CliRun decode =
      CliInShell("cat \"$1\" | \"$0\" decode /dev/stdin \"$2\"", {Fixture("descent2.txb"), dir / "text"});
  EXPECT_EQ(decode.status, 0) << decode.err;
  EXPECT_EQ(ReadFile(dir / "text"), ReadFile(Fixture("descent2.decoded")));
  const CliRun encode =
      CliInShell("cat \"$1\" | \"$0\" encode /dev/stdin \"$2\"", {dir / "text", dir / "again.txb"});
  EXPECT_EQ(encode.status, 0) << encode.err;
  EXPECT_EQ(ReadFile(dir / "again.txb"), ReadFile(Fixture("descent2.txb")));
}

TEST(CliResave, SavesWhatTheEditorHeldWithTheEndMarker) {
  struct Case {
    std::vector<std::string> args;
    const char* saved;  // the decoded bytes of OUT
    int status;
  };
  TempDir dir;
  const std::string out = dir / "out.txb";
  // A flag wins over the extension, as with every command.
  WriteFile(dir / "plain.txb", ReadFile(Fixture("two_scenes.txt")));
  WriteFile(dir / "encoded.txt", ReadFile(Fixture("descent2.txb")));
  const Case cases[] = {
      {{Fixture("two_scenes.txt")}, "$S1\r\nHello\r\n$P\r\nWorld\r\n$S2\r\nSecond scene\r\n$S", 0},
      {{dir / "plain.txb", "--plain"}, "$S1\r\nHello\r\n$P\r\nWorld\r\n$S2\r\nSecond scene\r\n$S", 0},
      {{dir / "encoded.txt", "--encoded"},
       "$S1\r\n$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n\r\nWelcome\r\n$P\r\nPage two\r\n"
       "$S5 reactor\r\nFive\r\n$S",
       0},
      {{Fixture("lf_only.txt")}, "$S1\r\nHello\r\n$P\r\nWorld\r\n$S2\r\nSecond scene\r\n$S", 0},
      {{Fixture("cr_only.txt")}, "$S1\r\nHello\r\n$P\r\nWorld\r\n$S2\r\nSecond scene\r\n$S", 0},
      {{Fixture("descent2.txb")},
       "$S1\r\n$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n\r\nWelcome\r\n$P\r\nPage two\r\n"
       "$S5 reactor\r\nFive\r\n$S",
       0},
      {{Fixture("trailing.txt")}, "$S1\r\nA\r\n\r\nB\r\n$S", 0},
      // Level 40000 cannot be loaded: reported, and the rest saved as it was.
      // The "$S3" line after it is a scene marker, not an end marker: the
      // briefing still ends with one, on a line of its own.
      {{Fixture("awkward.brief"), "--plain"},
       "$S12\r\ntwelve\r\n$S1\r\none\r\n$P comment\r\nodd marker\r\n$S40000\r\nbig\r\n$S3\r\n$S", 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"resave", c.args[0], out};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << run.err;
    EXPECT_EQ(core::DecodeBriefing(ReadFile(out)), c.saved) << c.args[0];
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Cli({"resave", Fixture("awkward.brief"), out, "--plain"}).err, "Error loading scene\n");
  EXPECT_EQ(ReadFile(Fixture("descent2.txb")), [&] {
    Cli({"resave", Fixture("descent2.txb"), out});
    return ReadFile(out);
  }()) << "a briefing saved as the editor saves comes back byte for byte";
}

// resave fails where a scene fails to load as `scenes` lists it ("-"), and
// otherwise reports the save by its own outcome. "1.5" reads as level 2 and
// loads the "$S2 3" scene; "2 3" reads as 23, which no scene has. Without a
// line break after it, the "$S2 3" line is no entry until the save ends the
// line: listing it then is no failure of the save.
TEST(CliResave, AgreesWithScenesAboutWhatLoads) {
  struct Case {
    std::string text;
    const char* scenes;  // what `scenes` prints
    int status;          // of resave
    const char* err;     // of resave
    const char* saved;   // the decoded bytes of OUT
  };
  const Case cases[] = {
      {"$S1.5\r\n$S2 3", "D1\n1.5\t1\n", 0, "", "$S1.5\r\n$S2 3\r\n$S"},
      {"$S1.5\r\n$S2 3\r\n", "D1\n1.5\t1\n2 3\t-\n", 1, "Error loading scene\n", "$S1.5\r\n$S2 3\r\n$S"},
      {"$S1\r\nA\r\n$S2", "D1\n1\t1\n", 0, "", "$S1\r\nA\r\n$S2\r\n$S"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string in = dir / "in.txt";
    const std::string out = dir / "out.txb";
    WriteFile(in, c.text);
    std::filesystem::remove(out);
    const CliRun scenes = Cli({"scenes", in});
    EXPECT_EQ(scenes.status, 0);
    EXPECT_EQ(scenes.out, c.scenes);
    const CliRun run = Cli({"resave", in, out});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(core::DecodeBriefing(ReadFile(out)), c.saved);
  }
}

TEST(CliResave, AResavedFileResavesByteForByte) {
  TempDir dir;
  ASSERT_EQ(Cli({"resave", Fixture("lf_only.txt"), dir / "first.txb"}).status, 0);
  ASSERT_EQ(Cli({"resave", dir / "first.txb", dir / "second.txb"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "second.txb"), ReadFile(dir / "first.txb"));
  ASSERT_EQ(Cli({"resave", dir / "second.txb", dir / "second.txb"}).status, 0) << "onto itself";
  EXPECT_EQ(ReadFile(dir / "second.txb"), ReadFile(dir / "first.txb"));
}

TEST(CliResave, ReportsFailuresAndWritesNothing) {
  TempDir dir;
  const CliRun missing = Cli({"resave", dir / "missing.txb", dir / "out.txb"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Error #2, No such file or directory\n");
  const CliRun noScene = Cli({"resave", Fixture("no_scene.txt"), dir / "out.txb"});
  EXPECT_EQ(noScene.status, 1);
  EXPECT_EQ(noScene.err, "This does not appear to be a valid briefing file\n");
  const CliRun noFolder = Cli({"resave", Fixture("two_scenes.txt"), dir / "no/such/out.txb"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err, "Error #2, No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.txb"));
  EXPECT_EQ(Cli({"resave", Fixture("awkward.brief"), dir / "out.txb"}).status, 2) << "needs a reader flag";
}

TEST(CliUsage, HelpVersionAndUsageErrors) {
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: quillon-cli"), std::string::npos);

  const CliRun version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Quillon, Descent Briefing Editor 1.02\n");

  const std::vector<std::string> wrong[] = {
      {},
      {"frobnicate"},
      {"scenes"},
      {"scenes", Fixture("awkward.brief")},  // neither txb nor txt, and no flag
      {"scenes", Fixture("two_scenes.txt"), "--fast"},
      {"page", Fixture("two_scenes.txt"), "one", "1"},
      {"page", Fixture("two_scenes.txt"), "0", "1"},
      {"decode", Fixture("descent2.txb")},
      {"decode", Fixture("descent2.txb"), "out", "--plain"},
  };
  for (const auto& args : wrong) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(run.err.find("Usage: quillon-cli"), std::string::npos);
  }
}

}  // namespace
}  // namespace quillon
