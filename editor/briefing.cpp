#include "editor/briefing.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include "forms/look.h"
#include "forms/utility.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_lists.h"
#include "services/qt/qt_page_box.h"
#include "services/qt/qt_services.h"

namespace quillon::editor {
namespace {

// Beside the access keys, the desktop's keys for the file commands. Each
// presses its button, so that a key does what its button does, and nothing
// while the button is disabled. Where the platform binds no key to a
// command (Qt's offscreen platform, as Windows, has none for Quit), the
// command gets the key it has on a Linux desktop.
struct CommandKey {
  QKeySequence::StandardKey key;
  QKeyCombination unbound;
  std::string_view button;
};
constexpr CommandKey CommandKeys[] = {
    {QKeySequence::Open, Qt::CTRL | Qt::Key_O, "Btn_open"},
    {QKeySequence::Save, Qt::CTRL | Qt::Key_S, "Btn_Save"},
    {QKeySequence::New, Qt::CTRL | Qt::Key_N, "btn_new"},
    {QKeySequence::Quit, Qt::CTRL | Qt::Key_Q, "Btn_done"},
};

QList<QKeySequence> KeysOf(QKeySequence::StandardKey key, QKeyCombination unbound) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty()) keys.append(QKeySequence(unbound));
  return keys;
}

// The page box's type sizes: from the layout's up, two pixels a step.
constexpr int PageTypeStep = 2;
constexpr int LargestPageTypePixels = forms::NormalTypePixels + 10 * PageTypeStep;

int PageTypePixelsWithin(int pixels) {
  return std::clamp(pixels, forms::NormalTypePixels, LargestPageTypePixels);
}

// The path of the one local file a drag brings, as the bytes the system
// names it by (Qt would decode a name that is not UTF-8 into other
// characters); none for anything else: several files, a folder, a web
// address, text.
std::optional<std::string> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  const QByteArray path = QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1());
  std::error_code failed;
  if (path.isEmpty() || std::filesystem::is_directory(path.toStdString(), failed)) return std::nullopt;
  return path.toStdString();
}

