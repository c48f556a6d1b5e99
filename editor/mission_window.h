// The mission view: every briefing screen of a mission in the order the game
// plays it, one row each (its level, its scene, the scene's first line of
// text, and whether the briefing has it), the levels that get no briefing and
// the screens the game will not show marked with the reason, and beneath them
// the scenes that no level plays and the mistakes of the mission file.
// Activating a row selects its scene in the main window through the scene
// list, as a user's choice does (the page is stored first), and the preview
// follows the main window.
//
// It is opened for the mission that holds the current briefing (the mission
// file beside the HOG that the preview finds for it), or for one chosen with
// a file dialog, and knows the main window only through the Session.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "core/mission_data.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon::editor {

class Session;

class MissionWindow : public QWidget {
  Q_OBJECT

 public:
  // Asks the user for a mission file; empty when none was chosen.
  using ChooseFile = std::function<std::string()>;

  MissionWindow(Session& session, std::string gameFolder, ChooseFile chooseFile, QWidget* parent = nullptr);
  ~MissionWindow() override;

  // Shows the mission file at `path`; false (with the reason shown in the
  // window) when it cannot be read.
  bool ShowMission(const std::string& path);
  // Asks for a mission file and shows it.
  void ChooseMission();
  // Selects the scene of row `row` in the main window, opening the mission
  // HOG's entry it plays from first when another briefing is open; false,
  // with the reason shown, when there is no scene list entry for it.
  bool ActivateRow(int row);

  const std::optional<core::MissionData>& Shown() const { return shown_; }

 private:
  void Fill();
  // True when `file` of the mission is the briefing open in the editor: the
  // mission HOG's entry itself, or a loose file of that name.
  bool IsOpen(const std::string& file) const;

  Session& session_;
  std::string gameFolder_;
  ChooseFile chooseFile_;
  std::optional<core::MissionData> shown_;
  std::string path_;
  QLabel* caption_ = nullptr;
  QTreeWidget* screens_ = nullptr;
  QListWidget* marks_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* choose_ = nullptr;
};

}  // namespace quillon::editor
