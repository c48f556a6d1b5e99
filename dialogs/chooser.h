// What the buttons of the insert-code chooser do, without the window: the
// chooser window runs these, and so do the headless tests that stand in for
// a user clicking in it. Each button makes one code of the code table (or a
// custom code); the table says which game takes it and which dialog or
// prompt makes it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

enum class ChooserButton {
  Btn_Color,
  Btn_Cursor,
  Btn_Tab,
  Btn_Robot,
  Btn_Custom,
  Btn_BBM,
  Btn_Animation,
  BTn_a,
  Btn_back,
  Btn_Cancel,
};

struct ChooserButtonInfo {
  ChooserButton button;
  std::string_view name;  // the control's name
  char code;              // the letter of the code it makes; 0 for Btn_Custom and Btn_Cancel
};

inline constexpr std::array<ChooserButtonInfo, 10> ChooserButtons{{
    {ChooserButton::Btn_Color, "Btn_Color", 'c'},
    {ChooserButton::Btn_Cursor, "Btn_Cursor", 'f'},
    {ChooserButton::Btn_Tab, "Btn_Tab", 't'},
    {ChooserButton::Btn_Robot, "Btn_Robot", 'r'},
    {ChooserButton::Btn_Custom, "Btn_Custom", 0},
    {ChooserButton::Btn_BBM, "Btn_BBM", 'b'},
    {ChooserButton::Btn_Animation, "Btn_Animation", 'n'},
    {ChooserButton::BTn_a, "BTn_a", 'a'},
    {ChooserButton::Btn_back, "Btn_back", 'z'},
    {ChooserButton::Btn_Cancel, "Btn_Cancel", 0},
}};

// Enabled unless its code belongs only to the other game of `editMode` (1 or
// 2); with any other mode, all are.
bool ChooserButtonEnabled(const ChooserButtonInfo& button, std::int16_t editMode);

// True when the button leads to a window of its own (a code dialog or the
// text prompt): the chooser hides itself while that window is up.
bool OpensWindow(const ChooserButtonInfo& button);

// What the chooser does when it opens: no code yet.
void ChooserOpened(services::SharedState& shared);

// The click of one button; afterwards CodeResult holds the code line to
// insert (or is empty) and the chooser closes.
void ChooserButtonClicked(ChooserButton button, services::SharedState& shared, services::Dialogs& dialogs,
                          services::MessageBoxes& messages);

}  // namespace quillon::dialogs
