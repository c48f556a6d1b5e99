// The editor's own work on the largest briefings a user can open, timed on
// the real main window on Qt's offscreen platform: the Open command once its
// file dialog has answered (read, decode, strip the end marker, fill the
// lists, show the first page), the selection of every scene and of every page
// as the user makes it (the drop-down list's current entry set, which goes
// through the list service and the model), and the Save command once its
// dialog has answered. An action is timed until the events it posted (the
// repaint among them) have been handled, that is until the user sees its
// result.
//
// Four briefings of 65000 bytes, the most a file may hold: as many scenes as
// fit, one scene of as many pages as fit, one scene of as many pages as fit
// without line breaks between them, and a typical mission briefing.
// Each is also timed at half that size, so that bench/run can show that the
// time of an action grows no faster than the briefing.
//
// Typing with the checker's findings on and off: keys typed at the top of the
// typical mission's first page, each timed until every event it caused has
// been handled, with the findings added to the window (its page marked from
// a check before the typing starts) and without. The briefing is checked
// only once the user pauses, so the two should type alike; "check" times
// that check itself on the whole briefing, the pause's one piece of work.
// Typing is timed on the largest page a briefing can hold, one page of all
// 65000 bytes, a key at a time at the top of the page: with no preview
// window at all, with it closed, and with it open, following every
// keystroke (from a game folder made here, a font and a background picture,
// so that it draws as with the game's data). Each keystroke is timed twice:
// until the page box has been repainted ("echo", what the user waits for to
// see the key) and until every event it caused has been handled, the
// preview's redrawing among them ("all").
//
// Benchmarks are named "<action>/<briefing>/<size>": action open, scene,
// page or save; briefing scenes, pages, unbroken or typical; size full or half. Each
// times its actions by hand (a selection changes what the next one finds)
// and reports the counters worst_ms and median_ms, the slowest and the median
// single action of the repetition, and actions, their number in one
// iteration; besides the usual aggregates over the repetitions, "max" gives
// the slowest of all.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "bench/briefing_sample.h"
#include "core/check.h"
#include "core/codec.h"
#include "core/document.h"
#include "core/file_writer.h"
#include "core/model.h"
#include "editor/briefing.h"
#include "editor/main_window_findings.h"
#include "editor/main_window_preview.h"
#include "forms/look.h"
#include "services/memory/memory_services.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_services.h"
#include "services/services.h"
#include "services/shared_state.h"
#include "tests/synthetic_game.h"

namespace quillon::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The largest file the editor opens.
constexpr std::size_t FullSize = 65000;

// ---- The briefings ----------------------------------------------------------

// One scene of as many pages as fit, about 16,000 in 65000 bytes: page 1 and
// every thousandth page hold a line of prose, the others are empty.
std::string ManyPages(std::size_t size) {
  SampleLines lines;
  BriefingFile file(size);
  file.Add("$S1");
  file.Add(lines.Prose());
  for (int page = 2; file.Add("$P"); ++page) {
    if (page % 1000 == 0 && !file.Add(lines.Prose())) break;
  }
  return file.Finish(lines);
}

// One scene of pages without line breaks: its "$S" line, then a line of
// "$P" after "$P", about 32,500 pages in 65000 bytes, each its marker alone
// (shown whole, since only a "$P" line is hidden). The pages of a scene are
// found once for all of them: selecting each in turn must not walk the
// markers before it every time.
std::string UnbrokenPages(std::size_t size) {
  SampleLines lines;
  BriefingFile file(size);
  file.Add("$S1");
  // The longest line of markers that leaves room for the file's last line.
  const std::size_t room = file.Limit() - file.Size() - 2 * LineBreak.size();
  std::string markers;
  while (markers.size() + 2 <= room) markers += "$P";
  file.Add(markers);
  return file.Finish(lines);
}

