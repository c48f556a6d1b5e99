// The checker's findings, added to the main window: the count of the whole
// briefing in a label in the window's free space (beside the "Edit" label,
// where no control stands), the lines of the current page that hold one
// marked in the page box, and F8, which lists them all and goes to the one
// chosen. The briefing is checked once the user has stopped changing it for
// IdleDelay, never on the keystroke itself, and on a thread of its own, from
// a snapshot of the briefing: typing is as fast as without, whatever the
// briefing. Findings of a text that has changed meanwhile are dropped, and
// the next pause checks again.
// The main window is built as it always is; this only adds to it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include "editor/findings.h"
#include "services/qt/qt_controls.h"

class QLabel;
class QShortcut;

namespace quillon::editor {

class Frm_Brief;

class MainWindowFindings : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds IdleDelay{300};

  explicit MainWindowFindings(Frm_Brief& main);
  ~MainWindowFindings() override;

  // Lists the findings of the briefing as it stands, checked again now, in
  // a modal window; the one chosen is gone to.
  void ListFindings();
  // Runs after every check (the preview shows the current page's findings).
  void SetCheckedHandler(std::function<void()> handler) { checked_ = std::move(handler); }

  // Checks the briefing now, as after the pause (a game folder was chosen).
  void Check();

  Findings& Found() { return *findings_; }
  QLabel& CountLabel() { return *label_; }

 private:
  void Changed();
  // Checks on the checker's thread; the findings are shown when they come.
  void CheckInBackground();
  void Checked(const Findings::Request& request, std::vector<core::Finding> found);
  void Shown();

  Frm_Brief& main_;
  QLabel* label_ = nullptr;
  QShortcut* shortcut_ = nullptr;
  std::unique_ptr<services::QtLabelCaption> count_;
  std::unique_ptr<Findings> findings_;
  QTimer idle_;
  QTimer follow_;
  bool userEdited_ = false;  // the change that follow_ follows was the user's
  std::function<void()> checked_;
  // One check at a time; a pause while one runs checks again when it ends.
  QThreadPool checker_;
  bool checking_ = false;
  bool again_ = false;
};

}  // namespace quillon::editor
