// Edit Code: the code on the caret's line, changed or removed through the
// dialog or question that belongs to it.
#include <optional>

#include "core/codes.h"
#include "core/text.h"
#include "editor/editor.h"

namespace quillon::editor {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;

constexpr std::string_view Descent1Warning = "This is a Descent 1 code. May cause Descent 2 to crash.";
constexpr std::string_view Descent2Warning = "This is a Descent 2 code. May cause Descent 1 to crash.";

std::string_view WithoutLineBreak(std::string_view text) {
  if (text.ends_with(core::CRLF)) text.remove_suffix(core::CRLF.size());
  return text;
}

bool IsBackgroundLine(std::string_view line, char letter) {
  return line.size() >= 2 && line[0] == '$' && (line[1] == letter || line[1] == letter - 'a' + 'A');
}

// One line of the page text: [start, start + length), then its line break.
struct Line {
  std::size_t start = 0;
  std::size_t length = 0;
  std::size_t breakLength = 0;  // 2 when a CR LF follows, 0 on the last line
  std::string_view text;
  std::size_t End() const { return start + length + breakLength; }
};

Line LineAt(std::string_view page, std::size_t start) {
  const auto lineBreak = page.find(core::CRLF, start);
  Line line;
  line.start = start;
  line.length = (lineBreak == std::string_view::npos ? page.size() : lineBreak) - start;
  line.breakLength = lineBreak == std::string_view::npos ? 0 : core::CRLF.size();
  line.text = page.substr(start, line.length);
  return line;
}

std::optional<Line> LineBefore(std::string_view page, std::size_t start) {
  if (start < core::CRLF.size()) return std::nullopt;
  const auto previousBreak = page.substr(0, start - core::CRLF.size()).rfind(core::CRLF);
  return LineAt(page, previousBreak == std::string_view::npos ? 0 : previousBreak + core::CRLF.size());
}

}  // namespace

void Editor::EditCodeButton() {
  EditCode();
  controls_.Txt_Edit.SetFocus();
}

void Editor::ReplaceLine(int start, int length, std::string_view text) {
  controls_.Txt_Edit.SetSelection(start, length);
  controls_.Txt_Edit.ReplaceSelection(text);
}

