// The mission view, added to the main window: the F6 key and the mission
// window it opens, for the mission of the current briefing or, without one,
// for a mission file chosen with a file dialog. The main window has no room
// for another button without moving its controls, so the key alone opens it.
#pragma once

#include <memory>
#include <string>

#include <QObject>

#include "editor/mission_window.h"

class QShortcut;

namespace quillon::editor {

class Frm_Brief;

class MainWindowMission : public QObject {
  Q_OBJECT

 public:
  // `gameFolder` is the folder named on the command line, empty for none.
  // `chooseFile` asks for a mission file (the file dialog when empty).
  MainWindowMission(Frm_Brief& main, std::string gameFolder, MissionWindow::ChooseFile chooseFile = {});
  ~MainWindowMission() override;

  // Shows the mission of the current briefing, else asks for one.
  void Open();

  // Made when it is first needed: a start without the mission view builds none.
  MissionWindow& Window();

 private:
  Frm_Brief& main_;
  std::string gameFolder_;
  MissionWindow::ChooseFile chooseFile_;
  QShortcut* shortcut_ = nullptr;
  std::unique_ptr<MissionWindow> window_;
};

}  // namespace quillon::editor
