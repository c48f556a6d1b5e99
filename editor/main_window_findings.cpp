#include "editor/main_window_findings.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "words/findings.h"
#include "editor/briefing.h"
#include "forms/form.h"
#include "services/qt/codepage.h"
#include "services/qt/page_edit.h"
#include "words/messages.h"

namespace quillon::editor {
namespace {

// The label's place: on the row of the "Edit" label (left 180, top 3240,
// width 315), from 45 twips after it to the right edge of the command
// buttons, 1275. Twips, as the window's layout gives them.
constexpr int LabelLeft = 540;
constexpr int LabelTop = 3240;
constexpr int LabelWidth = 735;
constexpr int LabelHeight = 195;

constexpr int ListedRows = 12;
constexpr int MaximumListWidth = 900;

}  // namespace

MainWindowFindings::MainWindowFindings(Frm_Brief& main) : main_(main) {
  label_ = new QLabel(&main);
  label_->setObjectName("Lbl_Findings");
  label_->setGeometry(forms::TwipsToPixels(LabelLeft), forms::TwipsToPixels(LabelTop),
                      forms::TwipsToPixels(LabelWidth), forms::TwipsToPixels(LabelHeight));
  label_->setFont(main.LabelFont());
  label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label_->setToolTip(QStringLiteral("Findings of the checker in the whole briefing (F8 lists them)"));
  label_->show();
  count_ = std::make_unique<services::QtLabelCaption>(*label_);
  findings_ = std::make_unique<Findings>(main.editor(), *count_);

  shortcut_ = new QShortcut(QKeySequence(Qt::Key_F8), &main);
  connect(shortcut_, &QShortcut::activated, this, &MainWindowFindings::ListFindings);

  checker_.setMaxThreadCount(1);
  idle_.setSingleShot(true);
  idle_.setInterval(IdleDelay);
  connect(&idle_, &QTimer::timeout, this, &MainWindowFindings::CheckInBackground);
  follow_.setSingleShot(true);
  follow_.setInterval(0);
  connect(&follow_, &QTimer::timeout, this, [this] {
    // A page shown anew has lost its marks: when the last check still holds
    // for the briefing, its marks go on the page at once; else the check
    // after the pause brings them. The user's edits keep the marks there are.
    if (std::exchange(userEdited_, false)) return;
    if (main_.editor().Controls().Txt_Edit.MarkedLines().empty() && findings_->Current()) findings_->MarkPage();
  });
  services::PageEdit& box = main.PageBox();
  connect(&box, &services::PageEdit::textChanged, this, &MainWindowFindings::Changed);
  connect(&box, &services::PageEdit::userEdited, this, [this] { userEdited_ = true; });
}

// The label and the key go with the findings: the main window is left as it
// was without them.
MainWindowFindings::~MainWindowFindings() {
  // A check under way ends first: it hands its findings to this object.
  checker_.waitForDone();
  main_.editor().Controls().Txt_Edit.MarkLines({});
  findings_.reset();
  count_.reset();
  delete shortcut_;
  delete label_;
}

void MainWindowFindings::Changed() {
  idle_.start();
  if (!follow_.isActive()) follow_.start();
}

void MainWindowFindings::CheckInBackground() {
  idle_.stop();
  if (checking_) {
    again_ = true;
    return;
  }
  const Findings::Request request = findings_->Prepare();
  checking_ = true;
  checker_.start([this, request] {
    std::vector<core::Finding> found;
    bool failed = false;
    try {
      found = Findings::Run(request);
    } catch (const std::exception&) {
      // Out of memory, most likely: the check on the window's thread that
      // follows reports it.
      failed = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this, request, failed, found = std::move(found)]() mutable {
          checking_ = false;
          if (failed) {
            Check();
          } else {
            Checked(request, std::move(found));
          }
          if (std::exchange(again_, false)) idle_.start();
        },
        Qt::QueuedConnection);
  });
}

void MainWindowFindings::Checked(const Findings::Request& request, std::vector<core::Finding> found) {
  // Findings of a text changed meanwhile are dropped: the change started
  // the pause that checks it.
  if (!findings_->Take(request, std::move(found))) return;
  Shown();
}

void MainWindowFindings::Check() {
  idle_.stop();
  main_.editor().Guarded(words::ProgramName, [this] { findings_->Check(); });
  Shown();
}

void MainWindowFindings::Shown() {
  label_->setStyleSheet(findings_->All().empty() ? QString() : QStringLiteral("color: #c00000;"));
  if (checked_) checked_();
}

void MainWindowFindings::ListFindings() {
  Check();
  const std::vector<core::Finding> all = findings_->All();
  // A plain dialog rather than one of the form builder's windows: those are
  // fixed layouts of a few controls, and a list of any length, its rows as
  // long as their messages, wants a window that sizes itself to them.
  QDialog dialog(&main_, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog.setObjectName("Frm_Findings");
  dialog.setWindowTitle(QString::fromStdString(words::FindingsCaption(all.size())));
  auto* list = new QListWidget(&dialog);
  list->setObjectName("Lst_Findings");
  for (const core::Finding& finding : all) list->addItem(services::FromCodePage(findings_->TextOf(finding)));
  if (!all.empty()) list->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* go = buttons->addButton(QStringLiteral("&Go to"), QDialogButtonBox::AcceptRole);
  go->setObjectName("Btn_Go");
  go->setEnabled(!all.empty());
  go->setDefault(true);
  buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole)->setObjectName("Btn_Close");
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  list->setMinimumSize(std::min(list->sizeHintForColumn(0) + 4 * list->frameWidth() + 24, MaximumListWidth),
                       list->fontMetrics().height() * ListedRows);
  if (dialog.exec() != QDialog::Accepted || all.empty()) return;
  const auto row = static_cast<std::size_t>(std::max(list->currentRow(), 0));
  main_.editor().Guarded(words::ProgramName, [&] { findings_->Jump(all[row]); });
  main_.activateWindow();
}

}  // namespace quillon::editor
