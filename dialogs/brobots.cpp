#include "dialogs/brobots.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cerrno>
#include <vector>

#include "core/codes.h"
#include "dialogs/failure.h"
#include "dialogs/names.h"

namespace quillon::dialogs {

Frm_Robots::Frm_Robots(services::SharedState& shared, services::MessageBoxes& messages, QWidget* parent)
    : FormDialog(services::Window::Frm_Robots, parent),
      shared_(shared),
      Lst_Bots(*Get<QListWidget>("Lst_Bots")),
      Lbl_Robot(*Get<QLabel>("Lbl_Robot")) {
  auto* ok = Get<QPushButton>("Btn_Ok");
  auto* remove = Get<QPushButton>("Btn_Delete");
  const bool existing = !shared_.CodeResult.empty();
  if (!existing) remove->setEnabled(false);

  Lst_Bots.SetSelectionHandler([this] { RobotChosen(); });
  const auto names = RobotNames(shared_.EditMode);
  Lst_Bots.Assign(std::vector<std::string>(names.begin(), names.end()));
  if (existing) {
    const core::RobotSelection selection = core::RobotPositionOfCode(shared_.EditMode, shared_.CodeResult);
    // A Descent 1 number is out of range; a Descent 2 code lacks its letter.
    if (selection.failure) ShowOpeningFailure(messages, shared_.EditMode == 1 ? ERANGE : EINVAL);
    if (selection.position) Lst_Bots.Select(*selection.position);
  }

  connect(ok, &QPushButton::clicked, this, [this] {
    // With no robot chosen there is no code to write: "$R" alone names none.
    if (identifier_.empty()) return;
    shared_.CodeResult = core::WrittenCode('r', identifier_);
    accept();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    shared_.CodeResult.clear();
    accept();
  });
  connect(Get<QPushButton>("Btn_Cancel"), &QPushButton::clicked, this, &QDialog::reject);
  // The press of a double-click has chosen the robot already.
  connect(Get<QListWidget>("Lst_Bots"), &QListWidget::itemDoubleClicked, ok, &QPushButton::click);
}

void Frm_Robots::RobotChosen() {
  const int position = Lst_Bots.Selected();
  Lbl_Robot.SetText(Lst_Bots.Text(position));
  identifier_ = core::RobotIdentifier(shared_.EditMode, position);
}

}  // namespace quillon::dialogs