// A mission of 27 levels, one scene each, of equal share of the file: a
// colour line, then pages of 8 to 15 lines of prose with a code line now and
// then.
std::string TypicalMission(std::size_t size) {
  constexpr std::size_t Levels = 27;
  SampleLines lines;
  BriefingFile file(size);
  std::size_t level = 0;
  std::size_t linesInPage = 0;
  std::size_t pageLength = 0;
  for (bool room = true; room;) {
    if (level < Levels && file.Size() >= level * file.Limit() / Levels) {
      room = file.Add("$S" + std::to_string(++level)) && file.Add("$C1");
      linesInPage = 0;
      pageLength = 8 + lines.Below(8);
    } else if (linesInPage >= pageLength) {
      room = file.Add("$P");
      linesInPage = 0;
      pageLength = 8 + lines.Below(8);
    } else if (lines.Below(10) == 0) {
      room = file.Add(lines.Code());
    } else {
      room = file.Add(lines.Prose());
      ++linesInPage;
    }
  }
  return file.Finish(lines);
}

// One scene of one page: prose to the last byte, with a code line now and
// then, and no "$P".
std::string OnePage(std::size_t size) {
  SampleLines lines;
  BriefingFile file(size);
  file.Add("$S1");
  while (file.Add(lines.Below(10) == 0 ? lines.Code() : lines.Prose())) {
  }
  return file.Finish(lines);
}

struct Shape {
  std::string_view name;
  std::string (*make)(std::size_t size);
  // Whether timing the selection of every scene, of every page, means
  // anything: a briefing of one scene has no other scene to select, one of
  // one-page scenes no other page.
  bool scenes;
  bool pages;
};

constexpr Shape Shapes[] = {
    {"scenes", SceneListFile, true, false},
    {"pages", ManyPages, false, true},
    {"unbroken", UnbrokenPages, false, true},
    {"typical", TypicalMission, true, true},
};

// The briefing that typing is timed on; no selection is timed on it.
constexpr Shape TypingShape{"onepage", OnePage, false, false};

struct Size {
  std::string_view name;
  std::size_t bytes;
};

constexpr Size Sizes[] = {{"full", FullSize}, {"half", FullSize / 2}};

// ---- The window -------------------------------------------------------------

// Answers the Open and Save dialogs with one path, as a user who picks that
// file.
class AnsweringFileDialogs : public services::FileDialogs {
 public:
  std::string path;

  services::FileChoice Open(const services::FileDialogOptions&) override { return Chosen(); }
  services::FileChoice Save(const services::FileDialogOptions&) override { return Chosen(); }

 private:
  services::FileChoice Chosen() const { return {services::FileChoice::Status::Chosen, path, {}}; }
};

// A folder of its own for the briefings and the saved files, removed at the end.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The main window as the program has it, answering its own file dialogs. No
// message box is expected: one that opens all the same is closed at once and
// its text kept, and the benchmark that met it fails with it.
class Session {
 public:
  Session() : window_(shared_, dialogs_, &files_) {
    window_.show();
    QApplication::processEvents();
    watch_.setInterval(10);
    QObject::connect(&watch_, &QTimer::timeout, [this] { CloseUnexpectedWindow(); });
    watch_.start();
  }

  QComboBox& List(std::string_view name) { return *window_.Get<QComboBox>(name); }
  const Folder& Files() const { return folder_; }

  // The briefing file of a shape and size, written on first use.
  const std::string& BriefingPath(const Shape& shape, const Size& size) {
    const std::string name = std::string(shape.name) + "-" + std::string(size.name) + ".txb";
    auto& path = written_[name];
    if (path.empty()) {
      const std::string text = shape.make(size.bytes);
      if (text.size() != size.bytes) throw std::logic_error(name + " is not of its size");
      path = folder_.File(name);
      if (const auto failure = core::WriteEncodedBriefing(path, text)) throw std::runtime_error(failure->description);
    }
    return path;
  }

  void Open(const std::string& path) {
    files_.path = path;
    window_.editor().Open();
  }
  bool Save(const std::string& path) {
    files_.path = path;
    return window_.editor().Save();
  }

  // The text of the message box that opened since the last call, or empty.
  std::string TakeUnexpected() { return std::exchange(unexpected_, {}); }

