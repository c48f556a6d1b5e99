/*
 * Opens a mission with core::OpenMission, keeps the result in `shown_`, and fills the tree of
 * screens and the list of marks from it. Row n of the tree is row n of `shown_->view.rows`, so an
 * activated item is traced back by its index alone. Activating a row makes sure the session has
 * the right briefing open, finds the scene in the text as it now stands, and selects its entry in
 * the main window's scene list.
 */
#include "editor/mission_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/hog.h"
#include "core/layout.h"
#include "core/model.h"
#include "core/scene_search.h"
#include "editor/commands.h"
#include "editor/session.h"
#include "services/qt/codepage.h"
#include "words/messages.h"
#include "words/mission.h"

namespace quillon::editor {
namespace {

// The window's own words.
constexpr std::string_view ChooseLabel = "&Choose Mission...";
constexpr std::array<std::string_view, 4> Columns{"Plays at", "Scene", "First line", "Briefing"};

// Positions in Columns, so both must keep the same order. Unscoped, so that they pass as the int
// column that QTreeWidgetItem takes.
enum Column { PlaysAt, Scene, FirstLine, State };

QString Text(std::string_view bytes) { return services::FromCodePage(bytes); }


// Two names of one file ("./mine.hog" and "mine.hog", or through a link).
bool SameFile(const std::string& a, const std::string& b) {
  // Names are the system's bytes, whatever their encoding.
  const auto canonical = [](const std::string& path) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).canonicalFilePath();
  };
  const QString first = canonical(a);
  // canonicalFilePath is empty for a file that does not exist; without the first test two missing
  // files would count as the same one.
  return !first.isEmpty() && first == canonical(b);
}

// "missions/mine.hog" gives "mine.hog"; a path without a slash is returned whole.
std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Qt::Window keeps this a window of its own even when it has a parent. The session is held by
// reference and must outlive it.
MissionWindow::MissionWindow(Session& session, std::string gameFolder, ChooseFile chooseFile, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), gameFolder_(std::move(gameFolder)),
      chooseFile_(std::move(chooseFile)) {
  setObjectName("Frm_Mission");
  setWindowTitle(Text(words::MissionTitle));
  caption_ = new QLabel(this);
  caption_->setObjectName("Lbl_Mission");
  screens_ = new QTreeWidget(this);
  screens_->setObjectName("Lst_Screens");
  screens_->setRootIsDecorated(false);
  screens_->setUniformRowHeights(true);
  QStringList headers;
  for (const std::string_view column : Columns) headers << Text(column);
  screens_->setHeaderLabels(headers);
  marks_ = new QListWidget(this);
  marks_->setObjectName("Lst_Marks");
  status_ = new QLabel(this);
  status_->setObjectName("Lbl_Status");
  choose_ = new QPushButton(Text(ChooseLabel), this);
  choose_->setObjectName("Btn_Choose");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(screens_, 3);
  layout->addWidget(marks_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(choose_);
  layout->addLayout(bottom);
  resize(760, 520);

  connect(choose_, &QPushButton::clicked, this, &MissionWindow::ChooseMission);
  // The index serves as the row number because Fill adds one top-level item for each view row, in
  // order, and the tree is not sorted.
  connect(screens_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ActivateRow(screens_->indexOfTopLevelItem(item)); });
  caption_->setText(Text(words::NoMissionText));
}

MissionWindow::~MissionWindow() = default;

// When the mission cannot be read, `shown_`, `path_` and both lists stay as they were and only the
// status line changes. Fill reads `shown_` and `path_`, so both are set before it runs.
bool MissionWindow::ShowMission(const std::string& path) {
  auto opened = core::OpenMission(path, gameFolder_);
  status_->clear();
  if (!opened) {
    status_->setText(Text(words::MissionNotReadText));
    return false;
  }
  shown_ = std::move(*opened.value);
  path_ = path;
  Fill();
  return true;
}

void MissionWindow::ChooseMission() {
  const std::string path = chooseFile_();
  if (!path.empty()) ShowMission(path);
}

// Needs a mission in `shown_`. With a HOG entry open, the archive and the stored name must both
// match, so an entry of the same name in another HOG does not count. With a loose file open, only
// the base names are compared, not the folders. A name that folds to nothing matches nothing.
bool MissionWindow::IsOpen(const std::string& file) const {
  if (session_.file.CurrentFileName().empty() || core::FoldGameName(file).empty()) return false;
  if (!session_.file.HogEntry().empty()) {
    const auto location = shown_->data.Find(file);
    return location && SameFile(location->path, session_.file.CurrentFileName()) &&
           core::FoldGameName(location->storedName) == core::FoldGameName(session_.file.HogEntry());
  }
  return core::FoldGameName(BaseName(session_.file.CurrentFileName())) == core::FoldGameName(file);
}

