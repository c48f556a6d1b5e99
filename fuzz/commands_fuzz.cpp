// The commands fuzzer: the input read as a briefing to start from and a
// sequence of user steps on a headless editor (selecting scenes and pages,
// typing, pasting, moving the caret, the scene and page commands, Edit Code,
// Insert Code, Save), every dialog, prompt and question answered from the
// input as a user could answer it.
//
// After every step the model's invariants hold, and the step changed nothing
// outside what it works on: a selection or a caret move changes no text, an
// edit of the page box or a code changes only the current page, a page
// command only the current scene, a scene command inserts one piece or takes
// away exactly the current scene, Save at most ends the last line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/codec.h"
#include "core/codes.h"
#include "core/model.h"
#include "core/text.h"
#include "dialogs/bpage_answers.h"
#include "dialogs/bscene_answers.h"
#include "dialogs/chooser.h"
#include "dialogs/newpage_answers.h"
#include "dialogs/names.h"
#include "fuzz/editor_checks.h"
#include "fuzz/fault.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "tests/headless_editor.h"

namespace quillon::fuzz {
namespace {

using services::Answer;
using services::Window;

constexpr int MaxSteps = 200;

// What a step may change of the stored briefing.
enum class Reach { Nothing, Page, PageCommand, OneSceneInOrOut, LineBreakAtEnd };

// Keys give no lone CR or LF: Enter is CR LF.
std::string Keys(std::string text) {
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      keys += "\r\n";
      ++i;
    } else if (text[i] != '\r' && text[i] != '\n') {
      keys += text[i];
    }
  }
  return keys;
}

// The box puts no caret between the CR and the LF of a line break.
int OffBreak(const std::string& text, int position) {
  const auto at = static_cast<std::size_t>(position);
  return at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n' ? position - 1 : position;
}

class Session {
 public:
  Session(FuzzInput& in, const FuzzFolder& folder) : in_(in), folder_(folder) {
    h_.messages.SetAnswerer([this](const services::ShownMessage& message) {
      static constexpr std::array<Answer, 3> Answers{Answer::Yes, Answer::No, Answer::Cancel};
      const Answer answer = in_.Pick(Answers);
      Note(std::string(" [") + (answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "Cancel") + " to '" +
           Escaped(message.text, 30) + "']");
      return answer;
    });
  }

  void Start() {
    Refill();
    switch (in_.Below(4)) {
      case 0:
      case 1: {
        const std::size_t length = in_.Word() % 4096;
        const std::string_view text = in_.Take(length);
        const bool encoded = in_.Flag();
        const std::string path = folder_.Write(encoded ? "start.txb" : "start.txt", text);
        h_.files.ScriptPath(path);
        Note(std::string("open ") + (encoded ? "encoded" : "plain") + " '" + Escaped(text, 300) + "'");
        h_.editor.Open();
        if (!h_.editor.file.CurrentFileName().empty()) break;
        Note("; refused");
        [[fallthrough]];
      }
      default: {
        const std::int16_t mode = in_.Flag() ? 2 : 1;
        h_.dialogs.Script(Window::frm_mode, [this, mode] {
          h_.shared.EditMode = mode;
          h_.shared.CodeResult.clear();
        });
        Note(" new D" + std::to_string(mode));
        h_.editor.New();
      }
    }
    Note("\n");
    CheckNoFailureShown(h_, 0, history_);
    CheckEditor(h_, history_);
    started_ = h_.document.BriefingText();
  }

  void Run() {
    for (int step = 0; step < MaxSteps && !in_.Empty(); ++step) Step();
    UndoEverything();
    // To read what an input does: QUILLON_FUZZ_LOG=1 fuzz_commands FILE
    if (std::getenv("QUILLON_FUZZ_LOG") != nullptr) std::fprintf(stderr, "%s", history_.c_str());
  }

 private:
  void Note(std::string_view text) { history_ += text; }
  [[noreturn]] void Failed(const std::string& what) const {
    Fault(what, history_ + "---- state:\n" + Describe(h_), false);
  }

  // Keeps two answers waiting for every dialog and for the prompt, so that no
  // command runs out of answers whatever it opens; each answer is read from
  // the input when the dialog shows.
  void Refill() {
    static constexpr std::array<Window, 7> Answered{Window::Frm_Scene, Window::frm_Page,     Window::FRm_BInsert,
                                                    Window::FRm_Color, Window::Frm_Robots,   Window::Frm_BBM,
                                                    Window::Frm_BPCXEDit};
    const auto& shown = h_.dialogs.Shown();
    for (const Window window : Answered) {
      const auto used = static_cast<int>(std::count(shown.begin(), shown.end(), window));
      while (scripted_[window] - used < 2) {
        h_.dialogs.Script(window, [this, window] { AnswerDialog(window); });
        ++scripted_[window];
      }
    }
    while (prompts_ - static_cast<int>(h_.dialogs.Prompts().size()) < 2) {
      h_.dialogs.ScriptPrompt([this](std::string_view defaultText) { return AnswerPrompt(defaultText); });
      ++prompts_;
    }
  }

