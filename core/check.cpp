#include "core/check.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>

#include "core/fallback_font.h"
#include "core/layout.h"
#include "core/scene_search.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text.h"

namespace quillon::core {
namespace {

constexpr std::string_view SceneMarker = "$S";
constexpr char LineBreakCharacter = '\x8F';  // encodes to byte 10
constexpr char DeletedCharacter = '\x93';    // encodes to byte 13
constexpr std::int16_t Descent1 = 1;

// What the games read of a name: "$B" and "$N" take at most 27 characters.
constexpr std::size_t MaxNameLength = 27;

// The end marker a file read by the editor had right behind its text.
constexpr std::string_view EndMarker = "$S";

std::int32_t EndPosition(std::string_view text) { return static_cast<std::int32_t>(text.size()) + 1; }
bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
char UpperAscii(char c) { return IsLowerAscii(c) ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- Places in the file and in the briefing ---------------------------------

// The editor strips the end marker from the file it reads; the game reads the
// file. A place in one is found in the other through the ranges the strip
// removed.
class PositionMap {
 public:
  PositionMap(std::vector<TextRange> removed, std::size_t fileSize)
      : removed_(std::move(removed)), fileEnd_(static_cast<std::int32_t>(fileSize) + 1) {
    std::int32_t gone = 0;
    for (const TextRange& r : removed_) {
      before_.push_back(gone);
      gone += r.end - r.start;
    }
  }

  // The briefing position of file position `p` (both 1-based); a removed
  // character stands where its range was taken out.
  std::int32_t ToBriefing(std::int32_t p) const {
    const auto after = std::upper_bound(removed_.begin(), removed_.end(), p,
                                        [](std::int32_t q, const TextRange& r) { return q < r.start; });
    if (after == removed_.begin()) return p;
    const auto i = static_cast<std::size_t>(after - removed_.begin()) - 1;
    const TextRange& r = removed_[i];
    if (p < r.end) return r.start - before_[i];
    return p - before_[i] - (r.end - r.start);
  }

  // True when file position `p` lies in a removed range that runs to the
  // end of the file: the end marker and the blanks after it.
  bool InFinalRemoval(std::int32_t p) const {
    return !removed_.empty() && removed_.back().end == fileEnd_ && p >= removed_.back().start;
  }

  // The file position of briefing position `p`.
  std::int32_t ToFile(std::int32_t p) const {
    // Range i was taken out before briefing position start - before_[i].
    std::size_t low = 0;
    std::size_t high = removed_.size();
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      if (removed_[mid].start - before_[mid] <= p) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    if (low == 0) return p;
    const TextRange& r = removed_[low - 1];
    return p + before_[low - 1] + (r.end - r.start);
  }

 private:
  std::vector<TextRange> removed_;
  std::int32_t fileEnd_;
  std::vector<std::int32_t> before_;  // the characters removed before each range
};

// ---- The briefing as the editor shows it -------------------------------------

// A scene as the list shows it: its "$S" line and, when selecting the entry
// loads the scene that this very line starts, the scene's range.
struct SceneEntry {
  std::string_view label;  // in the checker's briefing
  std::int32_t marker = 0;     // position of its "$S"
  std::int32_t headerEnd = 0;  // end of its "$S" line, line break excluded
  bool listed = true;          // false: a last "$S" line without a line break
  std::optional<TextRange> scene;
};

// One line as a page box shows it, or one that no page box shows (number 0):
// a scene's "$S" line, the hidden "$P" line of a later page.
struct Line {
  std::string_view text;  // without its line break
  std::int32_t position = 0;
  const SceneEntry* entry = nullptr;
  int page = 1;
  int number = 0;
  bool endsTextUnbroken = false;  // the text's last line, with no line break after it
  bool header = false;            // the scene's own "$S" line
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
  const SceneIndex scenes(text);
  for (const core::SceneEntry& listed : scenes.List().entries) {
    SceneEntry entry;
    entry.marker = listed.marker;
    from = entry.marker + static_cast<std::int32_t>(SceneMarker.size() + listed.label.size());
    const std::int32_t next = FindMarker(text, SceneMarker, entry.marker + 1);
    entry.headerEnd = LineEnd(text, entry.marker, next > 0 ? next : EndPosition(text));
    const auto scene = scenes.SceneOfEntry(listed.label);
    if (scene && scene->start == entry.marker) entry.scene = scene;
    entry.label = listed.label;
    entries.push_back(entry);
  }
  // The list stops at a "$S" line that ends the text without a line break; it
  // is still a line the games read.
  const std::int32_t last = FindMarker(text, SceneMarker, from);
  if (last > 0 && FindExact(text, "\r", last) == 0) {
    SceneEntry entry;
    entry.marker = last;
    entry.headerEnd = EndPosition(text);
    entry.listed = false;
    entry.label = Slice(text, last + 2, entry.headerEnd);
    entries.push_back(entry);
  }
  return entries;
}

// The "$S" line of every entry, then the lines of its pages as the page box
// shows them, each later page's hidden "$P" line first.
std::vector<Line> LinesOf(std::string_view text, const std::vector<SceneEntry>& entries) {
  std::vector<Line> lines;
  for (const SceneEntry& entry : entries) {
    lines.push_back({Slice(text, entry.marker, entry.headerEnd), entry.marker, &entry, 1, 0,
                     EndsTextUnbroken(text, entry.headerEnd), true});
    if (!entry.scene) continue;
    const std::string_view sceneText = Slice(text, entry.scene->start, entry.scene->end);
    int n = 0;
    for (const TextRange& page : PagesOf(sceneText)) {
      ++n;
      const PageView view = ViewOfPage(Slice(sceneText, page.start, page.end), n);
      const std::int32_t pageStart = entry.scene->start + page.start - 1;
      const std::int32_t shownStart = pageStart + static_cast<std::int32_t>(view.marker.size());
      const std::int32_t shownEnd = shownStart + static_cast<std::int32_t>(view.shown.size());
      if (!view.marker.empty()) {
        lines.push_back({Slice(text, pageStart, shownStart - 2), pageStart, &entry, n, 0, false, false});
      }
      int number = 0;
      for (std::int32_t start = shownStart; start < shownEnd;) {
        const std::int32_t end = LineEnd(text, start, shownEnd);
        lines.push_back(
            {Slice(text, start, end), start, &entry, n, ++number, EndsTextUnbroken(text, end), false});
        start = end + static_cast<std::int32_t>(CRLF.size());
      }
    }
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.position < b.position; });
  return lines;
}

// ---- What the game's events are told as ---------------------------------------

// The layout's events that map to one rule each, wherever they stand.
struct EventRule {
  LayoutEventKind kind;
  CheckRule rule;
};
constexpr EventRule EventRules[] = {
    {LayoutEventKind::NumberFromNextLine, CheckRule::NumberFromNextLine},
    {LayoutEventKind::RestOfLineDropped, CheckRule::RestOfLineDropped},
    {LayoutEventKind::ColorClamped, CheckRule::PortColorNumber},
    {LayoutEventKind::TextBeforeZ, CheckRule::TextBeforePicture},
    {LayoutEventKind::PictureNotLoaded, CheckRule::PictureName},
    {LayoutEventKind::DefaultBox, CheckRule::DefaultBox},
    {LayoutEventKind::BoxLineShape, CheckRule::BoxLineShape},
    {LayoutEventKind::SlotOutOfRange, CheckRule::BoxSlot},
    {LayoutEventKind::UndefinedSlot, CheckRule::UndefinedSlot},
    {LayoutEventKind::BoxNameTooLong, CheckRule::MarginPictureNameLength},
    {LayoutEventKind::BottomOverprint, CheckRule::BottomOverprint},
    {LayoutEventKind::ReloadFails, CheckRule::ReloadFails},
    {LayoutEventKind::RobotCrashRisk, CheckRule::RobotCrashRisk},
    {LayoutEventKind::CharactersDropped, CheckRule::PageLength},
};

// Events measured in widths: exact with the game's font, approximate with
// the fallback font.
struct WidthRule {
  LayoutEventKind kind;
  CheckRule exact;
  CheckRule approximate;
};
constexpr WidthRule WidthRules[] = {
    {LayoutEventKind::RightEdgeBreak, CheckRule::LineTooWide, CheckRule::LineTooWideApproximate},
    {LayoutEventKind::PageEndsAtBottom, CheckRule::PageEndsAtBottom, CheckRule::PageEndsAtBottomApproximate},
};

// The levels of Descent 1's table in the order they are played, each with
// the messages (scene numbers) its briefing shows in turn. Level 1 plays
// level 0's rows first; the endings are no level's briefing.
std::vector<std::vector<int>> D1LevelSequences(bool shareware) {
  constexpr int FirstEndingLevel = 126;
  const auto screens = D1BriefingScreens(shareware);
  std::vector<int> levels;
  for (const D1BriefingScreen& screen : screens) {
    const int level = screen.level == 0 ? 1 : screen.level;
    if (screen.level < FirstEndingLevel && std::find(levels.begin(), levels.end(), level) == levels.end()) {
      levels.push_back(level);
    }
  }
  std::vector<std::vector<int>> sequences;
  for (const int level : levels) {
    std::vector<int>& messages = sequences.emplace_back();
    for (const int played : level == 1 ? std::vector<int>{0, 1} : std::vector<int>{level}) {
      for (const D1BriefingScreen& screen : screens) {
        if (screen.level == played) messages.push_back(screen.message);
      }
    }
  }
  return sequences;
}

class Checker {
 public:
  Checker(std::string_view file, std::int16_t editMode, const CheckOptions& options, bool labelsInFile)
      : labelsInFile_(labelsInFile),
        file_(file),
        mode_(editMode),
        options_(options),
        fallback_(options.font == nullptr ? FallbackFont() : GameFont{}),
        font_(options.font != nullptr ? *options.font : fallback_),
        text_(file),
        map_(StrippedRanges(text_), file.size()),
        printed_(file.size(), false) {}

