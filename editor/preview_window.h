// The preview window: the current page as the game shows it, at 320 x 200
// enlarged by a whole number, with what the game will do with it marked on
// the picture and listed beneath, each event with the line of the page box it
// comes from. It follows the main window: every edit of the page box, every
// move of the caret and every change of scene or page shows again.
//
// It is a window of its own beside the main window, which stays as it is; it
// reads the main window through a PreviewSubject and puts the caret back into
// the page box through a callback, so that it knows the main window only as
// a subject to show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "core/page_preview.h"
#include "services/services.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScreen;

namespace quillon::editor {

class PreviewPicture;

// What the preview shows, as the main window has it at this moment.
struct PreviewSubject {
  int page = 0;  // the current page, 1-based; 0 when none is current
  // The current scene, header line included, with the page box's text as
  // its current page: what the scene will be once the page is stored; then
  // the rest of the briefing, which the game reads on into until a "$S" it
  // processes ends the scene.
  std::string sceneText;
  std::string label;  // the scene list entry
  std::int16_t editMode = 2;
  std::string briefingPath;  // the open file, for a mission HOG beside it
  std::int32_t caret = -1;   // the caret's offset in sceneText
  // The checker's findings on the page's lines, in its words, each with its
  // page box line: listed after the layout's events.
  struct Finding {
    int line = 0;
    std::string text;
  };
  std::vector<Finding> findings;
};

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  using Subject = std::function<PreviewSubject()>;
  // Puts the caret at the start of page box line `line` (from 1) and the
  // keyboard in the page box.
  using PutCaret = std::function<void(int line)>;

  // `gameFolder` is the folder given on the command line, which wins over
  // the one remembered in `settings` for this session; empty for none.
  PreviewWindow(Subject subject, PutCaret putCaret, services::Settings& settings, std::string gameFolder,
                QWidget* parent = nullptr);
  ~PreviewWindow() override;

  // Shows the subject again at the end of the event being handled, once
  // however often it is asked for.
  void ScheduleRefresh();
  // Shows the subject again now.
  void Refresh();

  // Offers only the scales at which the window fits on `screen`, the one it
  // is to show on; the scale chosen stays while it fits. Done on every show.
  void FitScales(const QScreen* screen);

  // The game folder in use; empty for none.
  const std::string& GameFolder() const { return gameFolder_; }
  // The game's data as the preview reads it for the briefing at
  // `briefingPath` and the game `editMode` (its font, and whether it is the
  // shareware game), read once for each folder, briefing and game.
  const core::PagePreview& GameDataFor(const std::string& briefingPath, std::int16_t editMode);
  // Runs when the user has chosen a game folder (the findings are checked
  // with its font).
  void SetGameFolderHandler(std::function<void()> handler) { folderChosen_ = std::move(handler); }
  // Asks for the game folder and remembers it.
  void ChooseGameFolder();

  // For tests and tools: what is shown.
  const PreviewPicture& Picture() const { return *picture_; }
  const core::PagePreview* Preview() const { return preview_.get(); }
  QListWidget& EventList() const { return *events_; }
  QLabel& ApproximateLabel() const { return *approximate_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Build();
  // Keeps room beneath the picture for the most the notes on an
  // approximate picture say.
  void ReserveNotesRoom();

  // A new PagePreview when the game folder, the briefing or the game changed.
  void OpenGameData(const PreviewSubject& subject);
  void ShowEvents(const PreviewSubject& subject);
  void ShowNotes();
  void EventChosen(int row);
  // The picture's mark of the event listed in `row`, if it has one.
  void SelectOnPicture(int row);

  Subject subject_;
  PutCaret putCaret_;
  services::Settings& settings_;
  std::string gameFolder_;

  std::unique_ptr<core::PagePreview> preview_;
  std::string dataFolder_;  // what preview_ was opened for
  std::string dataBriefing_;
  std::int16_t dataMode_ = 0;
  std::function<void()> folderChosen_;

  std::vector<std::string> eventTexts_;  // as listed
  std::vector<int> eventLines_;          // the page box line of each listed event
  std::size_t layoutEvents_ = 0;         // the rows of the layout's events; the checker's findings follow
  std::vector<int> rowEvents_;           // of each such row, the index of its first event in the layout
  std::vector<int> eventRows_;           // of each event of the layout, the row that lists it
  QTimer refresh_;

  PreviewPicture* picture_ = nullptr;
  QLabel* approximate_ = nullptr;
  QLabel* screen_ = nullptr;
  QLabel* folder_ = nullptr;
  QComboBox* scale_ = nullptr;
  QCheckBox* marks_ = nullptr;
  QPushButton* chooseFolder_ = nullptr;
  QListWidget* events_ = nullptr;
};

}  // namespace quillon::editor
