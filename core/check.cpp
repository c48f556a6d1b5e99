#include "core/check.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>

#include "core/model.h"
#include "core/numbers.h"
#include "core/text.h"

namespace quillon::core {
namespace {

constexpr std::string_view SceneMarker = "$S";
constexpr char LineBreakCharacter = '\x8F';  // encodes to byte 10
constexpr char DeletedCharacter = '\x93';    // encodes to byte 13

// What the games read of a name or a page.
constexpr std::size_t MaxNameLength = 27;           // "$B" and "$N" names
constexpr std::size_t MaxMarginPictureLength = 12;  // the picture name of a "$D" line
constexpr std::size_t MaxPictureBaseLength = 8;     // "$Z": the name before the full stop
constexpr std::size_t MaxPictureLength = 13;        // "$Z": the whole name
constexpr std::size_t MaxShownCharactersOfPage = 2048;

std::int32_t EndPosition(std::string_view text) { return static_cast<std::int32_t>(text.size()) + 1; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A scene as the list shows it: its "$S" line and, when selecting the entry
// loads the scene that this very line starts, the scene's range.
struct SceneEntry {
  std::string label;
  std::int32_t marker = 0;     // position of its "$S"
  std::int32_t headerEnd = 0;  // end of its "$S" line, line break excluded
  bool listed = true;          // false: a last "$S" line without a line break
  std::optional<TextRange> scene;
};

// One line as a page box shows it (or a scene's "$S" line, line 0).
struct Line {
  std::string_view text;  // without its line break
  std::int32_t position = 0;
  const SceneEntry* entry = nullptr;
  int page = 1;
  int number = 0;
  bool endsTextUnbroken = false;  // the text's last line, with no line break after it
};

// The end of the line that starts at `start`: the next CR LF before `limit`,
// or `limit`. Only [start, limit) is searched: a page without a line break
// must not send the search through the rest of the text.
std::int32_t LineEnd(std::string_view text, std::int32_t start, std::int32_t limit) {
  const std::size_t lineBreak = Slice(text, start, limit).find(CRLF);
  return lineBreak == std::string_view::npos ? limit : start + static_cast<std::int32_t>(lineBreak);
}

bool EndsTextUnbroken(std::string_view text, std::int32_t lineEnd) {
  return lineEnd == EndPosition(text) && !text.empty() && text.back() != '\n';
}

// The scene list's entries with the positions of their "$S" lines, walked the
// way the list is filled: each entry's marker is the first "$S" after the
// previous entry's label.
std::vector<SceneEntry> EntriesOf(std::string_view text) {
  std::vector<SceneEntry> entries;
  std::int32_t from = 1;
  for (std::string& label : SceneLabels(text)) {
    SceneEntry entry;
    entry.marker = FindMarker(text, SceneMarker, from);
    from = entry.marker + static_cast<std::int32_t>(SceneMarker.size() + label.size());
    const std::int32_t next = FindMarker(text, SceneMarker, entry.marker + 1);
    entry.headerEnd = LineEnd(text, entry.marker, next > 0 ? next : EndPosition(text));
    const auto scene = SceneOfEntry(text, label);
    if (scene && scene->start == entry.marker) entry.scene = scene;
    entry.label = std::move(label);
    entries.push_back(std::move(entry));
  }
  // The list stops at a "$S" line that ends the text without a line break; it
  // is still a line the games read.
  const std::int32_t last = FindMarker(text, SceneMarker, from);
  if (last > 0 && FindExact(text, "\r", last) == 0) {
    SceneEntry entry;
    entry.marker = last;
    entry.headerEnd = EndPosition(text);
    entry.listed = false;
    entry.label = std::string(Slice(text, last + 2, entry.headerEnd));
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The "$S" line of every entry, then the lines of its pages as the page box
// shows them.
std::vector<Line> LinesOf(std::string_view text, const std::vector<SceneEntry>& entries) {
  std::vector<Line> lines;
  for (const SceneEntry& entry : entries) {
    lines.push_back({Slice(text, entry.marker, entry.headerEnd), entry.marker, &entry, 1, 0,
                     EndsTextUnbroken(text, entry.headerEnd)});
    if (!entry.scene) continue;
    const std::string_view sceneText = Slice(text, entry.scene->start, entry.scene->end);
    int n = 0;
    for (const TextRange& page : PagesOf(sceneText)) {
      ++n;
      const PageView view = ViewOfPage(Slice(sceneText, page.start, page.end), n);
      const std::int32_t shownStart =
          entry.scene->start + page.start - 1 + static_cast<std::int32_t>(view.marker.size());
      const std::int32_t shownEnd = shownStart + static_cast<std::int32_t>(view.shown.size());
      int number = 0;
      for (std::int32_t start = shownStart; start < shownEnd;) {
        const std::int32_t end = LineEnd(text, start, shownEnd);
        lines.push_back({Slice(text, start, end), start, &entry, n, ++number, EndsTextUnbroken(text, end)});
        start = end + static_cast<std::int32_t>(CRLF.size());
      }
    }
  }
  return lines;
}

class Checker {
 public:
  Checker(std::string_view text, std::int16_t editMode) : text_(text), mode_(editMode) {}

  std::vector<Finding> Run() {
    const std::vector<SceneEntry> entries = EntriesOf(text_);
    const std::vector<Line> lines = LinesOf(text_, entries);
    for (std::size_t i = 0; i < lines.size(); ++i) CheckLine(lines, i);
    CheckPages(lines);
    CheckSceneMarkers(lines);
    CheckSceneNumbers(entries, lines);
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
      return a.position != b.position ? a.position < b.position : Order(a.rule) < Order(b.rule);
    });
    return std::move(findings_);
  }

 private:
  static std::size_t Order(CheckRule rule) {
    return static_cast<std::size_t>(&EntryOf(rule) - CheckRules.data());
  }

  bool Applies(CheckRule rule) const {
    switch (EntryOf(rule).briefings) {
      case CodeGame::Both:
        return true;
      case CodeGame::Descent1:
        return mode_ == 1;
      case CodeGame::Descent2:
        return mode_ == 2;
    }
    return false;
  }

  void Report(CheckRule rule, const Line& line) {
    if (Applies(rule)) findings_.push_back({rule, line.entry->label, line.page, line.number, line.position});
  }

  static bool IsPageLine(const Line& line) { return line.number > 0; }

  static bool SamePage(const Line& a, const Line& b) {
    return IsPageLine(a) && IsPageLine(b) && a.entry == b.entry && a.page == b.page;
  }

  static char LetterOf(std::string_view line) {
    const CodeLine code = RecognizeCode(line);
    return code.kind == CodeLine::Kind::Known ? code.code->letter : '\0';
  }

  bool StartsLine(std::int32_t position) const {
    return position == 1 || text_[static_cast<std::size_t>(position) - 2] == '\n';
  }

  // Rules that one line, or a line and its neighbours on the page, decide.
  void CheckLine(const std::vector<Line>& lines, std::size_t i) {
    const Line& line = lines[i];
    const CodeLine code = RecognizeCode(line.text);
    if (code.kind == CodeLine::Kind::Known && IsPageLine(line)) {
      if (IsOtherGameCode(*code.code, mode_)) {
        Report(code.code->game == CodeGame::Descent1 ? CheckRule::Descent1Code : CheckRule::Descent2Code,
               line);
      }
      CheckParameter(code.code->letter, lines, i);
    }
    if (line.text.find(LineBreakCharacter) != std::string_view::npos) {
      Report(CheckRule::LineBreakCharacter, line);
    }
    if (line.text.find(DeletedCharacter) != std::string_view::npos) {
      Report(CheckRule::DeletedCharacter, line);
    }
    // A "$S" line that starts inside a line of text is no code line of the
    // file; the finding of its "$S" covers it.
    if (code.kind != CodeLine::Kind::PlainText && line.endsTextUnbroken && StartsLine(line.position)) {
      Report(CheckRule::CodeLineWithoutLineBreak, line);
    }
  }

  void CheckParameter(char letter, const std::vector<Line>& lines, std::size_t i) {
    const Line& line = lines[i];
    const std::string_view parameter = line.text.substr(2);
    switch (letter) {
      case 'c':
        if (!ColorOptionOfCode(mode_, line.text)) Report(CheckRule::ColorNumber, line);
        break;
      case 'r':
        if (!IsRobotOfTable(line.text)) Report(CheckRule::RobotIdentifier, line);
        break;
      case 't':
        if (!StartsWithNumber(parameter)) Report(CheckRule::TabWithoutNumber, line);
        break;
      case 'b':
        if (parameter.size() > MaxNameLength) Report(CheckRule::BitmapNameLength, line);
        break;
      case 'n':
        if (parameter.size() > MaxNameLength) Report(CheckRule::TextureNameLength, line);
        break;
      case 'd': {
        const bool pictureBelow =
            i + 1 < lines.size() && SamePage(line, lines[i + 1]) && LetterOf(lines[i + 1].text) == 'z';
        if (!pictureBelow) Report(CheckRule::MarginWithoutPicture, line);
        if (MarginPictureName(line.text).size() > MaxMarginPictureLength) {
          Report(CheckRule::MarginPictureNameLength, line);
        }
        break;
      }
      case 'z': {
        const bool marginAbove = i > 0 && SamePage(line, lines[i - 1]) && LetterOf(lines[i - 1].text) == 'd';
        if (!marginAbove) Report(CheckRule::PictureWithoutMargin, line);
        if (!IsPictureFileName(parameter)) Report(CheckRule::PictureName, line);
        break;
      }
      default:
        break;
    }
  }

  // Descent 1 reads the robot's number, as the robot dialog does. Descent 2
  // reads one letter; the dialog takes V for U, but the game's table has no V.
  bool IsRobotOfTable(std::string_view line) const {
    const RobotSelection selection = RobotPositionOfCode(mode_, line);
    if (!selection.position) return false;
    if (mode_ == 1) return true;
    return RobotIdentifier(mode_, *selection.position)[0] == UpperAscii(line[2]);
  }

  // A number as the chooser writes it: blanks, an optional sign, then digits
  // (or a full stop and digits).
  static bool StartsWithNumber(std::string_view parameter) {
    std::size_t i = parameter.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (parameter[i] == '-' || parameter[i] == '+') ++i;
    if (i < parameter.size() && parameter[i] == '.') ++i;
    return i < parameter.size() && IsDigit(parameter[i]);
  }

  // The second field of a "$D" line, as the background picture dialog reads
  // it: after the code, leading blanks skipped, up to the next blank.
  static std::string_view MarginPictureName(std::string_view line) {
    std::string_view rest = line.substr(std::min<std::size_t>(3, line.size()));
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    return rest.substr(0, rest.find(' '));
  }

  // A file name as the game's picture loader takes it: a base name of 1 to 8
  // characters, one full stop, an extension, 13 characters at most.
  static bool IsPictureFileName(std::string_view name) {
    const std::size_t stop = name.find('.');
    return stop != std::string_view::npos && stop >= 1 && stop <= MaxPictureBaseLength &&
           stop + 1 < name.size() && name.find('.', stop + 1) == std::string_view::npos &&
           name.size() <= MaxPictureLength;
  }

  static bool IsShownText(std::string_view line) {
    return RecognizeCode(line).kind == CodeLine::Kind::PlainText &&
           line.find_first_not_of(' ') != std::string_view::npos;
  }

  // Rules over a whole page or a whole scene.
  void CheckPages(const std::vector<Line>& lines) {
    const SceneEntry* scene = nullptr;
    int page = 0;
    std::size_t shown = 0;
    const Line* firstText = nullptr;  // the scene's first shown line before its first "$Z"
    bool pictureSeen = false;
    for (const Line& line : lines) {
      if (!IsPageLine(line)) continue;
      if (line.entry != scene) {
        scene = line.entry;
        firstText = nullptr;
        pictureSeen = false;
        page = 0;
      }
      if (line.page != page) {
        page = line.page;
        shown = 0;
      }
      // Descent 2 shows a scene on the picture of its "$Z" line; a character
      // shown before it makes the game load a picture of its own.
      if (!pictureSeen && LetterOf(line.text) == 'z') {
        pictureSeen = true;
        if (firstText != nullptr) Report(CheckRule::TextBeforePicture, *firstText);
      } else if (!pictureSeen && firstText == nullptr && IsShownText(line.text)) {
        firstText = &line;
      }
      // Code lines show nothing; the finding stands on the line where the
      // game starts to drop characters.
      if (RecognizeCode(line.text).kind != CodeLine::Kind::PlainText) continue;
      const bool wasWithin = shown <= MaxShownCharactersOfPage;
      shown += line.text.size();
      if (wasWithin && shown > MaxShownCharactersOfPage) Report(CheckRule::PageLength, line);
    }
  }

  // The games find a scene by "$S" and its number wherever they stand. Each
  // one that does not start a line is reported on the "$S" line it starts or
  // stands on: the last one at or before it.
  void CheckSceneMarkers(const std::vector<Line>& lines) {
    std::vector<const Line*> headers;
    for (const Line& line : lines) {
      if (!IsPageLine(line)) headers.push_back(&line);
    }
    if (headers.empty()) return;
    std::size_t h = 0;
    for (std::int32_t p = FindMarker(text_, SceneMarker, headers.front()->position); p > 0;
         p = FindMarker(text_, SceneMarker, p + 1)) {
      while (h + 1 < headers.size() && headers[h + 1]->position <= p) ++h;
      if (!StartsLine(p)) Report(CheckRule::SceneInsideLine, *headers[h]);
    }
  }

  // Descent 1 plays scenes 1, 2, 3, ... and stops at the first number that no
  // scene has: every scene numbered beyond it is never shown.
  void CheckSceneNumbers(const std::vector<SceneEntry>& entries, const std::vector<Line>& lines) {
    std::set<double> numbers;
    for (const SceneEntry& entry : entries) {
      if (entry.listed) numbers.insert(RoundHalfEven(ReadLeadingNumber(entry.label)));
    }
    double missing = 1;
    while (numbers.count(missing) > 0) ++missing;
    for (const Line& line : lines) {
      if (IsPageLine(line) || !line.entry->listed) continue;
      if (RoundHalfEven(ReadLeadingNumber(line.entry->label)) > missing) {
        Report(CheckRule::SceneNumberGap, line);
      }
    }
  }

  std::string_view text_;
  std::int16_t mode_;
  std::vector<Finding> findings_;
};

}  // namespace

const CheckRuleEntry& EntryOf(CheckRule rule) {
  return *std::find_if(CheckRules.begin(), CheckRules.end(),
                       [rule](const CheckRuleEntry& entry) { return entry.rule == rule; });
}

std::vector<Finding> CheckBriefing(std::string_view text, std::int16_t editMode) {
  return Checker(text, editMode).Run();
}

std::string PlaceText(std::string_view scene, int page, int line) {
  return "scene " + std::string(scene) + ", page " + std::to_string(page) + ", line " + std::to_string(line) + ": ";
}

std::string FindingText(const Finding& finding) {
  return PlaceText(finding.scene, finding.page, finding.line) + std::string(EntryOf(finding.rule).message);
}

}  // namespace quillon::core
