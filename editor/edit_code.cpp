// Edit Code: the code on the caret's line, changed or removed through the
// dialog, prompt or question that its row of the code table names.
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/codes.h"
#include "core/text.h"
#include "dialogs/code_dialogs.h"
#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor::commands {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;

constexpr dialogs::Prompt TabLengthPrompt{words::EditTabLengthPrompt, words::TabCodeTitle, "45"};

struct Question {
  std::string_view text;
  std::string_view title;  // empty: the application title
};

// The codes without a parameter, which Edit Code can only delete.
constexpr std::array<std::pair<char, Question>, 2> DeleteQuestions{{
    {'f', {words::FlashingCursorQuestion, words::FlashingCursorTitle}},
    {'a', {words::UnknownAttributesQuestion, ""}},
}};
constexpr Question PageBreakQuestion{words::PageBreakQuestion, words::PageBreakTitle};
constexpr Question SceneMarkerRefusal{words::SceneMarkerRefusal, words::EditErrorTitle};

std::string_view WithoutLineBreak(std::string_view text) {
  if (text.ends_with(core::CRLF)) text.remove_suffix(core::CRLF.size());
  return text;
}

// The caret's line of the page text, without its line break.
struct CaretLine {
  int start = 0;
  int length = 0;
  std::string text;
};

class CodeEdit {
 public:
  CodeEdit(Session& session, CaretLine line) : session_(session), line_(std::move(line)) {}

  // Acts by the code's row of the code table.
  void Run(const core::CodeLine& code) {
    if (code.kind == core::CodeLine::Kind::Unrecognised) {
      RewriteLine();
      return;
    }
    WarnOfTheOtherGame(*code.code);
    switch (code.code->dialog) {
      case core::CodeDialog::Color:
      case core::CodeDialog::Robot:
      case core::CodeDialog::Bitmap:
        ReplaceByDialog(dialogs::WindowOf(code.code->dialog));
        break;
      case core::CodeDialog::TabLength:
        ReplaceByPrompt(TabLengthPrompt, " ");
        break;
      case core::CodeDialog::TextureName:
        ReplaceByPrompt(dialogs::TexturePrompt, "");
        break;
      case core::CodeDialog::NoParameter:
        DeleteIfYes(DeleteQuestionOf(code.code->letter));
        break;
      case core::CodeDialog::PageBreak:
        RemovePageBreak();
        break;
      case core::CodeDialog::SceneMarker:
        session_.Services().messages.Show(SceneMarkerRefusal.text, SceneMarkerRefusal.title);
        break;
      case core::CodeDialog::Background:
        EditBackgroundPair();
        break;
    }
  }

 private:
  static Question DeleteQuestionOf(char letter) {
    for (const auto& [code, question] : DeleteQuestions) {
      if (code == letter) return question;
    }
    throw std::logic_error("no delete question for this code");
  }

  void WarnOfTheOtherGame(const core::Code& code) {
    const std::int16_t mode = session_.shared.EditMode;
    if (core::IsOtherGameCode(code, mode)) {
      session_.Services().messages.Show(mode == 2 ? words::Descent1CodeWarning : words::Descent2CodeWarning,
                                    words::WarningTitle);
    }
  }

  // The line's text becomes `text`; its line break stays.
  void ReplaceLine(std::string_view text) {
    session_.Controls().Txt_Edit.SetSelection(line_.start, line_.length);
    session_.Controls().Txt_Edit.ReplaceSelection(text);
  }

  // The dialog answers in CodeResult: a new code line, empty for Delete, or
  // the old line for Cancel.
  void ReplaceByDialog(services::Window window) {
    session_.Services().dialogs.ShowModal(window);
    ReplaceLine(WithoutLineBreak(session_.shared.CodeResult));
  }

  // The line's first two characters stay; `between` and the answer as typed
  // follow them. The old value is not offered.
  void ReplaceByPrompt(const dialogs::Prompt& prompt, std::string_view between) {
    const std::string answer = dialogs::Ask(session_.Services().dialogs, prompt);
    if (!answer.empty()) ReplaceLine(line_.text.substr(0, 2) + std::string(between) + answer);
  }

  // An unrecognised code: the whole line offered for rewriting.
  void RewriteLine() {
    const dialogs::Prompt prompt{words::UnknownCodePrompt, words::UnknownCodeTitle, line_.text};
    const std::string answer = dialogs::Ask(session_.Services().dialogs, prompt);
    if (!answer.empty()) ReplaceLine(answer);
  }

  bool DeleteIfYes(const Question& question) {
    if (session_.Services().messages.Show(question.text, question.title, Buttons::YesNo, Icon::Question) !=
        Answer::Yes) {
      return false;
    }
    ReplaceLine("");
    return true;
  }

  // The page after the break joins the current one: the page list loses its
  // last entry, and the page before the selected one is shown.
  void RemovePageBreak() {
    if (!DeleteIfYes(PageBreakQuestion)) return;
    services::ListControl& pages = session_.Controls().Cmb_Page;
    const int selected = pages.Selected();
    // Page 1 holds no break of the scene's own: a "$P" line in it was pasted
    // and not yet stored, and taking it out takes no page away.
    if (selected > 0) {
      pages.Remove(pages.Count() - 1);
      pages.Select(selected - 1);
    }
  }

  // A dialog that fails must neither lose the pair taken out for it nor leave
  // it in the record, where the next Insert Code that inserts nothing would
  // paste it at the caret: the pair goes back.
  void EditBackgroundPair() {
    CutBackgroundLines(session_);
    const services::BackgroundPair cut = session_.shared.BackgroundCode;
    try {
      session_.Services().dialogs.ShowModal(services::Window::Frm_BPCXEDit);
    } catch (...) {
      session_.shared.BackgroundCode = cut;
      PasteBackgroundLines(session_);
      throw;
    }
    PasteBackgroundLines(session_);
  }

  Session& session_;
  const CaretLine line_;
};

CaretLine LineOfCaret(const services::TextBox& box) {
  CaretLine line;
  line.start = box.LineStartOfCaret();
  line.length = box.LineLength(line.start);
  line.text = box.Text().substr(static_cast<std::size_t>(line.start), static_cast<std::size_t>(line.length));
  return line;
}

}  // namespace

void EditCode(Session& session) {
  session.Edit(words::EditErrorTitle, [&] {
    services::TextBox& box = session.Controls().Txt_Edit;
    session.shared.CodeResult.clear();
    CaretLine line = LineOfCaret(box);
    session.shared.CodeResult = line.text;
    const core::CodeLine code = core::RecognizeCode(line.text);
    if (code.kind != core::CodeLine::Kind::PlainText) {
      box.SetSelection(line.start, line.length);
      CodeEdit(session, std::move(line)).Run(code);
    }
    box.SetSelection(box.SelStart(), 0);
    session.file.Changed();
  });
}

}  // namespace quillon::editor::commands
