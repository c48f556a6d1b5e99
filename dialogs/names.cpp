/*
 * Keeps the colour and robot names of both games in constant tables and hands out the one that
 * fits the edit mode. The spans returned view static storage, so callers may keep them.
 */
#include "dialogs/names.h"

#include "core/codes.h"

namespace quillon::dialogs {
namespace {

constexpr std::array<std::string_view, 2> Descent1Colors{"Green", "White"};
// The position carries the colour number: colour 5 is entry 4, "3D Red", so moving an entry
// renumbers the colours.
constexpr std::array<std::string_view, 8> Descent2Colors{
    "Green", "Off-White/Grey", "Blue", "Black", "3D Red", "3D Green", "3D Off-White/Grey",
    "3D Blue"};

// The names as the games' own robot tables spell them.
constexpr std::array<std::string_view, 24> Descent1Robots{
    "Medium Hulk",
    "Medium Lifter",
    "Spider Processing Robot",
    "Class 1 Drone",
    "Class 2 Drone",
    "Cloaked Vulcan",
    "Cloaked Hulk",
    "Class 2 Supervisor Robot",
    "Secondary Lifter",
    "Class 1 Heavy Driller",
    "Class 3 Gopher Robot",
    "Class 1 Platform Robot (Laser)",
    "Class 2 Platfrom Robot (Missile)",
    "Split Pod (Red Triangle)",
    "Baby Spider",
    "Mini Boss (Fusion Hulk)",
    "Heavy Hulk",
    "Super Hulk (Boss #1)",
    "Cloaked Lifter",
    "Class 1 Driller (Vulcan Man)",
    "Small Hulk",
    "Advanced Lifter",
    "PTMC Defense Prototype",
    "Mega Hulk (Boss #2)",
};
// Read row by row: "Guide Bot" is index 9, where the Descent 1 list has "Class 1 Heavy Driller".
constexpr std::array<std::string_view, 24> Descent2Robots{
    "BPER",        "Smelter",        "Defense Robot",
    "Ice Spider",  "Bulk Destroyer", "TRN Racer",
    "Fox (One Eyed)", "Sidearm",     "Lou Guard",
    "Guide Bot",   "ITSC",           "Omega Guppy",
    "IT Droid",    "P.E.S.T.",       "Sidearm Modula",
    "P.I.G.",      "Spider Spawn (Green Hornet)", "Diamond Claw",
    "Seeker",      "Thief",          "Energy Bandit",
    "Boarshead",   "Spider",         "Red Hornet",
};

static_assert(Descent1Colors.size() == core::ColorCount(1) && Descent2Colors.size() == core::ColorCount(2));
// This compares the declared sizes only. A name left out of a list still compiles and leaves an
// empty name at its end.
static_assert(Descent1Robots.size() == core::RobotCount && Descent2Robots.size() == core::RobotCount);

}  // namespace

// Mode 1 alone gives the Descent 1 names; any other value, 0 included, gets those of Descent 2.
std::span<const std::string_view> ColorNames(std::int16_t editMode) {
  if (editMode == 1) return Descent1Colors;
  return Descent2Colors;
}

std::span<const std::string_view> RobotNames(std::int16_t editMode) {
  if (editMode == 1) return Descent1Robots;
  return Descent2Robots;
}

}  // namespace quillon::dialogs
