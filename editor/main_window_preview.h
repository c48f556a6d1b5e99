// The preview, added to the main window: a button in the window's free space
// (below Edit Code, above Exit, out of the tab order), the F5 key, and the
// preview window they open. The main window is built as it always is; this
// only adds to it, so that without a preview the window is what it was.
#pragma once

#include <memory>
#include <string>

#include <QObject>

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

  // Shows the preview window, or brings it to the front.
  void Open();

  // Lists the current page's findings of `findings` with the page's events,
  // and has them checked with the preview's game data (its font and Descent
  // 1 table); they must outlive the preview.
  void ShowFindings(Findings& findings);

  PreviewWindow& Window() { return *window_; }
  QPushButton& Button() { return *button_; }

 private:
  PreviewSubject Subject() const;
  void PutCaret(int line);

  Frm_Brief& main_;
  QPushButton* button_ = nullptr;
  QShortcut* shortcut_ = nullptr;
  std::unique_ptr<PreviewWindow> window_;
  bool placed_ = false;
  Findings* findings_ = nullptr;
};

}  // namespace quillon::editor
