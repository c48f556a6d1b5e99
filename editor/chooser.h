// What the buttons of the insert-code chooser do, without the window: the
// chooser window runs these, and so do the headless tests that stand in for
// a user clicking in it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::editor {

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
  bool opensWindow;       // the chooser hides itself while that window is up
  std::int16_t onlyMode;  // 0: enabled in every mode; 1 or 2: only in that mode
};

inline constexpr std::array<ChooserButtonInfo, 10> ChooserButtons{{
    {ChooserButton::Btn_Color, "Btn_Color", true, 0},
    {ChooserButton::Btn_Cursor, "Btn_Cursor", false, 0},
    {ChooserButton::Btn_Tab, "Btn_Tab", true, 0},
    {ChooserButton::Btn_Robot, "Btn_Robot", true, 0},
    {ChooserButton::Btn_Custom, "Btn_Custom", true, 0},
    {ChooserButton::Btn_BBM, "Btn_BBM", true, 1},
    {ChooserButton::Btn_Animation, "Btn_Animation", true, 1},
    {ChooserButton::BTn_a, "BTn_a", false, 2},
    {ChooserButton::Btn_back, "Btn_back", true, 2},
    {ChooserButton::Btn_Cancel, "Btn_Cancel", false, 0},
}};

// Enabled in Descent 1 and 2 as the table says; with any other mode, all are.
bool ChooserButtonEnabled(const ChooserButtonInfo& button, std::int16_t editMode);

// What the chooser does when it opens: no code yet.
void ChooserOpened(services::SharedState& shared);

// The click of one button; afterwards CodeResult holds the code line to
// insert (or is empty) and the chooser closes.
void ChooserButtonClicked(ChooserButton button, services::SharedState& shared, services::Dialogs& dialogs,
                          services::MessageBoxes& messages);

}  // namespace quillon::editor