  std::string AnswerPrompt(std::string_view defaultText) {
    std::string answer;
    switch (in_.Below(6)) {
      case 0: break;  // Cancel
      case 1: answer = defaultText; break;
      case 2: answer = std::to_string(1 + in_.Below(20)); break;
      case 3: answer = std::to_string(1 + in_.Below(20)) + " boss"; break;
      case 4: answer = " " + std::to_string(1 + in_.Byte() * 130); break;
      default: answer = in_.Line(4); break;
    }
    Note(" [prompt '" + Escaped(answer, 40) + "']");
    return answer;
  }

  // OK with a code line, Delete, or Cancel (CodeResult as it was handed in).
  void AnswerCodeDialog(std::string_view name, const std::function<std::string()>& okLine) {
    std::string& result = h_.shared.CodeResult;
    switch (in_.Below(3)) {
      case 0: result = okLine() + "\r\n"; break;
      case 1: result.clear(); break;
      default: break;
    }
    Note(" [" + std::string(name) + " '" + Escaped(result, 40) + "']");
  }

  void AnswerDialog(Window window) {
    services::SharedState& shared = h_.shared;
    switch (window) {
      case Window::Frm_Scene: {
        static constexpr std::array<std::string_view, 4> Results{dialogs::SceneAnswers::New,
                                                                 dialogs::SceneAnswers::Delete, "",
                                                                 dialogs::SceneAnswers::New};
        shared.CodeResult = in_.Pick(Results);
        Note(" [scene '" + shared.CodeResult + "']");
        break;
      }
      case Window::frm_Page: {
        static constexpr std::array<std::string_view, 4> Results{
            dialogs::PageAnswers::Delete, dialogs::NewPageAnswers::Before, dialogs::NewPageAnswers::After, ""};
        shared.CodeResult = in_.Pick(Results);
        pageAnswer_ = shared.CodeResult;
        Note(" [page '" + shared.CodeResult + "']");
        break;
      }
      case Window::FRm_Color:
        AnswerCodeDialog("colour", [&] {
          return "$C" + std::to_string(1 + in_.Below(static_cast<int>(core::ColorCount(shared.EditMode))));
        });
        break;
      case Window::Frm_Robots:
        AnswerCodeDialog("robot", [&] { return "$R" + core::RobotIdentifier(shared.EditMode, in_.Below(24)); });
        break;
      case Window::Frm_BBM:
        // The name is typed: anything but a full stop, which ends it.
        AnswerCodeDialog("bitmap", [&] {
          std::string name = in_.Line(3);
          name = name.substr(0, name.find('.'));
          return "$B" + (name.empty() ? std::string("earth") : name);
        });
        break;
      case Window::Frm_BPCXEDit: AnswerBackground(); break;
      case Window::FRm_BInsert: {
        dialogs::ChooserOpened(shared);
        const dialogs::ChooserButtonInfo* button = &in_.Pick(dialogs::ChooserButtons);
        if (!dialogs::ChooserButtonEnabled(*button, shared.EditMode)) button = &dialogs::ChooserButtons.back();
        Note(" [chooser " + std::string(button->name) + "]");
        dialogs::ChooserButtonClicked(button->button, shared, h_.dialogs, h_.messages);
        break;
      }
      default: Failed("a dialog was shown that no step opens");
    }
  }

  // The background picture dialog: OK with a typed or listed picture and
  // margins, Delete, or Cancel.
  void AnswerBackground() {
    services::SharedState& shared = h_.shared;
    shared.CodeResult.clear();
    switch (in_.Below(3)) {
      case 0: {
        std::string picture = in_.Flag() ? std::string(in_.Pick(dialogs::PictureNames)) : in_.Line(2);
        if (picture.empty()) picture = "stars";
        if (picture.find('.') == std::string::npos) picture += ".pcx";
        const auto margin = [&] { return std::to_string(in_.Below(320)); };
        std::string fields = " 0 3";
        for (int side = 0; side < 4; ++side) fields += " " + margin();
        shared.BackgroundCode.MarginLine = "$D1 " + picture + fields + "\r\n";
        shared.BackgroundCode.PictureLine = "$Z" + picture + "\r\n";
        break;
      }
      case 1:
        shared.BackgroundCode.MarginLine.clear();
        shared.BackgroundCode.PictureLine.clear();
        break;
      default: break;
    }
    Note(" [background '" + Escaped(shared.BackgroundCode.MarginLine + shared.BackgroundCode.PictureLine, 60) +
         "']");
  }

