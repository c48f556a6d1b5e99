// quillon-cli layout run as a script would: a briefing, a game folder made by
// the test, one JSON object a line read back as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "synthetic_game.h"
#include "test_support.h"

namespace quillon {
namespace {

using testing::TempDir;
using testing::WriteFile;

testing::ProgramRun Cli(std::vector<std::string> args) {
  return testing::RunProgram(QUILLON_CLI, std::move(args));
}

std::string Char(int byte, int screen, int x, int y, int colour, int offset) {
  return "{\"char\": " + std::to_string(byte) + ", \"screen\": " + std::to_string(screen) + ", \"x\": " +
         std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"colour\": " + std::to_string(colour) +
         ", \"offset\": " + std::to_string(offset) + "}\n";
}

std::string Event(const char* kind, int offset, int x, int y, int value) {
  return std::string("{\"event\": \"") + kind + "\", \"offset\": " + std::to_string(offset) + ", \"x\": " +
         std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"value\": " + std::to_string(value) + "}\n";
}

TEST(CliLayout, EachCharacterAndEventOneJsonLineInTheOrderOfTheFile) {
  TempDir game, work;
  testing::WriteSyntheticGame(game.path().string());
  // The synthetic font: characters 4 wide, a character it lacks (CR) 3, 8
  // between lines. Descent 1 scene 5: the box (10, 10, 300, 170); Descent 2
  // starts 8 above its default box (8, 8, 257, 177).
  struct Case {
    const char* what;
    std::string file;
    const char* name;
    std::vector<std::string> options;
    std::string out;
  };
  const Case cases[] = {
      // A plain file: Descent 1 stores the CR of each CR LF; offsets are the
      // file's bytes. The scene is the game's own "$S5", not the first.
      {"plain, Descent 1", "$S4\r\nno\r\n$S5\r\n$C3\r\nAB\r\n$P\r\nC\r\n$S6\r\n", "b.tex",
       {"--plain", "--mode", "D1"},
       Char('A', 0, 10, 10, 3, 19) + Char('B', 0, 14, 10, 3, 20) + Char('\r', 0, 18, 10, 3, 21) +
           Char('C', 1, 10, 10, 3, 27) + Char('\r', 1, 14, 10, 3, 28)},
      // A plain file for Descent 2: every CR deleted. At one offset the
      // character comes first, then what the game does with it.
      {"plain, Descent 2", "$S5\r\n$Zback.pcx\r\nAB\r\n$S6\r\n", "b.tex", {"--plain", "--mode", "D2"},
       Char('A', 0, 8, 0, 1, 17) + Event("DefaultBox", 17, 8, 0, 0) + Char('B', 0, 12, 0, 1, 18)},
      // An encoded file holds each line break as one byte: "A" is byte 4.
      // A tab past the right edge breaks the line at once.
      {"encoded, Descent 1", "$S5\r\n$T400\r\nA\tB\r\n$S6\r\n", "b.txb", {"--mode", "D1"},
       Char('A', 0, 10, 10, 1, 10) + Event("RightEdgeBreak", 11, 410, 20, 0) + Char('B', 0, 10, 20, 1, 12)},
  };
  for (const Case& c : cases) {
    const std::string path = work / c.name;
    if (std::string(c.name).ends_with(".txb")) {
      const std::string text = work / "text.txt";
      WriteFile(text, c.file);
      ASSERT_EQ(Cli({"encode", text, path}).status, 0);
    } else {
      WriteFile(path, c.file);
    }
    std::vector<std::string> args{"layout", path, "5", "--game-data", game.path().string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto run = Cli(args);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
  }
}

TEST(CliLayout, FailuresAndUsage) {
  TempDir work;
  WriteFile(work / "b.txt", "$S5\r\nA\r\n$S60\r\nB\r\n$S61\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // nullptr: the usage
  };
  const Case cases[] = {
      {{"layout", work / "missing.txt", "5"}, 1, "Error #2, No such file or directory\n"},
      {{"layout", work / "b.txt", "7"}, 1, "Error loading scene\n"},
      {{"layout", work / "b.txt", "60", "--mode", "D1"}, 1,
       "no row of Descent 1's table of briefing screens plays scene 60\n"},
      {{"layout", work / "b.txt"}, 2, nullptr},
      {{"layout", work / "b.txt", "0"}, 2, nullptr},
      {{"layout", work / "b.txt", "5", "--mode", "D3"}, 2, nullptr},
      {{"layout", work / "b.brief", "5"}, 2, nullptr},
  };
  for (const Case& c : cases) {
    const auto run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1] << ' ' << c.args.size();
    if (c.err != nullptr) {
      EXPECT_EQ(run.err, c.err) << c.args[1];
    } else {
      EXPECT_NE(run.err.find("Usage: quillon-cli"), std::string::npos) << c.args[1];
    }
    EXPECT_EQ(run.out, "");
  }
  // Descent 2 plays scene 60 in its default box.
  const auto d2 = Cli({"layout", work / "b.txt", "60", "--mode", "D2"});
  EXPECT_EQ(d2.status, 0);
  EXPECT_NE(d2.out.find("{\"char\": 66, \"screen\": 0, \"x\": 8, \"y\": 0, \"colour\": 1, \"offset\": 14}"),
            std::string::npos)
      << d2.out;
}

}  // namespace
}  // namespace quillon
