#include "editor/main_window_preview.h"

#include <QComboBox>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>

#include "words/findings.h"
#include "core/text.h"
#include "editor/briefing.h"
#include "services/qt/codepage.h"
#include "forms/form.h"
#include "services/qt/page_edit.h"

namespace quillon::editor {
namespace {

// The button's place: in the column of command buttons, in the gap between
// Edit Code (bottom 4875) and Exit (top 5220), 45 twips from each as the
// buttons of a group are apart. Twips, as the window's layout gives them.
constexpr int ButtonLeft = 180;
constexpr int ButtonTop = 4920;
constexpr int ButtonWidth = 1095;
constexpr int ButtonHeight = 255;


}  // namespace

MainWindowPreview::MainWindowPreview(Frm_Brief& main, services::Settings& settings, std::string gameFolder)
    : main_(main) {
  button_ = new QPushButton(QStringLiteral("Preview"), &main);
  button_->setObjectName("Btn_Preview");
  button_->setGeometry(forms::TwipsToPixels(ButtonLeft), forms::TwipsToPixels(ButtonTop),
                       forms::TwipsToPixels(ButtonWidth), forms::TwipsToPixels(ButtonHeight));
  button_->setFont(main.CommandFont());
  // Drawn as the window's other command buttons are, which the style draws
  // with room for the default button's mark.
  button_->setAutoDefault(true);
  // Out of the tab order: Tab moves through the window's controls as before.
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setToolTip(QStringLiteral("Show the page as the game shows it (F5)"));
  shortcut_ = new QShortcut(QKeySequence(Qt::Key_F5), &main);
  connect(button_, &QPushButton::clicked, this, &MainWindowPreview::Open);
  connect(shortcut_, &QShortcut::activated, this, &MainWindowPreview::Open);

  window_ = std::make_unique<PreviewWindow>([this] { return Subject(); }, [this](int line) { PutCaret(line); },
                                            settings, std::move(gameFolder), &main);
  const auto follow = [this] { window_->ScheduleRefresh(); };
  // Every change of the briefing and every scene or page shown, and the caret.
  main.editor().AddChangeHandler(follow);
  connect(&main.PageBox(), &services::PageEdit::cursorPositionChanged, this, follow);
}

// The button and the key go with the preview: the main window is left as it
// was without one.
MainWindowPreview::~MainWindowPreview() {
  if (findings_ != nullptr) findings_->SetGameSource({});
  window_.reset();
  delete shortcut_;
  delete button_;
}

void MainWindowPreview::Open() {
  if (window_->isVisible()) {
    window_->raise();
    return;
  }
  if (!placed_) {
    // The first time beside the main window, on its right or else on its
    // left, where the screen has room; the window system places it otherwise.
    placed_ = true;
    window_->adjustSize();
    const QRect frame = main_.frameGeometry();
    const QSize size = window_->frameGeometry().size();
    const QScreen* screen = main_.screen();
    for (const QPoint at : {QPoint(frame.right() + 1, frame.top()), QPoint(frame.left() - size.width(), frame.top())}) {
      if (screen != nullptr && screen->availableGeometry().contains(QRect(at, size))) {
        window_->move(at);
        break;
      }
    }
  }
  window_->show();
}

void MainWindowPreview::ShowFindings(Findings& findings) {
  findings_ = &findings;
  findings.SetGameSource([this] {
    const core::PagePreview& data =
        window_->GameDataFor(main_.editor().CurrentFileName, main_.editor().shared.EditMode);
    core::CheckOptions options;
    options.font = &data.font();
    options.shareware = data.shareware();
    return options;
  });
}

PreviewSubject MainWindowPreview::Subject() const {
  const Session& session = main_.editor();
  const core::Document& document = session.document;
  PreviewSubject subject;
  if (document.CurrentPage() == 0) return subject;
  subject.page = document.CurrentPage();
  // The document holds every edit of the page box as it is made.
  subject.sceneText = document.SceneText();
  // The game reads on past the scene as the editor cuts it until it
  // processes a "$S": with the rest of the briefing behind it, a "$S" the
  // game skips in a comment, or a "$s" that only the editor reads, ends the
  // layout where the game ends the scene.
  const std::string& briefing = document.BriefingText();
  const std::int32_t end = document.SceneEnd();
  if (end >= 1 && static_cast<std::size_t>(end) <= briefing.size()) subject.sceneText.append(briefing, end - 1);
  const services::ListControl& scenes = session.controls.Cmb_Scene;
  subject.label = scenes.Selected() < 0 ? std::string() : scenes.Text(scenes.Selected());
  subject.editMode = session.shared.EditMode;
  subject.briefingPath = session.CurrentFileName;
  subject.caret = document.PageBoxStart() + session.controls.Txt_Edit.SelStart();
  if (findings_ != nullptr) {
    for (const core::Finding& finding : findings_->OfCurrentPage()) {
      subject.findings.push_back({finding.line, words::FindingText(finding)});
    }
  }
  return subject;
}

void MainWindowPreview::PutCaret(int line) {
  Session& session = main_.editor();
  session.controls.Txt_Edit.SetSelection(core::LineStartOffset(session.document.PageBoxText(), line), 0);
  main_.PageBox().ensureCursorVisible();
  main_.raise();
  main_.activateWindow();
  session.controls.Txt_Edit.SetFocus();
}

}  // namespace quillon::editor
