#include "editor/main_window_preview.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QEvent>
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
#include "forms/utility.h"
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
    : main_(main), settings_(settings), gameFolder_(std::move(gameFolder)) {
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

  const auto follow = [this] { ScheduleRefresh(); };
  // Every change of the briefing and every scene or page shown, and the caret.
  changeHandler_ = main.editor().AddChangeHandler(follow);
  connect(&main.PageBox(), &services::PageEdit::cursorPositionChanged, this, follow);
  // The preview window belongs to the main window: minimised with it.
  main.installEventFilter(this);
}

// The button and the key go with the preview: the main window is left as it
// was without one.
MainWindowPreview::~MainWindowPreview() {
  main_.removeEventFilter(this);
  main_.editor().RemoveChangeHandler(changeHandler_);
  if (findings_ != nullptr) findings_->SetGameSource({});
  if (window_ && window_->isVisible()) RememberPosition();
  window_.reset();
  delete shortcut_;
  delete button_;
}

PreviewWindow& MainWindowPreview::Window() {
  if (!window_) {
    window_ = std::make_unique<PreviewWindow>([this] { return Subject(); }, [this](int line) { PutCaret(line); },
                                              settings_, gameFolder_, &main_);
    window_->installEventFilter(this);
    window_->SetGameFolderHandler([this] {
      if (gameFolderChosen_) gameFolderChosen_();
    });
  }
  return *window_;
}

void MainWindowPreview::SetGameFolderHandler(std::function<void()> handler) {
  gameFolderChosen_ = std::move(handler);
}

void MainWindowPreview::ScheduleRefresh() {
  if (window_) window_->ScheduleRefresh();
}

void MainWindowPreview::Open() {
  PreviewWindow& window = Window();
  hiddenWithMain_ = false;
  if (window.isVisible()) {
    window.raise();
    return;
  }
  // At the size it will show at, its scale fitted to the main window's screen.
  window.FitScales(main_.screen());
  window.adjustSize();
  // The frame placed, not the client area: its caption bar where Place
  // means it to be, also when the window manager tells the frame only once
  // the window is shown.
  placedAt_ = forms::PlaceForm(window, [this](const QSize& frame) { return Place(frame); });
  window.show();
}

QPoint MainWindowPreview::Place(const QSize& frame) const {
  const QRect main = main_.frameGeometry();
  const QScreen* screen = main_.screen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : main;
  const auto fits = [&](const QPoint& at) { return area.contains(QRect(at, frame)); };
  // Beside the main window, on its right or else on its left.
  for (const QPoint at : {QPoint(main.right() + 1, main.top()), QPoint(main.left() - frame.width(), main.top())}) {
    if (fits(at)) return at;
  }
  // Where the user last put it, while that is on the screen.
  if (const auto remembered = settings_.PreviewPosition()) {
    const QPoint at(remembered->x, remembered->y);
    // Its title bar on the screen, within reach.
    if (area.contains(at)) return at;
  }
  // Else clear of the command buttons: over the rest of the main window at
  // the screen's right or left edge, or below or above the main window.
  QRect buttons;
  for (const QPushButton* button : main_.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
  }
  const int top = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
  const QPoint candidates[] = {
      {area.right() + 1 - frame.width(), top},
      {area.left(), top},
      {std::clamp(main.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
       main.bottom() + 1},
      {std::clamp(main.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
       main.top() - frame.height()},
  };
  for (const QPoint& at : candidates) {
    if (fits(at) && !QRect(at, frame).intersects(buttons)) return at;
  }
  // A screen too small for any of these: the screen's top right corner,
  // which is furthest from the buttons at the main window's left.
  return {std::max(area.left(), area.right() + 1 - frame.width()), area.top()};
}

void MainWindowPreview::RememberPosition() {
  const QPoint at = window_->frameGeometry().topLeft();
  if (placedAt_ && at == *placedAt_) return;  // where it was put, not where the user put it
  settings_.SetPreviewPosition({at.x(), at.y()});
}

bool MainWindowPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.get() && event->type() == QEvent::Hide) {
    RememberPosition();
  } else if (watched == &main_ && event->type() == QEvent::WindowStateChange && window_) {
    if (main_.isMinimized() && window_->isVisible()) {
      hiddenWithMain_ = true;
      window_->hide();
    } else if (!main_.isMinimized() && hiddenWithMain_) {
      hiddenWithMain_ = false;
      window_->show();
    }
  }
  return false;
}

void MainWindowPreview::ShowFindings(Findings& findings) {
  findings_ = &findings;
  findings.SetGameSource([this] {
    // The check after a pause asks for it: the window is made then.
    const core::PagePreview& data =
        Window().GameDataFor(main_.editor().file.CurrentFileName(), main_.editor().shared.EditMode);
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
  const services::ListControl& scenes = session.Controls().Cmb_Scene;
  subject.label = scenes.Selected() < 0 ? std::string() : scenes.Text(scenes.Selected());
  subject.editMode = session.shared.EditMode;
  subject.briefingPath = session.file.CurrentFileName();
  subject.caret = document.PageBoxStart() + session.Controls().Txt_Edit.SelStart();
  if (findings_ != nullptr) {
    for (const core::Finding& finding : findings_->OfCurrentPage()) {
      subject.findings.push_back({finding.line, findings_->TextOf(finding)});
    }
  }
  return subject;
}

void MainWindowPreview::PutCaret(int line) {
  Session& session = main_.editor();
  session.Controls().Txt_Edit.SetSelection(core::LineStartOffset(session.document.PageBoxText(), line), 0);
  main_.PageBox().ensureCursorVisible();
  main_.raise();
  main_.activateWindow();
  session.Controls().Txt_Edit.SetFocus();
}

}  // namespace quillon::editor