void MissionWindow::Fill() {
  const core::Mission& mission = shown_->mission;
  caption_->setText(Text(words::MissionCaption(mission, BaseName(path_))));
  setWindowTitle(Text(words::MissionWindowTitle(BaseName(path_))));

  screens_->clear();
  for (const core::MissionRow& row : shown_->view.rows) {
    auto* item = new QTreeWidgetItem(screens_);
    item->setText(PlaysAt, Text(words::PlaceOf(row.screen)));
    // Scene number 0 stands for a row without a scene; ActivateRow refuses such a row by the same
    // test.
    item->setText(Scene, row.screen.scene == 0 ? QStringLiteral("-") : QString::number(row.screen.scene));
    item->setText(FirstLine, Text(row.firstLine));
    item->setText(State, Text(words::StateText(mission, row)));
    // Marked: a level that gets no briefing, or a screen the game will not show.
    if (row.state != core::MissionRow::State::Found) {
      // The colour of an item is set column by column, so marking a whole row takes a loop.
      for (int column = 0; column < screens_->columnCount(); ++column) item->setForeground(column, QColor(0xc0, 0, 0));
    }
  }
  // Done after the rows are in, as the widths come from their contents.
  for (int column = 0; column < screens_->columnCount(); ++column) screens_->resizeColumnToContents(column);

  marks_->clear();
  for (const core::UnplayedScene& scene : shown_->view.unplayed) {
    marks_->addItem(Text(scene.file + ", scene " + std::to_string(scene.scene) + ": " +
                         std::string(words::UnplayedSceneMessage)));
  }
  for (const core::MissionNote& note : mission.notes) marks_->addItem(Text(words::NoteText(note)));
}

// A row outside the view, or a call before a mission is shown, returns false with the status line
// untouched; the later failures write their reason there.
bool MissionWindow::ActivateRow(int row) {
  if (!shown_ || row < 0 || static_cast<std::size_t>(row) >= shown_->view.rows.size()) return false;
  const core::MissionRow& screen = shown_->view.rows[static_cast<std::size_t>(row)];
  status_->clear();
  if (screen.screen.scene == 0) {
    status_->setText(Text(words::NothingToShowText));
    return false;
  }
  if (!IsOpen(screen.screen.file)) {
    // The mission's own HOG entry opens in the editor, as Open opens it.
    const auto location = shown_->data.Find(screen.screen.file);
    // Only an entry of the mission's own HOG is opened from here. For a file found elsewhere, or
    // not at all, the message below names it.
    if (location && location->origin == core::GameData::Origin::MissionHog) {
      commands::OpenHogEntry(session_, location->path, location->storedName);
    }
    // OpenHogEntry returns nothing, and the user may have cancelled at the question about unsaved
    // changes or the entry may have been refused, so the outcome is checked afresh.
    if (!IsOpen(screen.screen.file)) {
      status_->setText(Text(std::string(words::OtherFileText) + screen.screen.file));
      return false;
    }
  }
  // The scene as the game finds it in the briefing as it is now, and the
  // scene list entry of that "$S" line.
  const std::string& text = session_.document.BriefingText();
  const std::int16_t mode = shown_->mission.format == core::MissionFormat::Descent1 ? 1 : 2;
  int entry = -1;
  for (const core::GameSceneHeader& header : core::GameSceneHeaders(text, mode)) {
    // The first header with the number wins; a later duplicate is never reached.
    if (header.number != screen.screen.scene) continue;
    entry = core::SceneEntryAt(text, header.at + 1);
    break;
  }
  services::ListControl& scenes = session_.Controls().Cmb_Scene;
  // `entry` is still -1 when no header has the number. The upper bound is needed because it was
  // worked out from the text, not from the list.
  if (entry < 0 || entry >= scenes.Count()) {
    status_->setText(Text(words::NoEntryText));
    return false;
  }
  // Selecting runs Navigation's SceneSelected, which stores the page box before it loads the
  // scene, so nothing is stored here.
  session_.Guarded(words::ProgramName, [&] { scenes.Select(entry); });
  return true;
}

}  // namespace quillon::editor
