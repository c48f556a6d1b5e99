#include "editor/preview_window.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

#include "core/layout_events.h"
#include "words/layout_events.h"
#include "words/preview.h"
#include "core/numbers.h"
#include "editor/preview_picture.h"
#include "forms/utility.h"
#include "services/qt/codepage.h"
#include "words/messages.h"

namespace quillon::editor {
namespace {

// Has to be one of Scales, as Build looks up its position there; 2 is at index 1.
constexpr int DefaultScale = 2;
constexpr std::array<int, 4> Scales{1, 2, 3, 4};
constexpr int ListedRows = 8;

QString Text(std::string_view bytes) { return services::FromCodePage(bytes); }
// Paths are in the file system's encoding, not the briefing's code page, so they don't go through
// Text.
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// A label's text, set only when it changes: typing that changes nothing
// there repaints nothing there.
void SetText(QLabel& label, const QString& text) {
  if (label.text() != text) label.setText(text);
}

// A black screen, for when no page is current.
core::PagePicture Blank() {
  core::PagePicture picture;
  picture.width = core::DesignWidth;
  picture.height = core::DesignHeight;
  picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
  return picture;
}

}  // namespace

// A folder passed in wins over the one in the settings and is not written there; ChooseGameFolder
// is what stores a folder.
PreviewWindow::PreviewWindow(Subject subject, PutCaret putCaret, services::Settings& settings, std::string gameFolder,
                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      subject_(std::move(subject)),
      putCaret_(std::move(putCaret)),
      settings_(settings),
      gameFolder_(gameFolder.empty() ? settings.GameFolder() : std::move(gameFolder)) {
  setObjectName("Frm_Preview");
  // Opening it leaves the keyboard where it was: in the page box.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // With an interval of 0 the refresh runs once control is back in the event loop, so several
  // changes made by one keystroke, such as text and caret, cost one redraw.
  refresh_.setSingleShot(true);
  refresh_.setInterval(0);
  connect(&refresh_, &QTimer::timeout, this, [this] {
    // What the user typed shows first: the windows' pending repaints, the
    // page box's among them, are done before the preview is redrawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    Refresh();
  });
  Build();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::Build() {
  picture_ = new PreviewPicture(this);
  picture_->setObjectName("Pic_Preview");
  picture_->SetScale(DefaultScale);
  approximate_ = new QLabel(this);
  approximate_->setObjectName("Lbl_Approximate");
  approximate_->setWordWrap(true);
  approximate_->setStyleSheet("color: #a00000; font-weight: bold;");
  // Hidden without notes, its room kept (ReserveNotesRoom).
  QSizePolicy keep = approximate_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  approximate_->setSizePolicy(keep);
  scale_ = new QComboBox(this);
  scale_->setObjectName("Cmb_Scale");
  for (const int s : Scales) scale_->addItem(QString::number(s) + QChar(0x00D7), s);
  scale_->setCurrentIndex(static_cast<int>(std::find(Scales.begin(), Scales.end(), DefaultScale) - Scales.begin()));
  marks_ = new QCheckBox("&Marks", this);
  marks_->setObjectName("Chk_Marks");
  marks_->setChecked(true);
  screen_ = new QLabel(this);
  screen_->setObjectName("Lbl_Screen");
  folder_ = new QLabel(this);
  folder_->setObjectName("Lbl_Folder");
  chooseFolder_ = new QPushButton("&Game folder...", this);
  chooseFolder_->setObjectName("Btn_Folder");
  events_ = new QListWidget(this);
  events_->setObjectName("Lst_Events");
  events_->setWordWrap(true);
  // A page may have hundreds of events (a page of 65000 characters of words
  // has some 500; one of an event a line, tens of thousands), and a list
  // whose rows wrap measures every row's text when it is filled: some 15 ms
  // for 500 rows, on the keystroke that changed them. In
  // batches, the measuring is spread over the passes of the event loop that
  // follow, a little each, and no keystroke waits for all of it.
  events_->setLayoutMode(QListView::Batched);
  events_->setBatchSize(40);

  auto* controls = new QHBoxLayout;
  auto* scaleLabel = new QLabel("&Scale", this);
  scaleLabel->setBuddy(scale_);
  controls->addWidget(scaleLabel);
  controls->addWidget(scale_);
  controls->addWidget(marks_);
  controls->addWidget(screen_);
  controls->addStretch();
  controls->addWidget(folder_);
  controls->addWidget(chooseFolder_);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(picture_, 0, Qt::AlignHCenter);
  layout->addWidget(approximate_);
  layout->addLayout(controls);
  layout->addWidget(events_);

  connect(scale_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    picture_->SetScale(scale_->itemData(index).toInt());
    ReserveNotesRoom();
  });
  connect(marks_, &QCheckBox::toggled, picture_, &PreviewPicture::SetMarksShown);
  connect(chooseFolder_, &QPushButton::clicked, this, &PreviewWindow::ChooseGameFolder);
  connect(events_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { EventChosen(events_->row(item)); });
  connect(events_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { EventChosen(events_->row(item)); });
  connect(picture_, &PreviewPicture::markClicked, this, [this](int event) {
    if (event < 0 || static_cast<std::size_t>(event) >= eventRows_.size()) return;
    const int row = eventRows_[static_cast<std::size_t>(event)];
    events_->setCurrentRow(row);
    EventChosen(row);
  });
  // As wide as the window, and as high as whole rows of one line each.
  events_->addItem(QStringLiteral("X"));
  const int row = events_->sizeHintForRow(0);
  events_->clear();
  events_->setFixedHeight(row * ListedRows + 2 * events_->frameWidth());
  ReserveNotesRoom();
}

void PreviewWindow::ReserveNotesRoom() {
  // The most the notes say at once: the font's note and the longest of the
  // picture's, for a picture of the longest name the game reads. Their room
  // stays when they go, so that the window keeps its height.
  QString most = Text(words::PreviewNotes[0].text);
  QString longest;
  for (std::size_t i = 1; i < words::PreviewNotes.size(); ++i) {
    QString note = Text(words::PreviewNotes[i].text);
    note.replace(QStringLiteral("{}"), QStringLiteral("WWWWWWWW.PCX"));
    if (note.size() > longest.size()) longest = note;
  }
  most += u'\n' + longest;
  const int width = picture_->sizeHint().width();
  const int height = approximate_->fontMetrics().boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, most).height();
  approximate_->setMinimumHeight(height);
}

void PreviewWindow::FitScales(const QScreen* shown) {
  if (shown == nullptr) return;
  const QSize area = shown->availableGeometry().size();
  const QMargins margins = forms::ExpectedFrame(*this);
  const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
  const int chosen = scale_->currentData().toInt();
  std::vector<int> fitting;
  for (const int s : Scales) {
    picture_->SetScale(s);
    ReserveNotesRoom();
    layout()->activate();
    const QSize size = layout()->totalSizeHint() + frame;
    if (s == Scales.front() || (size.width() <= area.width() && size.height() <= area.height())) fitting.push_back(s);
  }
  // The scale chosen, or the largest that fits when it does not.
  const int scale = std::find(fitting.begin(), fitting.end(), chosen) != fitting.end() ? chosen : fitting.back();
  {
    const QSignalBlocker quiet(scale_);
    scale_->clear();
    for (const int s : fitting) scale_->addItem(QString::number(s) + QChar(0x00D7), s);
    scale_->setCurrentIndex(static_cast<int>(std::find(fitting.begin(), fitting.end(), scale) - fitting.begin()));
  }
  picture_->SetScale(scale);
  ReserveNotesRoom();
}

// A hidden window does no work here, since showEvent refreshes it when it appears. A timer already
// running is not restarted, so steady typing cannot keep putting the refresh off.
void PreviewWindow::ScheduleRefresh() {
  if (isVisible() && !refresh_.isActive()) refresh_.start();
}

void PreviewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

bool PreviewWindow::event(QEvent* event) {
  // Shown, or moved to another screen: only the scales the screen has room
  // for are offered. Before the window is first shown, as it is placed.
  if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) FitScales(screen());
  return QWidget::event(event);
}