  void MoveCaret() {
    const std::string text = h_.Txt_Edit.Text();
    const int size = static_cast<int>(text.size());
    int start = 0;
    if (in_.Flag()) {
      // The start of a line: where codes stand.
      for (int line = in_.Below(16); line > 0; --line) {
        const auto lineBreak = text.find("\r\n", static_cast<std::size_t>(start));
        if (lineBreak == std::string::npos) break;
        start = static_cast<int>(lineBreak) + 2;
      }
    } else {
      start = OffBreak(text, in_.Word() % (size + 1));
    }
    const int length = in_.Below(size - start + 1);
    const int end = OffBreak(text, in_.Flag() ? start + length : start);
    h_.Txt_Edit.SetSelection(start, end - start);
    Note("caret " + std::to_string(start) + "+" + std::to_string(end - start));
  }

  void Step() {
    Refill();
    const StoredState before = CheckEditor(h_, history_);
    const std::size_t logged = h_.messages.Log().size();
    const bool modified = h_.editor.file.Modified();
    Reach reach = Reach::Nothing;
    bool selected = false;
    int chosenScene = -1;
    const int scenesBefore = h_.Cmb_Scene.Count();
    switch (in_.Below(10)) {
      case 0: {
        if (!h_.Cmb_Scene.Enabled() || h_.Cmb_Scene.Count() == 0) return;
        const int scene = in_.Below(h_.Cmb_Scene.Count());
        // Selecting the entry that is selected runs nothing.
        selected = scene != h_.Cmb_Scene.Selected();
        if (selected) chosenScene = scene;
        Note("select scene entry " + std::to_string(scene));
        h_.Cmb_Scene.Select(scene);
        break;
      }
      case 1: {
        if (!h_.Cmb_Page.Enabled() || h_.Cmb_Page.Count() == 0) return;
        const int page = in_.Below(h_.Cmb_Page.Count());
        selected = page != h_.Cmb_Page.Selected();
        Note("select page entry " + std::to_string(page));
        h_.Cmb_Page.Select(page);
        break;
      }
      case 2: {
        reach = Reach::Page;
        const std::string keys = Keys(in_.Text(6));
        Note("type '" + Escaped(keys, 80) + "'");
        h_.Txt_Edit.Type(keys);
        break;
      }
      case 3: {
        reach = Reach::Page;
        const std::string pasted = in_.Text(8);
        Note("paste '" + Escaped(pasted, 80) + "'");
        h_.Txt_Edit.UserReplaceSelection(pasted);
        break;
      }
      case 4: MoveCaret(); break;
      case 5:
        if (!h_.Btn_Scene.Enabled()) return;
        reach = Reach::OneSceneInOrOut;
        Note("scene command");
        h_.editor.SceneCommand();
        break;
      case 6: {
        if (!h_.Btn_Page.Enabled()) return;
        reach = Reach::PageCommand;
        // Page 1 of a scene whose header line holds the first "$P" is an empty
        // range at that "$P": deleting it takes no marker with it.
        const core::Document& m = h_.document;
        const std::int32_t headerEnd = core::FindExact(m.SceneText(), "\r\n");
        pagesBefore_ = h_.Cmb_Page.Count();
        pageOneOnHeader_ = m.CurrentPage() == 1 && m.PageStart() == m.PageEnd() && (headerEnd == 0 || headerEnd > m.PageEnd());
        currentPageBefore_ = m.CurrentPage();
        Note("page command");
        h_.editor.PageCommand();
        break;
      }
      case 7:
        reach = Reach::Page;
        if (in_.Flag()) {
          if (!h_.Txt_Edit.Enabled()) return;
          Note("double-click");
          h_.editor.EditCode();
        } else {
          if (!h_.Btn_Edit.Enabled()) return;
          Note("edit code");
          h_.editor.EditCodeButton();
        }
        break;
      case 8:
        if (!h_.Btn_Insert.Enabled()) return;
        reach = Reach::Page;
        Note("insert code");
        h_.editor.InsertCode();
        break;
      default:
        if (!h_.Btn_Save.Enabled()) return;
        reach = Reach::LineBreakAtEnd;
        Note("save");
        Save();
        break;
    }
    Note("\n");

    CheckNoFailureShown(h_, logged, history_);
    const StoredState after = CheckEditor(h_, history_);
    // A scene that fails to load leaves the page that was shown. So does a
    // scene selection whose stores take every entry of the list away (it
    // then stops at a "$S" line that a page put there): nothing is left to
    // load, and the page stays where it was stored.
    const auto& log = h_.messages.Log();
    const bool loaded = std::none_of(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end(),
                                     [](const auto& message) { return message.text == "Error loading scene"; }) &&
                        (chosenScene < 0 || h_.Cmb_Scene.Count() > 0);
    if (selected && loaded) CheckShownPage(h_, history_);
    // The list shows the scene that was chosen, unless storing the one before
    // added or took away entries.
    if (chosenScene >= 0 && h_.Cmb_Scene.Count() == scenesBefore && h_.Cmb_Scene.Selected() != chosenScene) {
      Failed("the scene list does not show the entry that was selected");
    }
    if (reach == Reach::Nothing && h_.editor.file.Modified() != modified) Failed("a selection changed Modified");
    const bool exists = std::any_of(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end(),
                                    [](const auto& message) { return message.text == "Scene already exists"; });
    CheckReach(reach, before, after, exists);
  }

