// The preview, added to the main window: a button in the window's free space
// (below Edit Code, above Exit, out of the tab order), the F5 key, and the
// preview window they open. The main window is built as it always is; this
// only adds to it, so that without a preview the window is what it was.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QPoint>
#include <QSize>

#include "editor/findings.h"
#include "editor/preview_window.h"
#include "services/services.h"

class QPushButton;
class QShortcut;

namespace quillon::editor {

class Frm_Brief;

class MainWindowPreview : public QObject {
  Q_OBJECT

 public:
  // `gameFolder` is the folder named on the command line, empty for none.
  // The preview window stands over `main` and must go before it does.
  MainWindowPreview(Frm_Brief& main, services::Settings& settings, std::string gameFolder);
  ~MainWindowPreview() override;

  // Shows the preview window, or brings it to the front. It is placed beside
  // the main window where the screen has room; else where the user last put
  // it; else where it leaves the main window's command buttons clear.
  void Open();

  // Shows the subject again, when there is a preview window to show it.
  void ScheduleRefresh();

  // Lists the current page's findings of `findings` with the page's events,
  // and has them checked with the preview's game data (its font and Descent
  // 1 table); they must outlive the preview.
  void ShowFindings(Findings& findings);

  // Runs when the user chooses the game folder in the preview window.
  void SetGameFolderHandler(std::function<void()> handler);

  // Made when it is first needed: a start without the preview builds none.
  PreviewWindow& Window();
  QPushButton& Button() { return *button_; }

 protected:
  // The main window minimised or restored, the preview window hidden.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PreviewSubject Subject() const;
  void PutCaret(int line);
  // Where the preview window's frame goes when it opens.
  QPoint Place(const QSize& frame) const;
  // Notes where the preview window is when the user has moved it.
  void RememberPosition();

  Frm_Brief& main_;
  services::Settings& settings_;
  std::string gameFolder_;
  QPushButton* button_ = nullptr;
  QShortcut* shortcut_ = nullptr;
  std::unique_ptr<PreviewWindow> window_;
  // Where the preview window's frame was put when it last opened.
  std::optional<QPoint> placedAt_;
  // Hidden because the main window was minimised: shown when it comes back.
  bool hiddenWithMain_ = false;
  Findings* findings_ = nullptr;
  std::function<void()> gameFolderChosen_;
  // The session's handler that has the preview follow the document.
  int changeHandler_ = -1;
};

}  // namespace quillon::editor
