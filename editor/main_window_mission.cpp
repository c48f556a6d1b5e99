/*
 * Opens the mission window on F6, for the current briefing's mission where one can be found and
 * shown. Otherwise the window's own chooser may ask for a file. The window is created on first use
 * and then kept, so later presses reuse it.
 */
#include "editor/main_window_mission.h"

#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QShortcut>

#include "core/game_data.h"
#include "editor/briefing.h"
#include "words/mission.h"

namespace quillon::editor {

MainWindowMission::MainWindowMission(Frm_Brief& main, std::string gameFolder, MissionWindow::ChooseFile chooseFile)
    : main_(main), gameFolder_(std::move(gameFolder)), chooseFile_(std::move(chooseFile)) {
  // The fallback must be in place before Window() runs, which hands chooseFile_ to the window. A
  // cancelled dialog gives an empty string.
  if (!chooseFile_) {
    chooseFile_ = [&main] {
      const QString chosen = QFileDialog::getOpenFileName(&main, QString::fromLatin1(words::ChooseMissionTitle),
                                                          QString(), QString::fromLatin1(words::MissionFileTypes));
      return QFile::encodeName(chosen).toStdString();
    };
  }
  shortcut_ = new QShortcut(QKeySequence(Qt::Key_F6), &main);
  connect(shortcut_, &QShortcut::activated, this, &MainWindowMission::Open);
}

// The key goes with the view: the main window is left as it was without one.
MainWindowMission::~MainWindowMission() {
  window_.reset();
  delete shortcut_;
}

MissionWindow& MainWindowMission::Window() {
  // The main window is its Qt parent, but window_ owns it and deletes it first.
  if (!window_) window_ = std::make_unique<MissionWindow>(main_.editor(), gameFolder_, chooseFile_, &main_);
  return *window_;
}

void MainWindowMission::Open() {
  MissionWindow& window = Window();
  const std::string& briefing = main_.editor().file.CurrentFileName();
  const auto mission = briefing.empty() ? std::nullopt : core::MissionFileOf(briefing);
  if (!mission || !window.ShowMission(*mission)) {
    // A window that already shows something is left as it is rather than asking again.
    if (!window.Shown()) window.ChooseMission();
  }
  window.show();
  window.raise();
}

}  // namespace quillon::editor