  std::vector<Finding> Run() {
    entries_ = EntriesOf(text_);
    lines_ = LinesOf(text_, entries_);
    for (const Line& line : lines_) CheckLine(line);
    CheckEditorMarkers();
    CheckScenes();
    CheckCommentsPrinted();
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
      return a.position != b.position ? a.position < b.position : Order(a.rule) < Order(b.rule);
    });
    // One finding of a rule a line: a line broken twice is one line too wide.
    findings_.erase(std::unique(findings_.begin(), findings_.end(),
                                [](const Finding& a, const Finding& b) {
                                  return a.position == b.position && a.rule == b.rule;
                                }),
                    findings_.end());
    return std::move(findings_);
  }

 private:
  static std::vector<TextRange> StrippedRanges(std::string& text) {
    std::vector<TextRange> removed;
    StripEndMarkerFrom(text, &removed);
    return removed;
  }

  static std::size_t Order(CheckRule rule) {
    return static_cast<std::size_t>(&EntryOf(rule) - CheckRules.data());
  }

  bool Applies(CheckRule rule) const {
    switch (EntryOf(rule).briefings) {
      case CodeGame::Both:
        return true;
      case CodeGame::Descent1:
        return mode_ == Descent1;
      case CodeGame::Descent2:
        return mode_ != Descent1;
    }
    return false;
  }