  editor::Frm_Brief& Window() { return window_; }
  // The checker's findings added to the window, or taken away again.
  editor::MainWindowFindings* SetFindings(bool on) {
    if (!on) {
      findings_.reset();
    } else if (!findings_) {
      findings_ = std::make_unique<editor::MainWindowFindings>(window_);
    }
    return findings_.get();
  }

  // The preview added to the window (none: as the program is without it),
  // drawing from a game folder of its own; shown or not.
  enum class Preview { None, Closed, Open };
  void SetPreview(Preview preview) {
    if (preview == Preview::None) {
      preview_.reset();
      return;
    }
    if (!preview_) {
      if (gameFolder_.empty()) {
        gameFolder_ = folder_.File("game");
        std::filesystem::create_directory(gameFolder_);
        testing::WriteSyntheticGame(gameFolder_);
      }
      preview_ = std::make_unique<editor::MainWindowPreview>(window_, settings_, gameFolder_);
    }
    if (preview == Preview::Open) {
      preview_->Open();
    } else {
      preview_->Window().hide();
    }
    QApplication::processEvents();
  }

 private:
  void CloseUnexpectedWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    const auto* box = qobject_cast<QMessageBox*>(modal);
    unexpected_ = box != nullptr ? box->text().toStdString() : modal->objectName().toStdString();
    if (unexpected_.empty()) unexpected_ = "a modal window";
    modal->close();
    if (modal->isVisible()) modal->hide();
  }

  Folder folder_;
  services::SharedState shared_;
  services::QtDialogs dialogs_;
  AnsweringFileDialogs files_;
  editor::Frm_Brief window_;
  std::unique_ptr<editor::MainWindowFindings> findings_;
  services::MemorySettings settings_;
  std::string gameFolder_;
  std::unique_ptr<editor::MainWindowPreview> preview_;
  QTimer watch_;
  std::string unexpected_;
  std::map<std::string, std::string> written_;
};

Session* session = nullptr;

// ---- Timing -----------------------------------------------------------------

// The times of single actions within one repetition.
class ActionTimes {
 public:
  explicit ActionTimes(benchmark::State& state) : state_(state) {}

  // Runs and times `action` and the handling of the events it posted;
  // false (the benchmark has failed) when a message box opened meanwhile.
  bool Time(const std::function<void()>& action) {
    const auto start = Clock::now();
    action();
    QApplication::processEvents();
    const std::chrono::duration<double> took = Clock::now() - start;
    seconds_ += took.count();
    milliseconds_.push_back(took.count() * 1e3);
    return Expected();
  }

  // False, and the benchmark fails, when a message box opened since the
  // last check.
  bool Expected() {
    const std::string unexpected = session->TakeUnexpected();
    if (unexpected.empty()) return true;
    state_.SkipWithError(("unexpected message: " + unexpected).c_str());
    return false;
  }

  // The time of the iteration: the sum of its actions.
  void EndIteration() {
    state_.SetIterationTime(seconds_);
    seconds_ = 0;
  }

  void Report() {
    if (milliseconds_.empty()) return;
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    state_.counters["worst_ms"] = sorted.back();
    state_.counters["median_ms"] = median;
    state_.counters["actions"] = static_cast<double>(n) / static_cast<double>(state_.iterations());
  }

