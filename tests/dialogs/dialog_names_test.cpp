// The names the code dialogs offer.
#include "dialogs/names.h"

#include <gtest/gtest.h>

namespace quillon::dialogs {
namespace {

TEST(Codes, ColourNamesPerGame) {
  // The size is asserted first because a wrong one must end the test before the indexing below
  // reads past the end.
  ASSERT_EQ(ColorNames(1).size(), 2u);
  EXPECT_EQ(ColorNames(1)[1], "White");
  ASSERT_EQ(ColorNames(2).size(), 8u);
  EXPECT_EQ(ColorNames(2)[1], "Off-White/Grey");
  EXPECT_EQ(ColorNames(2)[7], "3D Blue");
}

TEST(Robots, Names) {
  ASSERT_EQ(RobotNames(1).size(), 24u);
  ASSERT_EQ(RobotNames(2).size(), 24u);
  // "Platfrom" is the spelling the list really offers; correcting it in the table would break this
  // check and the one in the robot dialog's test.
  EXPECT_EQ(RobotNames(1)[12], "Class 2 Platfrom Robot (Missile)");
  EXPECT_EQ(RobotNames(1)[23], "Mega Hulk (Boss #2)");
  EXPECT_EQ(RobotNames(2)[21], "Boarshead");
  EXPECT_EQ(RobotNames(2)[23], "Red Hornet");
}

TEST(Codes, OfferedFileNames) {
  EXPECT_EQ(BitmapNames.front(), "lev01ter.bbm");
  EXPECT_EQ(BitmapNames.back(), "endguy.bbm");
  EXPECT_EQ(PictureNames[2], "end01.pcx");
}

}  // namespace
}  // namespace quillon::dialogs