  // Where an entry's label stands in the briefing the findings are told in:
  // the checked one, or the file as given (for CheckBriefing, which gives
  // the briefing as the editor holds it).
  TextRange LabelRange(const SceneEntry& entry) const {
    const auto start = static_cast<std::int32_t>(entry.label.data() - text_.data()) + 1;
    const auto end = start + static_cast<std::int32_t>(entry.label.size());
    if (!labelsInFile_) return {start, end};
    const std::int32_t fileStart = map_.ToFile(start);
    return {fileStart, end == start ? fileStart : map_.ToFile(end - 1) + 1};
  }

  void Report(CheckRule rule, const Line& line) {
    if (!Applies(rule)) return;
    findings_.push_back({rule, LabelRange(*line.entry), line.page, line.number, line.position});
  }

  // The line of the briefing that shows the file's character at 0-based
  // offset `at`; for text no page box shows, the "$S" line of its entry.
  // None before the first scene.
  const Line* LineOfFile(std::size_t at) const {
    return LineAt(map_.ToBriefing(static_cast<std::int32_t>(at) + 1));
  }

  // The same for briefing position `p`.
  const Line* LineAt(std::int32_t p) const {
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), p,
                                        [](std::int32_t q, const Line& line) { return q < line.position; });
    if (after == lines_.begin()) return nullptr;
    const Line& line = *(after - 1);
    if (p < line.position + static_cast<std::int32_t>(line.text.size() + CRLF.size())) return &line;
    const auto header = std::lower_bound(lines_.begin(), lines_.end(), line.entry->marker,
                                         [](const Line& l, std::int32_t q) { return l.position < q; });
    return &*header;
  }

  void ReportAtFile(CheckRule rule, std::size_t at) {
    if (const Line* line = LineOfFile(at)) Report(rule, *line);
  }

  // Where the file's character at 0-based offset `at` stands in its briefing
  // line, 0 for the line's first.
  std::int32_t ColumnOf(const Line& line, std::size_t at) const {
    return map_.ToBriefing(static_cast<std::int32_t>(at) + 1) - line.position;
  }

  bool StartsFileLine(std::size_t at) const { return at == 0 || file_[at - 1] == '\n'; }

  // ---- Rules that one line of the briefing decides ----

  void CheckLine(const Line& line) {
    if (line.number > 0) CheckCodeLine(line);
    if (line.text.find(LineBreakCharacter) != std::string_view::npos) Report(CheckRule::LineBreakCharacter, line);
    if (line.text.find(DeletedCharacter) != std::string_view::npos) Report(CheckRule::DeletedCharacter, line);
  }

  // A code line as the code dialogs read it. The games know a code by its
  // letter in upper case only: the editor's lists take any case, and a code
  // in lower case is told by the rules of unknown codes.
  void CheckCodeLine(const Line& line) {
    const CodeLine code = RecognizeCode(line.text);
    if (code.kind != CodeLine::Kind::Known || line.text[1] != UpperAscii(code.code->letter)) return;
    const std::string_view parameter = line.text.substr(2);
    switch (line.text[1]) {
      case 'C':
        if (!ColorOptionOfCode(mode_, line.text)) Report(CheckRule::ColorNumber, line);
        break;
      case 'R':
        if (!IsRobotOfTable(line.text)) Report(CheckRule::RobotIdentifier, line);
        break;
      case 'T':
        if (!StartsWithNumber(parameter)) Report(CheckRule::TabWithoutNumber, line);
        break;
      case 'B':
        if (NameOf(parameter).size() > MaxNameLength) Report(CheckRule::BitmapNameLength, line);
        break;
      case 'N':
        if (NameOf(parameter).size() > MaxNameLength) Report(CheckRule::TextureNameLength, line);
        break;
      case 'Z':
        // Descent 1 does nothing with "$Z" and prints the rest of the line.
        // Descent 2 takes the whole rest as the name, blanks too, which no
        // picture file is called.
        if (mode_ == Descent1) {
          Report(CheckRule::Descent2Code, line);
        } else if (parameter.find(' ') != std::string_view::npos) {
          Report(CheckRule::PictureName, line);
        }
        break;
      default:
        break;
    }
  }

  // Descent 1 reads the robot's number, as the robot dialog does. Descent 2
  // reads one letter; the dialog takes V for U, but the game's table has no V.
  bool IsRobotOfTable(std::string_view line) const {
    const RobotSelection selection = RobotPositionOfCode(mode_, line);
    if (!selection.position) return false;
    if (mode_ == Descent1) return true;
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

  // A "$B" or "$N" name as the game reads it: after leading blanks, up to a
  // blank or the line's end.
  static std::string_view NameOf(std::string_view parameter) {
    parameter.remove_prefix(std::min(parameter.find_first_not_of(' '), parameter.size()));
    return parameter.substr(0, parameter.find(' '));
  }

  // ---- The editor's markers that the games do not read as markers ----

  void CheckEditorMarkers() {
    // The editor starts a scene at a "$S" and a digit anywhere. One inside a
    // line is told whether or not the game meets it there (the game's own
    // are told from its search): the two see different scenes.
    for (std::int32_t p = FindMarker(text_, SceneMarker); p > 0; p = FindMarker(text_, SceneMarker, p + 1)) {
      const auto letter = static_cast<std::size_t>(p);
      if (text_[letter] != 'S' || p == 1 || text_[letter - 2] == '\n') continue;
      if (const Line* line = LineAt(p)) Report(CheckRule::SceneInsideLine, *line);
    }
    for (const Line& line : lines_) {
      if (line.header && IsLowerAscii(text_[static_cast<std::size_t>(line.position)])) {
        Report(CheckRule::LowerCaseScene, line);
      }
    }
    for (const SceneEntry& entry : entries_) {
      if (!entry.scene) continue;
      const std::vector<TextRange> pages = PagesOf(Slice(text_, entry.scene->start, entry.scene->end));
      for (std::size_t n = 1; n < pages.size(); ++n) {
        const std::int32_t marker = entry.scene->start + pages[n].start - 1;
        if (!IsLowerAscii(text_[static_cast<std::size_t>(marker)])) continue;
        if (const Line* line = LineOfFile(static_cast<std::size_t>(map_.ToFile(marker)) - 1)) {
          Report(CheckRule::LowerCasePage, *line);
        }
      }
    }
  }

  // ---- The file as the game reads it ----

  void CheckScenes() {
    const std::vector<GameSceneHeader> headers = GameSceneHeaders(file_, mode_);
    // The scene of a number is the first header that has it; the game asks
    // for levels and messages from 1 up, never for 0 (the form of the end
    // marker) or less.
    std::map<std::int32_t, const GameSceneHeader*> scenes;
    for (const GameSceneHeader& header : headers) {
      const auto at = static_cast<std::size_t>(header.at);
      // The file's own end marker may stand behind its last line.
      if (!StartsFileLine(at) && !map_.InFinalRemoval(header.at + 1)) ReportAtFile(CheckRule::SceneInsideLine, at);
      if (header.number < 1) continue;
      // The search drops the rest of the header's line through its line
      // break; without one it reads on past the file, and the scene cannot
      // be played. A "$S" inside a line of text is told as such.
      if (!header.lineEnds) {
        if (StartsFileLine(at)) ReportAtFile(CheckRule::CodeLineWithoutLineBreak, at);
        continue;
      }
      if (!scenes.emplace(header.number, &header).second) ReportAtFile(CheckRule::DuplicateScene, at);
    }
    if (mode_ == Descent1) {
      CheckDescent1Sequence(scenes);
    } else {
      CheckDescent2Levels(scenes);
    }
    for (const auto& [number, header] : scenes) {
      if (mode_ == Descent1 && !D1RowOfScene(options_.shareware, number)) continue;
      LayOutScene(*header);
    }
  }

  // Descent 1 plays a level's messages in turn and stops at the first one
  // missing, even when later ones exist; a message no row plays is never
  // shown.
  void CheckDescent1Sequence(const std::map<std::int32_t, const GameSceneHeader*>& scenes) {
    std::set<std::int32_t> lost;
    for (const std::vector<int>& messages : D1LevelSequences(options_.shareware)) {
      bool stopped = false;
      for (const int message : messages) {
        const bool found = scenes.count(message) > 0;
        if (stopped && found) lost.insert(message);
        stopped = stopped || !found;
      }
    }
    for (const auto& [number, header] : scenes) {
      const auto at = static_cast<std::size_t>(header->at);
      if (!D1RowOfScene(options_.shareware, number)) {
        ReportAtFile(CheckRule::SceneNotInTable, at);
      } else if (lost.count(number) > 0) {
        ReportAtFile(CheckRule::SceneNumberGap, at);
      }
    }
  }

  // Descent 2 shows level n scene n; a level without one shows nothing.
  void CheckDescent2Levels(const std::map<std::int32_t, const GameSceneHeader*>& scenes) {
    for (const auto& [number, header] : scenes) {
      if (number > 1 && scenes.count(number - 1) == 0) {
        ReportAtFile(CheckRule::MissingLevelScene, static_cast<std::size_t>(header->at));
      }
    }
  }

  // The scene laid out from its "$S" on, the text running on to the end of
  // the file: the game stops where a "$S" it processes ends the scene, or
  // where it closes the briefing.
  void LayOutScene(const GameSceneHeader& header) {
    const auto at = static_cast<std::size_t>(header.at);
    LayoutRequest request;
    request.sceneText = file_.substr(at);
    request.editMode = mode_;
    request.sceneNumber = header.number;
    request.shareware = options_.shareware;
    request.wholeScene = true;
    request.plainFile = options_.plainFile;
    request.descent1MissionInDescent2 = options_.descent1MissionInDescent2;
    LayOutPage(request, font_, layout_);
    bool ranOut = false;
    for (const LayoutEvent& event : layout_.events) {
      ranOut = ranOut || event.kind == LayoutEventKind::ReadsIntoNextScene;
      ReportEvent(event, at + static_cast<std::size_t>(event.offset));
    }
    for (const LaidOutCharacter& c : layout_.characters) printed_[at + static_cast<std::size_t>(c.offset)] = true;
    if (layout_.sceneEnd < 0 && layout_.briefingClosesAt < 0 && !ranOut) ReportAtFile(CheckRule::SceneOverrun, at);
  }

  void ReportEvent(const LayoutEvent& event, std::size_t at) {
    for (const EventRule& r : EventRules) {
      if (r.kind == event.kind) return ReportAtFile(r.rule, at);
    }
    for (const WidthRule& r : WidthRules) {
      if (r.kind == event.kind) return ReportAtFile(font_.approximate ? r.approximate : r.exact, at);
    }
    switch (event.kind) {
      case LayoutEventKind::UnknownCode:
        return ReportUnknownCode(static_cast<char>(event.value), at);
      case LayoutEventKind::ReadsIntoNextScene:
        // The scene's text runs to the end of the file: a code or comment
        // read past it is read past the file.
        if (const Line* line = LineOfFile(at)) {
          Report(line->endsTextUnbroken ? CheckRule::CodeLineWithoutLineBreak : CheckRule::ReadsPastEnd, *line);
        }
        return;
      case LayoutEventKind::Comment:
        CheckSceneInComment(at);
        // A ";" that starts its line is the comment the author wrote.
        if (const Line* line = LineOfFile(at); line != nullptr && line->number > 0 && ColumnOf(*line, at) > 0) {
          Report(CheckRule::CommentHidden, *line);
        }
        return;
      case LayoutEventKind::Backslash:
        if (const Line* line = LineOfFile(at); line != nullptr && line->number > 0) {
          // In a plain file Descent 1 reads the CR after it: no join.
          const bool joins = !(options_.plainFile && mode_ == Descent1);
          const bool last = ColumnOf(*line, at) + 1 == static_cast<std::int32_t>(line->text.size());
          Report(last && joins ? CheckRule::LineJoin : CheckRule::HiddenBackslash, *line);
        }
        return;
      default:
        return;
    }
  }

  // A scene marker of the editor in the rest of the line that the game's
  // comment at `at` hides: the editor ends its scene there, the game does
  // not.
  void CheckSceneInComment(std::size_t at) {
    const std::size_t lineEnd = file_.find('\n', at);
    const std::int32_t from = map_.ToBriefing(static_cast<std::int32_t>(at) + 1);
    const std::int32_t to = lineEnd == std::string_view::npos
                                ? static_cast<std::int32_t>(text_.size()) + 1
                                : map_.ToBriefing(static_cast<std::int32_t>(lineEnd) + 1);
    const std::int32_t marker = FindMarker(text_, SceneMarker, from + 1);
    if (marker <= 0 || marker >= to) return;
    if (const Line* line = LineAt(marker)) Report(CheckRule::SceneInComment, *line);
  }

  // "$" and a character the game does not act on. A "$s" or "$p" is a marker
  // of the editor (the marker rules tell it) or, when the editor reads it as
  // the end marker, removed by the editor as well.
  void ReportUnknownCode(char letter, std::size_t at) {
    if (letter == 's' || letter == 'p') return;
    if (letter == '\n') return ReportAtFile(CheckRule::DollarAtLineEnd, at);
    if (IsLowerAscii(letter) && GameKnowsCode(mode_, UpperAscii(letter))) {
      return ReportAtFile(CheckRule::LowerCaseCode, at);
    }
    if (mode_ == Descent1 && GameKnowsCode(2, letter)) return ReportAtFile(CheckRule::Descent2Code, at);
    ReportAtFile(CheckRule::UnknownCode, at);
  }

  // A line the author began with ";" (after blanks, maybe) that the game
  // printed: no comment for the game.
  void CheckCommentsPrinted() {
    for (const Line& line : lines_) {
      if (line.number == 0) continue;
      const std::size_t first = line.text.find_first_not_of(' ');
      if (first == std::string_view::npos || line.text[first] != ';') continue;
      const std::int32_t at = map_.ToFile(line.position + static_cast<std::int32_t>(first)) - 1;
      if (at >= 0 && static_cast<std::size_t>(at) < printed_.size() && printed_[static_cast<std::size_t>(at)]) {
        Report(CheckRule::CommentPrinted, line);
      }
    }
  }

  bool labelsInFile_;
  std::string_view file_;
  std::int16_t mode_;
  const CheckOptions& options_;
  const GameFont fallback_;
  const GameFont& font_;
  std::string text_;  // the briefing as the editor holds it
  PositionMap map_;
  std::vector<bool> printed_;  // the file's characters the game printed
  std::vector<SceneEntry> entries_;
  std::vector<Line> lines_;
  PageLayout layout_;  // its room kept from scene to scene
  std::vector<Finding> findings_;
};

}  // namespace

const CheckRuleEntry& EntryOf(CheckRule rule) {
  return *std::find_if(CheckRules.begin(), CheckRules.end(),
                       [rule](const CheckRuleEntry& entry) { return entry.rule == rule; });
}

std::vector<Finding> CheckFile(std::string_view file, std::int16_t editMode, const CheckOptions& options) {
  return Checker(file, editMode, options, false).Run();
}

std::vector<Finding> CheckBriefing(std::string_view text, std::int16_t editMode, const CheckOptions& options) {
  return Checker(std::string(text) + std::string(EndMarker), editMode, options, true).Run();
}

std::string_view SceneOf(const Finding& finding, std::string_view briefing) {
  return Slice(briefing, finding.scene.start, finding.scene.end);
}


}  // namespace quillon::core