// A drag of local files is the window's, wherever it is over the window:
// the page box would take the files' names as text.
bool BringsFiles(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return false;
  const QList<QUrl> urls = data->urls();
  return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// Takes a drag, or its drop, when it brings one file that it lets the window
// copy (open): a drag that offers only to move its file would have the
// source take it away. Gives the file taken.
std::optional<std::string> TakeOneFile(QDropEvent& event) {
  std::optional<std::string> path = DroppedFile(event.mimeData());
  if (!path || !event.possibleActions().testFlag(Qt::CopyAction)) {
    event.ignore();
    return std::nullopt;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return path;
}

}  // namespace

// The main window's controls and services as the Editor sees them.
struct Frm_Brief::Services {
  explicit Services(Frm_Brief& window)
      : Txt_Edit(*window.Get<services::PageEdit>("Txt_Edit")),
        Cmb_Scene(*window.Get<QComboBox>("Cmb_Scene")),
        Cmb_Page(*window.Get<QComboBox>("Cmb_Page")),
        Btn_Save(*window.Get<QPushButton>("Btn_Save")),
        Btn_Scene(*window.Get<QPushButton>("Btn_Scene")),
        Btn_Page(*window.Get<QPushButton>("Btn_Page")),
        Btn_Insert(*window.Get<QPushButton>("Btn_Insert")),
        Btn_Edit(*window.Get<QPushButton>("Btn_Edit")),
        caption(window),
        lbl_editmode(*window.Get<QLabel>("lbl_editmode")),
        messages(&window),
        files(&window) {}

  services::QtPageBox Txt_Edit;
  services::QtComboList Cmb_Scene;
  services::QtComboList Cmb_Page;
  services::QtControl Btn_Save;
  services::QtControl Btn_Scene;
  services::QtControl Btn_Page;
  services::QtControl Btn_Insert;
  services::QtControl Btn_Edit;
  services::QtWindowCaption caption;
  services::QtLabelCaption lbl_editmode;
  services::QtMessageBoxes messages;
  services::QtFileDialogs files;
  services::QtBusyPointer busy;
};

Frm_Brief::Frm_Brief(services::SharedState& shared, services::Dialogs& dialogs, services::FileDialogs* files,
                     QWidget* parent)
    : FormWindow(services::Window::Frm_Brief, parent), services_(std::make_unique<Services>(*this)) {
  Services& s = *services_;
  editor_ = std::make_unique<Editor>(
      shared,
      MainWindowControls{s.Txt_Edit, s.Cmb_Scene, s.Cmb_Page, s.Btn_Save, s.Btn_Scene, s.Btn_Page, s.Btn_Insert,
                         s.Btn_Edit, s.caption, s.lbl_editmode},
      WindowServices{s.messages, dialogs, files != nullptr ? *files : s.files, s.busy});

  const auto onClick = [this](std::string_view button, void (Editor::*command)()) {
    connect(Get<QPushButton>(button), &QPushButton::clicked, this, [this, command] { (editor_.get()->*command)(); });
  };
  onClick("btn_new", &Editor::New);
  onClick("Btn_open", &Editor::Open);
  onClick("Btn_Scene", &Editor::SceneCommand);
  onClick("Btn_Page", &Editor::PageCommand);
  onClick("Btn_Insert", &Editor::InsertCode);
  onClick("Btn_Edit", &Editor::EditCodeButton);
  connect(Get<QPushButton>("Btn_Save"), &QPushButton::clicked, this, [this] { editor_->Save(); });
  connect(Get<QPushButton>("Btn_done"), &QPushButton::clicked, this, &QWidget::close);
  connect(Get<services::PageEdit>("Txt_Edit"), &services::PageEdit::doubleClicked, this,
          [this] { editor_->EditCode(); });

  for (const CommandKey& command : CommandKeys) {
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(KeysOf(command.key, command.unbound));
    QPushButton* button = Get<QPushButton>(command.button);
    connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
  }
  const auto zoom = [this](QKeySequence::StandardKey key, QKeyCombination unbound, int steps) {
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(KeysOf(key, unbound));
    connect(shortcut, &QShortcut::activated, this, [this, steps] { ZoomPageBox(steps); });
  };
  // Undo and redo, wherever the keyboard is; in the page box, which takes
  // these keys for itself, the box hands them on.
  const auto undo = [this](QList<QKeySequence> keys, void (Editor::*command)()) {
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    connect(shortcut, &QShortcut::activated, this, [this, command] { (editor_.get()->*command)(); });
  };
  QList<QKeySequence> redoKeys = KeysOf(QKeySequence::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
  undo(KeysOf(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z), &Editor::Undo);
  undo(redoKeys, &Editor::Redo);
  connect(&PageBox(), &services::PageEdit::undoRequested, this, [this] { editor_->Undo(); });
  connect(&PageBox(), &services::PageEdit::redoRequested, this, [this] { editor_->Redo(); });
  zoom(QKeySequence::ZoomIn, Qt::CTRL | Qt::Key_Plus, 1);
  zoom(QKeySequence::ZoomOut, Qt::CTRL | Qt::Key_Minus, -1);

  // The page box grows with the window; the left column stays as laid out.
  AllowGrowth({"Txt_Edit"});

  setAcceptDrops(true);
  Get<services::PageEdit>("Txt_Edit")->viewport()->installEventFilter(this);
}

services::PageEdit& Frm_Brief::PageBox() const { return services_->Txt_Edit.Widget(); }
QFont Frm_Brief::LabelFont() const { return Get<QLabel>("Label4")->font(); }
QFont Frm_Brief::CommandFont() const { return Get<QPushButton>("Btn_Edit")->font(); }

Frm_Brief::~Frm_Brief() {
  // The Editor holds references to the services: it goes first.
  editor_.reset();
}

void Frm_Brief::Load(std::string_view commandLine) { editor_->Load(commandLine); }

void Frm_Brief::RememberSettings(services::Settings& settings) {
  settings_ = &settings;
  if (const std::optional<services::WindowSize> remembered = settings.MainWindowSize()) {
    // Within the screen it opens on, which may be smaller than the last one,
    // frame and title bar included, so that the title bar stays in reach.
    const QSize size(remembered->width, remembered->height);
    resize(size.boundedTo(forms::LargestClientSize(*this)));
    forms::CenterForm(*this);
  }
  SetPageTypePixels(settings.PageTypePixels().value_or(forms::NormalTypePixels));
}

void Frm_Brief::ZoomPageBox(int steps) {
  const int pixels = PageTypePixelsWithin(Get("Txt_Edit")->font().pixelSize() + steps * PageTypeStep);
  SetPageTypePixels(pixels);
  if (settings_ != nullptr) settings_->SetPageTypePixels(pixels);
}

void Frm_Brief::SetPageTypePixels(int pixels) {
  QWidget* box = Get("Txt_Edit");
  QFont font = box->font();
  font.setPixelSize(PageTypePixelsWithin(pixels));
  box->setFont(font);
}

void Frm_Brief::closeEvent(QCloseEvent* event) {
  if (!editor_->CloseRequested()) {
    event->ignore();
    return;
  }
  if (settings_ != nullptr) {
    // The size to come back to: a maximised window's normal one.
    const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
    settings_->SetMainWindowSize({size.width(), size.height()});
  }
  event->accept();
}

void Frm_Brief::dragEnterEvent(QDragEnterEvent* event) { TakeOneFile(*event); }

void Frm_Brief::dragMoveEvent(QDragMoveEvent* event) { TakeOneFile(*event); }

void Frm_Brief::dropEvent(QDropEvent* event) {
  const std::optional<std::string> path = TakeOneFile(*event);
  if (!path) return;
  // The drag's source waits until the drop is taken; the Open steps, which
  // may ask questions, run once it is.
  QMetaObject::invokeMethod(this, [this, file = *path] { editor_->OpenFile(file); }, Qt::QueuedConnection);
}

bool Frm_Brief::eventFilter(QObject* watched, QEvent* event) {
  // Only the page box's drags come here.
  const QEvent::Type type = event->type();
  if (watched != Get<services::PageEdit>("Txt_Edit")->viewport() ||
      (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
    return FormWindow::eventFilter(watched, event);
  auto* drag = static_cast<QDropEvent*>(event);
  if (!BringsFiles(drag->mimeData())) return false;
  if (type == QEvent::Drop)
    dropEvent(drag);
  else
    TakeOneFile(*drag);
  return true;
}

}  // namespace quillon::editor
