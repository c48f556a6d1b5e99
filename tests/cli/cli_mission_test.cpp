// quillon-cli mission, check --mission and hog on a synthetic mission: a
// mission file and a HOG with levels and an encoded briefing, made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codec.h"
#include "gamedata_writers.h"
#include "test_support.h"

namespace quillon {
namespace {

using testing::HogBytes;
using testing::HogFiles;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs quillon-cli and compares its exit status, stdout and stderr with what a small mission
// should give. MissionFolder writes the mission and its HOG into a temporary folder for each test,
// so the archive can be changed without touching another test. The one briefing in the HOG feeds
// all three. Across the runs 0 is success, 1 a failed job or findings, and 2 a wrong command line.
testing::ProgramRun Cli(std::vector<std::string> args) { return testing::RunProgram(QUILLON_CLI, std::move(args)); }

// With two levels in the mission, scene 1 is found, scene 2 is missing, scene 3 is the ending and
// scene 9 is left unplayed.
const std::string Briefing = "$S1\r\nHello pilot\r\n$S3\r\nThe end\r\n$S9\r\nlost\r\n$S";
// Built from Briefing, which must stay defined above it. The tests take the briefing entry by
// index 1, so the order here matters.
const HogFiles MissionHog{{"a.rl2", "level a"}, {"MINE.TXB", core::EncodeBriefing(Briefing)}, {"b.rl2", "level b"}};

// dir must stay the first member, because both paths are built from it during initialisation.
struct MissionFolder {
  TempDir dir;
  std::string mission = dir / "mine.mn2";
  std::string hog = dir / "mine.hog";
  MissionFolder() {
    WriteFile(mission, "name = My mission\nnum_levels=2\na.rl2\nb.rl2\nnum_secrets=1\ns.rl2,1\nhog = mine.hog\n");
    WriteFile(hog, HogBytes(MissionHog));
  }
};

TEST(CliMission, PrintsEveryScreenInTheGamesOrderWithTheMarks) {
  MissionFolder folder;
  const auto run = Cli({"mission", folder.mission});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "mission\tMy mission\tD2\t2 levels\t1 secret levels\n"
            "briefing\tMINE.TXB\n"
            "ending\tMINE.TXB\n"
            "level 1\t1\tfound\tHello pilot\n"
            "secret 1\t-\tno briefing: Descent 2 plays no briefing for secret levels\t\n"
            "level 2\t2\tmissing: the game shows nothing here, with no message\t\n"
            "ending\t3\tfound\tThe end\n"
            "unplayed\t9\tno level plays this scene\tMINE.TXB\n"
            "mark\tline 6: the level file is neither in the mission's HOG nor beside the mission: a fatal error "
            "when it is reached \"s.rl2\"\n"
            "mark\tline 7: a key the game does not read here: the game skips the line \"hog\"\n");
  const auto json = Cli({"mission", folder.mission, "--format", "json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out.substr(0, json.out.find('\n')),
            "{\"kind\":\"mission\",\"name\":\"My mission\",\"game\":\"D2\",\"levels\":2,\"secrets\":1,"
            "\"briefing\":\"MINE.TXB\",\"ending\":\"MINE.TXB\",\"loads\":true}");
  EXPECT_NE(json.out.find("{\"kind\":\"screen\",\"at\":\"level 2\",\"scene\":2,\"file\":\"MINE.TXB\",\"found\":false"),
            std::string::npos);

  struct Failing {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  WriteFile(folder.dir / "none.mn2", "; no name\nnum_levels=1\na.rl2\n");
  const Failing failing[] = {
      {{"mission", folder.dir / "absent.mn2"}, 1, "absent.mn2: no such file\n"},
      {{"mission", folder.dir.path().string()}, 1, ": not a regular file\n"},
      {{"mission", folder.dir / "none.mn2"}, 1, ""},  // printed, but it does not load
      {{"mission", folder.mission, "--format", "xml"}, 2, "--format takes text or json"},
      {{"mission"}, 2, "mission takes one FILE"},
  };
  // The expected text is searched for within stderr, since a message may begin with the temporary
  // path. The empty text for none.mn2 matches any output, so that case rests on its status.
  for (const Failing& f : failing) {
    const auto failed = Cli(f.args);
    EXPECT_EQ(failed.status, f.status) << f.args.back();
    EXPECT_NE(failed.err.find(f.err), std::string::npos) << failed.err;
  }
  // Here a mission's name stands in place of a path; the tab after 37 keeps a longer scene number
  // from matching.
  EXPECT_NE(Cli({"mission", "Descent: First Strike"}).out.find("level 27\t37\t"), std::string::npos);
}

TEST(CliMission, CheckTakesTheMissionAndEveryBriefingItUses) {
  MissionFolder folder;
  const auto run = Cli({"check", "--mission", folder.mission});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("  level 2, scene 2 of MINE.TXB: missing"), std::string::npos) << run.out;
  // One text spanning both sections pins their order: the mission's findings, then the briefing's.
  EXPECT_NE(run.out.find("  3 findings\nMINE.TXB:\n"), std::string::npos) << run.out;
  const auto json = Cli({"check", "--mission", folder.mission, "--format", "json"});
  EXPECT_NE(json.out.find("{\"file\":\"MINE.TXB\",\"scene\":\"3\""), std::string::npos) << json.out;
  EXPECT_EQ(Cli({"check", "--mission", folder.mission, "other.txb"}).status, 2);
}

TEST(CliHog, ListExtractAndReplaceThroughTheWriter) {
  MissionFolder folder;
  const auto list = Cli({"hog", "list", folder.hog});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "a.rl2\t7\nMINE.TXB\t" + std::to_string(MissionHog[1].second.size()) + "\nb.rl2\t7\n");
  // The lower-case name has to find MINE.TXB, and without an output path the bytes go to stdout.
  const auto extract = Cli({"hog", "extract", folder.hog, "mine.txb"});
  EXPECT_EQ(extract.out, MissionHog[1].second);
  EXPECT_EQ(Cli({"hog", "extract", folder.hog, "b.rl2", folder.dir / "b.out"}).status, 0);
  EXPECT_EQ(ReadFile(folder.dir / "b.out"), "level b");

