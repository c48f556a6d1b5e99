// The Descent 2 background pair between the page text and BackgroundCode:
// taken out for the background picture dialog to edit, and put back (or a
// new pair put in) where it stood.
#include <optional>
#include <string>

#include "core/codes.h"
#include "core/text.h"
#include "editor/commands.h"

namespace quillon::editor::commands {
namespace {

// True when `line` holds the code of `letter` ("$D" and "$d" for 'd').
bool IsCodeLine(std::string_view line, char letter) {
  const core::CodeLine code = core::RecognizeCode(line);
  return code.kind == core::CodeLine::Kind::Known && code.code->letter == letter;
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

// A pair is a "$D" line and the "$Z" line directly below it. With the caret on
// either line both are taken out, and the pair goes back where its "$D" line
// stood; a "$D" or "$Z" line without its partner is taken alone. No other line
// is touched, whatever else the page holds.
void CutBackgroundLines(Session& session) {
  services::TextBox& box = session.Controls().Txt_Edit;
  services::BackgroundPair& pair = session.shared.BackgroundCode;
  const std::string page = box.Text();
  const Line caretLine = LineAt(page, static_cast<std::size_t>(box.LineStartOfCaret()));

  std::optional<Line> margin;
  std::optional<Line> picture;
  if (IsCodeLine(caretLine.text, 'd')) {
    margin = caretLine;
    if (caretLine.breakLength > 0) {
      const Line below = LineAt(page, caretLine.End());
      if (IsCodeLine(below.text, 'z')) picture = below;
    }
  } else if (IsCodeLine(caretLine.text, 'z')) {
    picture = caretLine;
    const auto above = LineBefore(page, caretLine.start);
    if (above && IsCodeLine(above->text, 'd')) margin = above;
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

void PasteBackgroundLines(Session& session) {
  services::TextBox& box = session.Controls().Txt_Edit;
  services::BackgroundPair& pair = session.shared.BackgroundCode;
  box.SetSelection(pair.Position, 0);
  box.ReplaceSelection(pair.MarginLine + pair.PictureLine);
  pair.Clear();
}

}  // namespace quillon::editor::commands
