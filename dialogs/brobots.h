// Frm_Robots: makes or changes a robot animation code, "$R" and the robot's
// identifier. It lists the robots of the game being edited, shows the chosen
// one's name above the list, and answers in CodeResult: the new code line
// after OK or a double-click on a robot, the empty string after Delete, the
// code as it came in after Cancel or the window closed.
#pragma once

#include <string>

#include "forms/form.h"
#include "services/qt/qt_controls.h"
#include "services/qt/qt_lists.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

class Frm_Robots : public forms::FormDialog {
  Q_OBJECT

 public:
  // Opens at once: an empty CodeResult makes a new code, any other text is
  // the existing code line whose robot is selected.
  Frm_Robots(services::SharedState& shared, services::MessageBoxes& messages, QWidget* parent = nullptr);

 private:
  void RobotChosen();

  services::SharedState& shared_;
  services::QtListBox Lst_Bots;
  services::QtLabelCaption Lbl_Robot;
  // What OK writes after "$R"; empty until a robot is chosen.
  std::string identifier_;
};

}  // namespace quillon::dialogs