void PreviewWindow::Refresh() {
  refresh_.stop();
  const PreviewSubject subject = subject_();
  SetText(*folder_, gameFolder_.empty() ? Text(words::NoGameFolderText)
                                        : Text(words::GameFolderLabel) + PathText(gameFolder_));
  if (subject.page == 0) {
    setWindowTitle(Text(words::PreviewTitle));
    picture_->SetPicture(Blank());
    screen_->clear();
    approximate_->clear();
    approximate_->hide();
    eventTexts_.clear();
    eventLines_.clear();
    layoutEvents_ = 0;
    events_->clear();
    return;
  }
  OpenGameData(subject);
  preview_->Show(subject.sceneText, subject.page, core::LevelOfLabel(subject.label).value_or(0), subject.caret);
  setWindowTitle(Text(words::PreviewCaption(subject.label, subject.page)));
  picture_->SetPicture(preview_->picture());
  const std::size_t screens = preview_->layout().screens.size();
  SetText(*screen_, screens > 1 ? Text(words::ScreenText(preview_->screen() + 1, screens)) : QString());
  ShowNotes();
  ShowEvents(subject);
}

void PreviewWindow::OpenGameData(const PreviewSubject& subject) { GameDataFor(subject.briefingPath, subject.editMode); }

const core::PagePreview& PreviewWindow::GameDataFor(const std::string& briefingPath, std::int16_t editMode) {
  if (preview_ && dataFolder_ == gameFolder_ && dataBriefing_ == briefingPath && dataMode_ == editMode) {
    return *preview_;
  }
  // The game's data is the chosen game's; its rules may be another's.
  const core::PlayedRules rules = core::PlayedRulesOf(briefingPath, editMode);
  preview_ = std::make_unique<core::PagePreview>(core::GameData::Open(gameFolder_, briefingPath, editMode),
                                                 rules.editMode, rules.descent1MissionInDescent2);
  dataFolder_ = gameFolder_;
  dataBriefing_ = briefingPath;
  dataMode_ = editMode;
  return *preview_;
}

