// The background pair as text: a margin line read field by field from its
// blanks, and the two lines written back.
#include <gtest/gtest.h>

#include "dialogs/background.h"

namespace quillon::dialogs {
namespace {

// What the dialog's fields hold before a line is read into them.
const BackgroundFields Initial{"", "8", "8", "300", "190"};

struct ReadCase {
  const char* line;
  BackgroundFields fields;
  bool failed;
};

const ReadCase ReadCases[] = {
    {"$D1 map.pcx 0 3 10 12 310 180\r\n", {"map.pcx", "10", "12", "310", "180"}, false},
    // The fixed fields are skipped whatever they hold.
    {"$D1 map.pcx 7 9 10 12 310 180\r\n", {"map.pcx", "10", "12", "310", "180"}, false},
    // Margins are texts, and the code letter's case does not matter here.
    {"$d1 END01.PCX 0 3 a -1 2.5 x\r\n", {"END01.PCX", "a", "-1", "2.5", "x"}, false},
    // A line taken from the end of the page has no line break: nothing of
    // the bottom margin is lost.
    {"$D1 a.pcx 0 3 1 2 3 40", {"a.pcx", "1", "2", "3", "40"}, false},
    {"$D1 a.pcx 0 3 1 2 3 \r\n", {"a.pcx", "1", "2", "3", ""}, false},
    // Lines of another shape: what comes before the first missing blank is
    // read, the rest keeps its value.
    {"", Initial, true},
    {"$D1\r\n", Initial, true},
    {"$D1 map.pcx\r\n", Initial, true},
    {"$D1 map.pcx 0\r\n", {"map.pcx", "8", "8", "300", "190"}, true},
    {"$D1 map.pcx 0 3\r\n", {"map.pcx", "8", "8", "300", "190"}, true},
    {"$D1 map.pcx 0 3 10\r\n", {"map.pcx", "8", "8", "300", "190"}, true},
    {"$D1 map.pcx 0 3 10 12\r\n", {"map.pcx", "10", "8", "300", "190"}, true},
    {"$D1 map.pcx 0 3 10 12 310\r\n", {"map.pcx", "10", "12", "300", "190"}, true},
};

TEST(MarginLineTest, FieldsAreReadUpToTheFirstMissingBlank) {
  for (const ReadCase& c : ReadCases) {
    const MarginReading reading = ReadMarginLine(c.line, Initial);
    EXPECT_EQ(reading.fields, c.fields) << c.line;
    EXPECT_EQ(reading.failed, c.failed) << c.line;
  }
}

TEST(MarginLineTest, FieldsNotReachedKeepWhatTheyHeld) {
  const BackgroundFields typed{"stars.pcx", "1", "2", "3", "4"};
  EXPECT_EQ(ReadMarginLine("$D1 map.pcx 0 3 10 12\r\n", typed).fields,
            (BackgroundFields{"map.pcx", "10", "2", "3", "4"}));
}

TEST(MarginLineTest, TheLinesAreWrittenWithSingleBlanksAndTheFixedFields) {
  const BackgroundFields fields{"descent.pcx", "8", "8", "300", "190"};
  EXPECT_EQ(MarginLineOf(fields), "$D1 descent.pcx 0 3 8 8 300 190\r\n");
  EXPECT_EQ(PictureLineOf("descent.pcx"), "$Zdescent.pcx\r\n");
  // Fields go in as they stand, whatever they hold.
  EXPECT_EQ(MarginLineOf({"my pic.pcx", "", "-3", "abc", "190"}), "$D1 my pic.pcx 0 3  -3 abc 190\r\n");
  // A written line reads back as what was written; other fixed fields come back as 0 and 3.
  EXPECT_EQ(ReadMarginLine(MarginLineOf(fields), Initial).fields, fields);
  EXPECT_EQ(MarginLineOf(ReadMarginLine("$D1 map.pcx 7 9 10 12 310 180\r\n", Initial).fields),
            "$D1 map.pcx 0 3 10 12 310 180\r\n");
}

TEST(MarginLineTest, ThePictureLineNamesThePicture) {
  EXPECT_EQ(PictureOfLine("$Zstars.pcx\r\n"), "stars.pcx");
  EXPECT_EQ(PictureOfLine("$zMap.PCX"), "Map.PCX");
  EXPECT_EQ(PictureOfLine("$Z"), "");
}

TEST(MarginLineTest, ANameWithoutFullStopGetsThePictureExtension) {
  const std::pair<const char*, const char*> names[] = {
      {"end01", "end01.pcx"}, {"end01.pcx", "end01.pcx"}, {"END01", "END01.pcx"},
      {"my pic", "my pic.pcx"}, {"a.b", "a.b"}, {"menu.", "menu."}};
  for (const auto& [typed, written] : names) EXPECT_EQ(PictureNameWithExtension(typed), written) << typed;
}

}  // namespace
}  // namespace quillon::dialogs
