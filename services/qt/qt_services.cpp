#include "services/qt/qt_services.h"

#include <array>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

#include "words/program.h"
#include "services/qt/codepage.h"

namespace quillon::services {
namespace {

// ---- Message boxes ----------------------------------------------------------

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  // The first button is the default, as on the system the program comes from.
  QMessageBox::StandardButton first;
  // What closing the box (or Escape) answers.
  QMessageBox::StandardButton closing;
};

// By services::Buttons.
const std::array<ButtonSet, 3> ButtonSets{{
    {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No},
    {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel},
}};

// By services::Icon.
constexpr std::array<QMessageBox::Icon, 5> Icons{
    QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question, QMessageBox::Warning,
    QMessageBox::Information};

services::Answer AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return services::Answer::Ok;
    case QMessageBox::Yes:
      return services::Answer::Yes;
    case QMessageBox::No:
      return services::Answer::No;
    default:
      return services::Answer::Cancel;
  }
}

// A CR starts a new line; so does a CR LF pair, once.
QString MessageText(std::string_view text) {
  QString lines = FromCodePage(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return lines;
}

// Qt sizes a message box for its text and buttons, and for its title only in
// a type of its own with little room beside it: a short message under a
// longer title showed the title cut to nothing. A row of that width below
// the box's own rows holds it open.
void HoldOpenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(CaptionBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

QWidget* OwnerOr(QWidget* owner) { return owner != nullptr ? owner : QApplication::activeWindow(); }

// ---- Modal windows ----------------------------------------------------------

// By services::Window, for the fault message.
constexpr std::array<const char*, 12> WindowNames{
    "Frm_Brief", "Frm_BBM", "FRm_Color", "Frm_BPCXEDit", "Frm_Robots", "Frm_Scene",
    "FRm_BInsert", "Frm_Input", "frm_mode", "frm_splash", "frm_Page", "frm_newPage"};

std::string WindowName(services::Window window) {
  const auto index = static_cast<std::size_t>(window);
  return index < WindowNames.size() ? WindowNames[index] : "window " + std::to_string(index);
}

}  // namespace

int CaptionBarWidth(const QString& title) {
  // The icon, three buttons and the spaces between them, at the standard
  // 96-dpi setting.
  constexpr int CaptionBarButtons = 100;
  QFont type(QStringLiteral("Sans Serif"), 9, QFont::Bold);
  type.setStyleHint(QFont::SansSerif);
  return QFontMetrics(type).horizontalAdvance(title) + CaptionBarButtons;
}

services::Answer QtMessageBoxes::Present(std::string_view text, std::string_view title,
                                     services::Buttons buttons, services::Icon icon) {
  const ButtonSet& set = ButtonSets.at(static_cast<std::size_t>(buttons));
  QMessageBox box(Icons.at(static_cast<std::size_t>(icon)),
                  FromCodePage(title.empty() ? words::ApplicationTitle : title), MessageText(text),
                  set.buttons, OwnerOr(owner_));
  // Plain text: a message such as "Error #" and a system's description is
  // never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(set.first);
  box.setEscapeButton(set.closing);
  HoldOpenForTitle(box);
  box.exec();
  QAbstractButton* const pressed = box.clickedButton();
  return AnswerOf(pressed != nullptr ? box.standardButton(pressed) : set.closing);
}

void QtDialogs::Register(services::Window window, ModalWindow show) { windows_[window] = std::move(show); }

void QtDialogs::RegisterPrompt(Prompt prompt) { prompt_ = std::move(prompt); }

void QtDialogs::ShowModal(services::Window window) {
  const auto registered = windows_.find(window);
  if (registered == windows_.end() || !registered->second) {
    throw std::logic_error("no modal window registered for " + WindowName(window));
  }
  // A copy: the window may register again while it is shown.
  const ModalWindow show = registered->second;
  show();
}

std::string QtDialogs::PromptForText(std::string_view prompt, std::string_view title,
                                     std::string_view defaultText) {
  if (!prompt_) throw std::logic_error("no text prompt registered");
  const Prompt ask = prompt_;
  return ask(prompt, title, defaultText);
}

std::optional<std::size_t> QtDialogs::ChooseFromList(std::string_view prompt, std::string_view title,
                                                     const std::vector<std::string>& items) {
  if (items.empty()) return std::nullopt;
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName("ListChooser");
  dialog.setWindowTitle(FromCodePage(title.empty() ? words::ApplicationTitle : title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(FromCodePage(prompt), &dialog);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  auto* list = new QListWidget(&dialog);
  list->setObjectName("Lst_Items");
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const std::string& item : items) list->addItem(FromCodePage(item));
  list->setCurrentRow(0);
  label->setBuddy(list);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Enter on an item, or a double-click, chooses it.
  QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
  // OK needs a current item.
  QObject::connect(list, &QListWidget::currentRowChanged, buttons->button(QDialogButtonBox::Ok),
                   [buttons](int row) { buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
  list->setFocus();
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
  return static_cast<std::size_t>(list->currentRow());
}

QtBusyPointer::~QtBusyPointer() {
  while (depth_ > 0) Off();
}

void QtBusyPointer::On() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  ++depth_;
}

void QtBusyPointer::Off() {
  if (depth_ == 0) return;
  --depth_;
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace quillon::services