  WriteFile(folder.dir / "new.txb", "a longer entry than before");
  EXPECT_EQ(Cli({"hog", "replace", folder.hog, "A.RL2", folder.dir / "new.txb"}).status, 0);
  // The entry grows from 7 to 26 bytes, so the ones after it move; comparing the whole archive
  // shows they survive in order. Asking for A.RL2 leaves the stored name a.rl2.
  EXPECT_EQ(ReadFile(folder.hog), HogBytes({{"a.rl2", "a longer entry than before"}, MissionHog[1], MissionHog[2]}));

  WriteFile(folder.dir / "not.hog", "not a hog");
  struct Failing {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  const Failing failing[] = {
      {{"hog", "list", folder.dir / "not.hog"}, 1, "not.hog: not a HOG archive\n"},
      {{"hog", "extract", folder.hog, "none.txb"}, 1, "mine.hog: no entry none.txb\n"},
      {{"hog", "replace", folder.hog, "none.txb", folder.dir / "new.txb"}, 1, "mine.hog: no entry none.txb\n"},
      {{"hog", "replace", folder.hog, "a.rl2", folder.dir / "absent"}, 1, "Error #2, No such file or directory\n"},
      {{"hog", "replace", folder.hog, "a.rl2"}, 2, "hog replace takes HOG ENTRY FILE"},
      {{"hog", "remove", folder.hog}, 2, "hog takes list, extract or replace"},
  };
  // Taken after the successful replace, so the comparison at the end covers only the failing
  // commands.
  const std::string kept = ReadFile(folder.hog);
  for (const Failing& f : failing) {
    const auto failed = Cli(f.args);
    EXPECT_EQ(failed.status, f.status) << f.args[1];
    EXPECT_NE(failed.err.find(f.err), std::string::npos) << failed.err;
  }
  EXPECT_EQ(ReadFile(folder.hog), kept);
}

}  // namespace
}  // namespace quillon