 private:
  benchmark::State& state_;
  double seconds_ = 0;
  std::vector<double> milliseconds_;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opens the briefing, untimed, as the start of every benchmark.
bool Prepare(ActionTimes& times, const Shape& shape, const Size& size) {
  session->Open(session->BriefingPath(shape, size));
  QApplication::processEvents();
  return times.Expected();
}

// Selects `entry` of the list as the user does.
void Pick(QComboBox& list, int entry) { list.setCurrentIndex(entry); }

// Every entry of `list` once, each a change: from the one after the selected
// entry round to the selected one itself.
bool SelectEveryEntry(ActionTimes& times, QComboBox& list) {
  const int count = list.count();
  const int from = std::max(list.currentIndex(), 0);
  for (int step = 1; step <= count && count > 1; ++step) {
    const int entry = (from + step) % count;
    if (!times.Time([&] { Pick(list, entry); })) return false;
  }
  return true;
}

void OpenBriefing(benchmark::State& state, const Shape& shape, const Size& size) {
  ActionTimes times(state);
  if (!Prepare(times, shape, size)) return;
  const std::string& path = session->BriefingPath(shape, size);
  for (auto _ : state) {
    // The window holds the same briefing already: its lists are emptied
    // first, as they are when the user opens one briefing after another.
    if (!times.Time([&] { session->Open(path); })) return;
    times.EndIteration();
  }
  times.Report();
}

void SelectScenes(benchmark::State& state, const Shape& shape, const Size& size) {
  ActionTimes times(state);
  if (!Prepare(times, shape, size)) return;
  QComboBox& scenes = session->List("Cmb_Scene");
  for (auto _ : state) {
    if (!SelectEveryEntry(times, scenes)) return;
    times.EndIteration();
  }
  times.Report();
}

void SelectPages(benchmark::State& state, const Shape& shape, const Size& size) {
  ActionTimes times(state);
  if (!Prepare(times, shape, size)) return;
  QComboBox& scenes = session->List("Cmb_Scene");
  QComboBox& pages = session->List("Cmb_Page");
  for (auto _ : state) {
    // The pages of every scene; moving to the next scene is not timed.
    for (int scene = 0; scene < scenes.count(); ++scene) {
      Pick(scenes, scene);
      QApplication::processEvents();
      if (!times.Expected() || !SelectEveryEntry(times, pages)) return;
    }
    times.EndIteration();
  }
  times.Report();
}

void SaveBriefing(benchmark::State& state, const Shape& shape, const Size& size) {
  ActionTimes times(state);
  if (!Prepare(times, shape, size)) return;
  const std::string target = session->Files().File("saved.txb");
  QComboBox& scenes = session->List("Cmb_Scene");
  for (auto _ : state) {
    // Each Save starts from the first scene, so that each makes the last
    // scene current as Save does, and writes a new file: no overwrite
    // question.
    Pick(scenes, 0);
    QApplication::processEvents();
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
    bool saved = false;
    if (!times.Time([&] { saved = session->Save(target); })) return;
    if (!saved) {
      state.SkipWithError("the briefing was not saved");
      return;
    }
    times.EndIteration();
  }
  // Nothing was typed, so what was saved is what was opened, byte for byte.
  if (FileBytes(target) != FileBytes(session->BriefingPath(shape, size))) {
    state.SkipWithError("the saved file differs from the opened one");
    return;
  }
  times.Report();
}

// The typical mission at full size, as opened for typing, its first page's
// caret at the top.
const Shape& Typical() { return Shapes[3]; }

// Keys typed at the top of the typical mission's first page, with the
// findings or without.
void TypeWithFindings(benchmark::State& state, bool checked) {
  constexpr int KeysPerIteration = 20;
  ActionTimes times(state);
  if (!Prepare(times, Typical(), Sizes[0])) return;
  editor::MainWindowFindings* findings = session->SetFindings(checked);
  auto& box = *session->Window().Get<services::PageEdit>("Txt_Edit");
  box.setFocus();
  box.moveCursor(QTextCursor::Start);
  // The page as the user finds it after a pause: checked, its lines marked.
  if (findings != nullptr) findings->Found().Check();
  QApplication::processEvents();
  for (auto _ : state) {
    for (int key = 0; key < KeysPerIteration; ++key) {
      const QString text(QChar(u'a' + key % 26));
      const auto code = static_cast<Qt::Key>(Qt::Key_A + key % 26);
      if (!times.Time([&] {
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
            QApplication::sendEvent(&box, &press);
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
            QApplication::sendEvent(&box, &release);
          })) {
        return;
      }
    }
    times.EndIteration();
  }
  // What was typed is given up: the next Open asks nothing.
  session->Window().editor().file.Saved(true);
  session->SetFindings(false);
  times.Report();
}

// The check after a pause: the whole typical mission checked and the
// current page marked.
void Check(benchmark::State& state) {
  ActionTimes times(state);
  if (!Prepare(times, Typical(), Sizes[0])) return;
  editor::MainWindowFindings* findings = session->SetFindings(true);
  for (auto _ : state) {
    if (!times.Time([&] { findings->Found().Check(); })) return;
    times.EndIteration();
  }
  session->SetFindings(false);
  times.Report();
}

// When the main window last finished a repaint: its repaint requests are
// handled here, and the time noted once they are.
class RepaintClock : public QObject {
 public:
  explicit RepaintClock(QWidget& window) : window_(window) { window.installEventFilter(this); }
  ~RepaintClock() override { window_.removeEventFilter(this); }
  Clock::time_point Last() const { return last_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest || handling_) return false;
    handling_ = true;
    QCoreApplication::sendEvent(watched, event);
    handling_ = false;
    last_ = Clock::now();
    return true;
  }