void PreviewWindow::ShowNotes() {
  QStringList notes;
  for (const std::string& note : words::ApproximationNotes(*preview_)) notes.append(Text(note));
  SetText(*approximate_, notes.join(u'\n'));
  approximate_->setVisible(!notes.isEmpty());
}

void PreviewWindow::ShowEvents(const PreviewSubject& subject) {
  std::vector<std::string> texts;
  std::vector<int> lines;
  const core::PageBoxLines pageLines(subject.sceneText, subject.page);
  const std::vector<core::LayoutEvent>& events = preview_->layout().events;
  std::vector<int> rowEvents;
  for (const core::ListedEvent& listed : core::ListEvents(events, pageLines, &eventRows_)) {
    lines.push_back(listed.line);
    texts.push_back(words::ListedEventText(subject.label, subject.page, listed));
    rowEvents.push_back(static_cast<int>(listed.first));
  }
  rowEvents_ = std::move(rowEvents);
  const std::size_t layoutEvents = texts.size();
  for (const PreviewSubject::Finding& finding : subject.findings) {
    lines.push_back(finding.line);
    texts.push_back(finding.text);
  }
  eventLines_ = std::move(lines);
  // Typing that leaves every event where it was leaves the list alone.
  if (texts == eventTexts_ && layoutEvents == layoutEvents_) return;
  const int current = events_->currentRow();
  eventTexts_ = std::move(texts);
  layoutEvents_ = layoutEvents;
  QStringList items;
  for (const std::string& text : eventTexts_) items.append(Text(text));
  events_->clear();
  events_->addItems(items);
  // The checker's findings in the page box's red.
  for (int row = static_cast<int>(layoutEvents_); row < events_->count(); ++row) {
    events_->item(row)->setForeground(QColor(208, 0, 0));
  }
  if (current >= 0 && current < events_->count()) events_->setCurrentRow(current);
  SelectOnPicture(events_->currentRow());
}

void PreviewWindow::SelectOnPicture(int row) {
  // A finding of the checker has no mark on the picture.
  picture_->SetSelectedEvent(row >= 0 && static_cast<std::size_t>(row) < layoutEvents_
                                 ? rowEvents_[static_cast<std::size_t>(row)]
                                 : -1);
}

// Rows outside the list are ignored, which covers the -1 that stands for no row.
void PreviewWindow::EventChosen(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= eventLines_.size()) return;
  SelectOnPicture(row);
  putCaret_(eventLines_[static_cast<std::size_t>(row)]);
}

void PreviewWindow::ChooseGameFolder() {
  QFileDialog dialog(this, Text(words::GameFolderTitle));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  if (!gameFolder_.empty()) dialog.setDirectory(PathText(gameFolder_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  gameFolder_ = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
  settings_.SetGameFolder(gameFolder_);
  // Read afresh, also when the same folder is chosen again: its files may
  // have changed.
  preview_.reset();
  Refresh();
  if (folderChosen_) folderChosen_();
}

}  // namespace quillon::editor