  // Every step undone gives back the briefing as it was opened, every step
  // redone the briefing as the steps left it; the model's invariants hold
  // after each.
  void UndoEverything() {
    const std::string done = h_.document.BriefingText();
    Note("undo everything\n");
    while (h_.document.History().CanUndo()) {
      h_.editor.Undo();
      CheckEditor(h_, history_);
    }
    if (h_.document.BriefingText() != started_) {
      Failed("undoing every step does not give back the briefing opened: \"" +
             Escaped(h_.document.BriefingText()) + "\"");
    }
    Note("redo everything\n");
    while (h_.document.History().CanRedo()) {
      h_.editor.Redo();
      CheckEditor(h_, history_);
    }
    if (h_.document.BriefingText() != done) {
      Failed("redoing every step does not give back the briefing: \"" + Escaped(h_.document.BriefingText()) +
             "\"");
    }
  }

  void Save() {
    const std::string path = folder_ / "saved.txb";
    std::filesystem::remove(path);
    h_.files.ScriptPath(path);
    if (!h_.editor.Save()) {
      const auto& log = h_.messages.Log();
      Fault("Save did not write the briefing" + (log.empty() ? std::string() : ": \"" + log.back().text + "\""),
            history_, false);
    }
    if (h_.editor.file.Modified()) Failed("Modified is set after a save");
    // The line break Save puts before the end marker stays in the briefing;
    // with no change yet to undo it goes with none: the briefing starts so.
    if (!h_.document.History().CanUndo()) started_ = h_.document.BriefingText();
    const std::string savedBytes = FuzzFolder::Read(path);
    const std::string file = core::DecodeBriefing(savedBytes);
    // An end marker the user put into a page ends the briefing where it
    // stands; otherwise the one Save appends ends it after the last scene.
    const bool ended = HoldsEndMarker(h_.document.BriefingText()) ? HoldsEndMarker(file) : EndsWithEndMarker(file);
    if (!ended) {
      Failed("the saved file does not end with an end marker: \"" + Escaped(file) + "\"");
    }
    // A briefing whose every scene was deleted is saved, but Open refuses it.
    const std::string& text = h_.document.BriefingText();
    // Save adds the end marker: a briefing near the size limit may come out
    // longer than the editor opens.
    if (SurvivesSaving(text) && !core::SceneLabels(text).empty() && savedBytes.size() <= core::MaxBriefingFileSize) {
      editor::HeadlessEditor again;
      again.files.ScriptPath(path);
      again.editor.Open();
      if (again.document.BriefingText() != text) Failed("the saved file opens as another text");
    }
  }