 private:
  QWidget& window_;
  bool handling_ = false;
  Clock::time_point last_{};
};

// Keys typed into `box` one by one, each timed until it was handled, its
// echo (until `repaints` saw the box repainted) noted in `echoes`; false
// when the timing ended the run.
bool TypeKeys(QWidget& box, const RepaintClock& repaints, ActionTimes& times, std::vector<double>& echoes) {
  constexpr int KeysPerIteration = 20;
  for (int key = 0; key < KeysPerIteration; ++key) {
    Clock::time_point start;
    // The repaints that the preview's redrawing asks for are posted while
    // the events are handled, and handled by Time's own pass after this one.
    if (!times.Time([&] {
          start = Clock::now();
          QTest::keyClick(&box, static_cast<char>('a' + key % 26));
          QApplication::processEvents();
        })) {
      return false;
    }
    const std::chrono::duration<double, std::milli> echo = repaints.Last() - start;
    // Whatever is left (the preview's own repaint, at worst) is done before
    // the next key, as between a user's keystrokes.
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    echoes.push_back(echo.count());
  }
  return true;
}

// Keys typed at the top of the one-page briefing, each timed until the page
// box showed it (echo_median_ms) and until all it caused was handled
// (median_ms, worst_ms). Every iteration types into the page as opened.
void Type(benchmark::State& state, Session::Preview preview) {
  ActionTimes times(state);
  const std::string& path = session->BriefingPath(TypingShape, Sizes[0]);
  auto& box = *session->Window().Get<services::PageEdit>("Txt_Edit");
  session->SetPreview(preview);
  RepaintClock repaints(session->Window());
  std::vector<double> echoes;
  for (auto _ : state) {
    // What the last iteration typed is given up, untimed: Open asks nothing.
    session->Window().editor().file.Saved(true);
    session->Open(path);
    box.setFocus();
    box.moveCursor(QTextCursor::Start);
    QApplication::processEvents();
    if (!times.Expected()) return;
    if (!TypeKeys(box, repaints, times, echoes)) return;
    times.EndIteration();
  }
  session->Window().editor().file.Saved(true);
  session->SetPreview(Session::Preview::None);
  times.Report();
  std::sort(echoes.begin(), echoes.end());
  if (!echoes.empty()) state.counters["echo_median_ms"] = echoes[echoes.size() / 2];
}

// The same keys typed into a page box of the same size holding the same
// page, on its own: no editor behind it. Echo over this one's is what the
// editor adds to a keystroke (both stores, the undo history, the lists).
void TypePlain(benchmark::State& state) {
  ActionTimes times(state);
  const std::string page = [] {
    std::string text = OnePage(FullSize);
    // The page box shows the scene's page: the text after its "$S" line,
    // without the end marker.
    text = text.substr(text.find(LineBreak) + LineBreak.size());
    text.resize(text.size() - EndMarker.size());
    return text;
  }();
  services::PageEdit box;
  const QWidget& shown = session->Window().PageBox();
  box.setFont(shown.font());
  box.resize(shown.size());
  box.show();
  RepaintClock repaints(box);
  std::vector<double> echoes;
  for (auto _ : state) {
    box.SetBytes(page);
    box.setFocus();
    box.moveCursor(QTextCursor::Start);
    QApplication::processEvents();
    if (!TypeKeys(box, repaints, times, echoes)) return;
    times.EndIteration();
  }
  times.Report();
  std::sort(echoes.begin(), echoes.end());
  if (!echoes.empty()) state.counters["echo_median_ms"] = echoes[echoes.size() / 2];
}