void Editor::EditCode() {
  Guarded("Error!", [&] {
    services::TextBox& box = controls_.Txt_Edit;
    services::MessageBoxes& messages = services_.messages;
    shared_.CodeResult.clear();
    const int start = box.LineStartOfCaret();
    const int length = box.LineLength(start);
    const std::string line = box.Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    shared_.CodeResult = line;

    const core::CodeLine code = core::RecognizeCode(line);
    if (code.kind != core::CodeLine::Kind::PlainText) {
      box.SetSelection(start, length);
      const auto replaceByDialog = [&](services::Window window) {
        services_.dialogs.ShowModal(window);
        ReplaceLine(start, length, WithoutLineBreak(shared_.CodeResult));
      };
      const auto deleteIfYes = [&](std::string_view question, std::string_view title) {
        if (messages.Show(question, title, Buttons::YesNo, Icon::Question) == Answer::Yes) {
          ReplaceLine(start, length, "");
          return true;
        }
        return false;
      };
      const auto replaceByPrompt = [&](std::string_view prompt, std::string_view title,
                                       std::string_view defaultText, std::string_view keep,
                                       std::string_view between) {
        const std::string answer = services_.dialogs.PromptForText(prompt, title, defaultText);
        if (!answer.empty()) ReplaceLine(start, length, std::string(keep) + std::string(between) + answer);
      };
      const std::string_view firstTwo = std::string_view(line).substr(0, 2);
      const char letter = code.kind == core::CodeLine::Kind::Known ? code.code->letter : '\0';
      if (code.kind == core::CodeLine::Kind::Known && core::IsOtherGameCode(*code.code, shared_.EditMode)) {
        messages.Show(shared_.EditMode == 2 ? Descent1Warning : Descent2Warning, "Warning");
      }
      switch (letter) {
        case 'c':
          replaceByDialog(services::Window::FRm_Color);
          break;
        case 'f':
          deleteIfYes("Flashing Cursor has no attributes to edit\rDelete from Briefing?", "Flashing Cursor");
          break;
        case 't':
          replaceByPrompt("Please enter the Tab Length", "Tab Code", "45", firstTwo, " ");
          break;
        case 's':
          messages.Show("You cannot edit this code\rIn fact you shouldn't even be able to see it!", "Error!");
          break;
        case 'p':
          if (deleteIfYes("Remove Page Break?", "Page Break")) {
            services::ListControl& pages = controls_.Cmb_Page;
            const int selected = pages.Selected();
            // Page 1 holds no break of the scene's own: a "$P" line in it was
            // pasted and not yet stored, and taking it out takes no page away.
            if (selected > 0) {
              pages.Remove(pages.Count() - 1);
              pages.Select(selected - 1);
            }
          }
          break;
        case 'r':
          replaceByDialog(services::Window::Frm_Robots);
          break;
        case 'b':
          replaceByDialog(services::Window::Frm_BBM);
          break;
        case 'n':
          replaceByPrompt(
              "Please enter the name of an animated texture. (Note: Door13 is the only one that turns out right)",
              "Animated Texture", "Door13", firstTwo, "");
          break;
        case 'a':
          deleteIfYes("I'm not entirely sure what this code does.\rIt has no attributes to edit\rDelete from Briefing?",
                      "");
          break;
        case 'z':
        case 'd': {
          CutBackgroundLines();
          // A dialog that fails must neither lose the pair taken out for it
          // nor leave it in the record, where the next Insert Code that
          // inserts nothing would paste it at the caret: the pair goes back.
          const services::BackgroundPair cut = shared_.BackgroundCode;
          try {
            services_.dialogs.ShowModal(services::Window::Frm_BPCXEDit);
          } catch (...) {
            shared_.BackgroundCode = cut;
            PasteBackgroundLines();
            throw;
          }
          PasteBackgroundLines();
          break;
        }
        default:
          replaceByPrompt("This is an unkown code. If you know what it does, Please contact me", "Unkown Code",
                          line, "", "");
          break;
      }
    }
    box.SetSelection(box.SelStart(), 0);
    Modified = true;
  });
}

// A pair is a "$D" line and the "$Z" line directly below it. With the caret on
// either line both are taken out, and the pair goes back where its "$D" line
// stood; a "$D" or "$Z" line without its partner is taken alone. No other line
// is touched, whatever else the page holds.
void Editor::CutBackgroundLines() {
  services::TextBox& box = controls_.Txt_Edit;
  services::BackgroundPair& pair = shared_.BackgroundCode;
  const std::string page = box.Text();
  const Line caretLine = LineAt(page, static_cast<std::size_t>(box.LineStartOfCaret()));

  std::optional<Line> margin;
  std::optional<Line> picture;
  if (IsBackgroundLine(caretLine.text, 'd')) {
    margin = caretLine;
    if (caretLine.breakLength > 0) {
      const Line below = LineAt(page, caretLine.End());
      if (IsBackgroundLine(below.text, 'z')) picture = below;
    }
  } else if (IsBackgroundLine(caretLine.text, 'z')) {
    picture = caretLine;
    const auto above = LineBefore(page, caretLine.start);
    if (above && IsBackgroundLine(above->text, 'd')) margin = above;
  }
  if (!margin && !picture) return;

  const Line& first = margin ? *margin : *picture;
  const Line& last = picture ? *picture : *margin;
  if (margin) pair.MarginLine = page.substr(margin->start, margin->End() - margin->start);
  if (picture) pair.PictureLine = page.substr(picture->start, picture->End() - picture->start);
  pair.Position = static_cast<std::int32_t>(first.start);
  box.SetSelection(static_cast<int>(first.start), static_cast<int>(last.End() - first.start));
  box.ReplaceSelection("");
}

void Editor::PasteBackgroundLines() {
  services::TextBox& box = controls_.Txt_Edit;
  services::BackgroundPair& pair = shared_.BackgroundCode;
  box.SetSelection(pair.Position, 0);
  box.ReplaceSelection(pair.MarginLine + pair.PictureLine);
  pair.Clear();
}

}  // namespace quillon::editor