  // `exists`: the step said "Scene already exists".
  void CheckReach(Reach reach, const StoredState& before, const StoredState& after, bool exists) {
    const std::string& was = before.briefing;
    const std::string& is = after.briefing;
    // The text ahead of [begin, end) of the old text and behind it must be
    // found unchanged at the start and the end of the new one.
    const auto keptAround = [&](std::size_t begin, std::size_t end) {
      const std::size_t tail = was.size() - end;
      return is.size() >= begin + tail && is.compare(0, begin, was, 0, begin) == 0 &&
             is.compare(is.size() - tail, tail, was, end, tail) == 0;
    };
    switch (reach) {
      case Reach::Nothing:
        if (is != was) Failed("a step that edits nothing changed the briefing");
        break;
      case Reach::Page:
        if (!keptAround(before.pageBegin, before.pageEnd)) Failed("an edit changed text outside its page");
        break;
      case Reach::PageCommand:
        if (!keptAround(before.sceneBegin, before.sceneEnd)) {
          Failed("a page command changed text outside its scene");
        }
        if (is != PageCommandResult(before)) Failed("the page command did not do what was asked");
        break;
      case Reach::OneSceneInOrOut: {
        const std::size_t common = static_cast<std::size_t>(
            std::mismatch(was.begin(), was.end(), is.begin(), is.end()).first - was.begin());
        const std::size_t shorter = std::min(was.size(), is.size());
        const std::size_t tail = static_cast<std::size_t>(
            std::mismatch(was.rbegin(), was.rend(), is.rbegin(), is.rend()).first - was.rbegin());
        const bool oneSpliceOnly = std::min(common + tail, shorter) == shorter;
        if (is.size() < was.size()) {
          // A deletion takes the whole current scene, edits and all.
          const bool wholeScene = before.sceneCurrent &&
                                  is == was.substr(0, before.sceneBegin) + was.substr(before.sceneEnd);
          if (!wholeScene) Failed("a scene command took away more or less than the current scene");
        } else if (!oneSpliceOnly || (is.size() == was.size() && is != was)) {
          Failed("a scene command changed the briefing elsewhere than where it added a scene");
        } else if (is.size() > was.size() && exists) {
          // No scene added: the line break put before a new last scene
          // completed a last "$S" line of the level asked for, now shown.
          if (is != was + "\r\n" || !after.sceneCurrent || after.sceneEnd != is.size()) {
            Failed("a scene that already exists changed the briefing, or is not shown");
          }
        } else if (is.size() > was.size()) {
          // The scene added is current, and its line is a scene marker: "$S"
          // and a level from 1, never a "$S" that would end the briefing.
          const std::size_t at = after.sceneBegin;
          if (!after.sceneCurrent || is.compare(at, 2, "$S") != 0 || at + 2 >= is.size() || is[at + 2] < '1' ||
              is[at + 2] > '9') {
            Failed("the scene added does not start with a scene marker");
          }
          // It starts a line, or stands right before the scene marker it was
          // put in front of (which may stand within a line).
          const std::size_t next = at + (is.size() - was.size());
          if (at > 0 && is[at - 1] != '\n' && !core::StartsWithNoCase(std::string_view(is).substr(next), "$S")) {
            Failed("the scene added does not start a line");
          }
          CheckAddedScene(h_, was, after, history_);
        }
        break;
      }
      case Reach::LineBreakAtEnd:
        if (is != was && is != was + "\r\n") Failed("Save changed the text in memory");
        break;
    }
  }

  // What the page command leaves: a "$P" CR LF line before or after the
  // page, or the page taken away; page 1 takes the marker of the page that
  // follows it, with the line break right after the marker; an only page, or
  // a page 1 on the header line, is emptied.
  std::string PageCommandResult(const StoredState& before) const {
    std::string text = before.briefing;
    if (pageAnswer_ == dialogs::NewPageAnswers::Before) return text.insert(before.pageBegin, "$P\r\n");
    if (pageAnswer_ == dialogs::NewPageAnswers::After) return text.insert(before.pageEnd, "$P\r\n");
    if (pageAnswer_ != dialogs::PageAnswers::Delete) return text;
    std::size_t end = before.pageEnd;
    if (currentPageBefore_ == 1 && pagesBefore_ > 1 && !pageOneOnHeader_) {
      end += core::StartsWithNoCase(std::string_view(text).substr(end), "$P\r\n") ? 4 : 2;
      // A page 1 whose stored range took in a pasted "$P" ends at its scene's end.
      end = std::min(end, before.sceneEnd);
    }
    return text.erase(before.pageBegin, end - before.pageBegin);
  }

  FuzzInput& in_;
  const FuzzFolder& folder_;
  std::string started_;
  editor::HeadlessEditor h_;
  std::string history_;
  std::map<Window, int> scripted_;
  int prompts_ = 0;
  // The page command's answer and the page it was given for.
  std::string pageAnswer_;
  int pagesBefore_ = 0;
  int currentPageBefore_ = 0;
  bool pageOneOnHeader_ = false;
};

}  // namespace
}  // namespace quillon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quillon::fuzz::FuzzFolder folder;
  quillon::fuzz::FuzzInput in(data, size);
  quillon::fuzz::Session session(in, folder);
  session.Start();
  session.Run();
  return 0;
}