// The largest change there is, undone: Delete Scene of the one scene that
// fills the briefing, then Ctrl+Z, which puts all of it back and shows its
// page (timed: Undo, as the key runs it, until the window has repainted);
// then Redo, timed on its own. The deletion runs the command's own steps
// after its two questions, which need a user.
void UndoDeleteScene(benchmark::State& state, const Size& size, bool redo) {
  ActionTimes times(state);
  if (!Prepare(times, TypingShape, size)) return;
  editor::Editor& editor = session->Window().editor();
  for (auto _ : state) {
    editor.Edit("Error", [&] {
      editor.document.RemoveCurrentScene();
      editor.navigation.FillSceneList();
      editor.SelectFirstScene();
    });
    QApplication::processEvents();
    if (editor.document.BriefingText().size() > 2) {
      state.SkipWithError("the scene was not deleted");
      return;
    }
    if (redo) {
      editor.Undo();
      QApplication::processEvents();
    }
    if (!times.Time([&] {
          if (redo) {
            editor.Redo();
          } else {
            editor.Undo();
          }
        })) {
      return;
    }
    if (redo == (editor.document.BriefingText().size() > 2)) {
      state.SkipWithError("the undo or redo did not happen");
      return;
    }
    if (redo) editor.Undo();
    QApplication::processEvents();
    times.EndIteration();
  }
  editor.file.Saved(true);
  times.Report();
}

// What 1,000 steps of the undo history take on the largest briefing, in
// bytes (the history's own count: the changes' characters as allocated and
// its bookkeeping): 1,000 keystrokes, each at a place of its own so that
// none joins another; then 200 pastes over the whole 65,000-byte page, each
// holding the page it replaced, of which the history's bound keeps the last.
void UndoMemory(benchmark::State& state) {
  ActionTimes times(state);
  editor::Editor& editor = session->Window().editor();
  std::size_t typed = 0;
  std::size_t pasted = 0;
  std::size_t pastedSteps = 0;
  for (auto _ : state) {
    if (!Prepare(times, TypingShape, Sizes[0])) return;
    services::TextBox& box = editor.Controls().Txt_Edit;
    auto& widget = session->Window().PageBox();
    for (int step = 0; step < 1000; ++step) {
      box.SetSelection((step * 61) % 60000, 0);
      QTest::keyClick(&widget, 'x');
    }
    typed = editor.document.History().Bytes();
    if (editor.document.History().Steps() != 1000) {
      state.SkipWithError("the keystrokes did not make 1,000 steps");
      return;
    }
    for (int step = 0; step < 200; ++step) {
      box.SetSelection(0, static_cast<int>(box.Text().size()));
      // Every character moved: the history keeps both pages whole.
      std::string other = box.Text();
      std::rotate(other.begin(), other.begin() + 1, other.end());
      widget.ReplaceSelectionBytes(other);
      editor.Typed();
    }
    pasted = editor.document.History().Bytes();
    pastedSteps = editor.document.History().Steps();
    editor.file.Saved(true);
    times.Time([] {});
    times.EndIteration();
  }
  state.counters["typed_bytes"] = static_cast<double>(typed);
  state.counters["pasted_bytes"] = static_cast<double>(pasted);
  state.counters["pasted_steps_kept"] = static_cast<double>(pastedSteps);
  state.counters["budget_bytes"] = static_cast<double>(core::EditHistory::DefaultBudget);
}

// What the tool's resave does between Open and Save, on the document: every
// scene list entry selected and every page of each shown, each selection
// storing the page and the scene first; and the checker on the whole text.
void SelectEverySceneOfTheDocument(benchmark::State& state, const Size& size) {
  const std::string text = SceneListFile(size.bytes);
  for (auto _ : state) {
    const auto start = Clock::now();
    core::Document document;
    document.Take(text.substr(0, text.size() - EndMarker.size()));
    const std::vector<std::string> labels = core::SceneLabels(document.BriefingText());
    for (const std::string& label : labels) {
      document.StorePage(document.PageBoxText());
      document.StoreScene();
      document.LoadSceneOf(label);
      for (int page = 2; page <= document.CountPages(); ++page) {
        document.StorePage(document.PageBoxText());
        document.ShowPage(page);
      }
    }
    benchmark::DoNotOptimize(document.CurrentSceneEntry());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

void CheckEveryScene(benchmark::State& state, const Size& size) {
  const std::string text = SceneListFile(size.bytes);
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(core::CheckBriefing(text, 1).size());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

void RegisterAll() {
  using Benchmark = void (*)(benchmark::State&, const Shape&, const Size&);
  struct Action {
    std::string_view name;
    Benchmark run;
    bool Shape::*applies;  // null: every briefing
  };
  const Action actions[] = {
      {"open", OpenBriefing, nullptr},
      {"scene", SelectScenes, &Shape::scenes},
      {"page", SelectPages, &Shape::pages},
      {"save", SaveBriefing, nullptr},
  };
  for (const Action& action : actions) {
    for (const Shape& shape : Shapes) {
      if (action.applies != nullptr && !(shape.*action.applies)) continue;
      for (const Size& size : Sizes) {
        const std::string name =
            std::string(action.name) + "/" + std::string(shape.name) + "/" + std::string(size.name);
        benchmark::RegisterBenchmark(name.c_str(), [run = action.run, &shape, &size](benchmark::State& state) {
          run(state, shape, size);
        })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("max", [](const std::vector<double>& values) {
              return *std::max_element(values.begin(), values.end());
            });
      }
    }
  }
  const auto timed = [](benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->ComputeStatistics(
        "max", [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); });
  };
  timed(benchmark::RegisterBenchmark("typing/unchecked", [](benchmark::State& state) { TypeWithFindings(state, false); }));
  timed(benchmark::RegisterBenchmark("typing/checked", [](benchmark::State& state) { TypeWithFindings(state, true); }));
  timed(benchmark::RegisterBenchmark("check/typical/full", Check));
  timed(benchmark::RegisterBenchmark("type/plain", TypePlain));
  for (const Size& size : Sizes) {
    timed(benchmark::RegisterBenchmark(("undo/deletescene/" + std::string(size.name)).c_str(),
                                       [&size](benchmark::State& state) { UndoDeleteScene(state, size, false); }));
    timed(benchmark::RegisterBenchmark(("redo/deletescene/" + std::string(size.name)).c_str(),
                                       [&size](benchmark::State& state) { UndoDeleteScene(state, size, true); }));
    timed(benchmark::RegisterBenchmark(("resave/scenes/" + std::string(size.name)).c_str(),
                                       [&size](benchmark::State& state) { SelectEverySceneOfTheDocument(state, size); }));
    timed(benchmark::RegisterBenchmark(("checkall/scenes/" + std::string(size.name)).c_str(),
                                       [&size](benchmark::State& state) { CheckEveryScene(state, size); }));
  }
  timed(benchmark::RegisterBenchmark("undo/memory", UndoMemory)->Iterations(1));
  struct Typing {
    std::string_view name;
    Session::Preview preview;
  };
  for (const Typing typing : {Typing{"type/without", Session::Preview::None}, Typing{"type/closed", Session::Preview::Closed},
                              Typing{"type/open", Session::Preview::Open}}) {
    benchmark::RegisterBenchmark(std::string(typing.name).c_str(),
                                 [preview = typing.preview](benchmark::State& state) { Type(state, preview); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("max", [](const std::vector<double>& values) {
          return *std::max_element(values.begin(), values.end());
        });
  }
}

}  // namespace
}  // namespace quillon::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  quillon::forms::ApplyProgramLook(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    quillon::bench::Session session;
    quillon::bench::session = &session;
    quillon::bench::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    quillon::bench::session = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
