#include "core/layout.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/game_text.h"
#include "core/layout_metrics.h"
#include "core/model.h"

namespace quillon::core {
namespace {

constexpr std::int16_t Descent1 = 1;

// The places of the pictures beside the text, in 320 x 200 units.
constexpr BriefingBox SpinningRobotBox{138, 55, 166, 138};
constexpr BriefingBox AnimationPlace{220, 45, 0, 0};
constexpr BriefingBox BitmapPlace{220, 55, 0, 0};
// Descent 2 plays a robot movie at (width / 2.3, height / 2.3).
constexpr double MovieDivisor = 2.3;

// Descent 2's box table, and its slot 0 as the game starts a session.
constexpr int SlotCount = 60;
constexpr std::string_view DefaultBoxPicture = "brief03.pcx";
constexpr BriefingBox DefaultBox{8, 8, 257, 177};
// Descent 2's first page starts this far above the box, twice as far on a
// high-resolution screen.
constexpr int FirstPageRaise = 8;

// The picture Descent 2 falls back to when text shows before any "$Z".
constexpr std::string_view FallbackPicture = "end01.pcx";
constexpr std::string_view FallbackPictureHigh = "end01b.pcx";

// What the game's buffers hold.
constexpr int MaxCharactersOfPage = 2048;
constexpr std::size_t MaxNameLength = 27;       // "$B", "$N", "$O"
constexpr std::size_t MaxBoxPictureLength = 12; // "$D"
constexpr std::size_t MaxPictureBase = 8;       // "$Z": before the first full stop
constexpr std::size_t MaxPictureLength = 13;    // "$Z": in all
// The rotating-robot directive of Descent 2's "$:" lines.
constexpr std::string_view CursorDirective = "$F:";
constexpr std::string_view RotateRobotDirective = "Rebirth.rotate.robot ";

std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The loader takes a name with a full stop, at most 8 characters before the
// first one and at most 13 in all; any other name loads nothing.
bool IsLoadablePictureName(std::string_view name) {
  const std::size_t stop = name.find('.');
  return stop != std::string_view::npos && stop <= MaxPictureBase && name.size() <= MaxPictureLength;
}

// ---- The engine ----------------------------------------------------------------

// What the last item processed leaves for a ";" that follows.
enum class Mark {
  None,       // the scene's start
  LineEnd,    // a line break, or a code that ends its line: ";" starts a comment
  Backslash,  // "\": the next line break joins the lines
  Other,      // a printed character
};

struct Slot {
  bool defined = false;
  std::string picture;
  BriefingBox box;
  std::int32_t definedAt = -1;
};

class Engine;
using Handler = void (Engine::*)(const GameChar& dollar, int letter);

// How each game handles "$" and a letter. No handler: the game does not know
// the code, and both characters vanish. `marksLineEnd`: a ";" after the
// code's line starts a comment.
struct CodeHandling {
  char letter;
  Handler descent1;
  Handler descent2;
  bool marksLineEnd;
};

class Engine {
 public:
  Engine(const LayoutRequest& request, const GameFont& font, PageLayout& out)
      : request_(request),
        font_(font),
        out_(out),
        text_(request.sceneText, request.editMode != Descent1, request.plainFile),
        descent1_(request.editMode == Descent1),
        highResolution_(IsHighResolution(request.screenWidth, request.screenHeight)),
        advance_(LineAdvance(font)) {}

  static bool Knows(std::int16_t editMode, char letter) {
    const auto handling = std::find_if(CodeTable.begin(), CodeTable.end(),
                                       [&](const CodeHandling& h) { return h.letter == letter; });
    return handling != CodeTable.end() &&
           (editMode == Descent1 ? handling->descent1 : handling->descent2) != nullptr;
  }

  void Run() {
    const std::string_view scene = request_.sceneText;
    out_.highResolution = highResolution_;
    if (request_.wholeScene) {
      pageStart_ = 0;
      pageEnd_ = scene.size();
    } else {
      if (request_.page < 1 || request_.page > CountPagesOf(scene)) return;
      const TextRange page = FindPage(scene, request_.page);
      pageStart_ = static_cast<std::size_t>(page.start) - 1;
      pageEnd_ = static_cast<std::size_t>(page.end) - 1;
    }
    out_.pageStart = static_cast<std::int32_t>(pageStart_);
    out_.pageEnd = static_cast<std::int32_t>(pageEnd_);
    // At most one character for each byte of the page: no growth in the loop.
    out_.characters.reserve(pageEnd_ - pageStart_);
    StartScene();
    while (!sceneEnded_) {
      const GameChar g = text_.At(pos_);
      if (!recording_ && g.at >= pageStart_) BeginRecording(g);
      // An item belongs to the page it starts on, whatever it reads after.
      if (g.at >= pageEnd_) break;
      itemAt_ = Offset(g.at);
      pos_ = g.next;
      Process(g);
    }
    Finish();
  }

 private:
  static const std::array<CodeHandling, 16> CodeTable;

  // ---- The code handlers, called through CodeTable ----
  void EndScene(const GameChar& dollar, int) {
    sceneEnded_ = true;
    out_.sceneEnd = Offset(dollar.at);
  }

  void EndPage(const GameChar& dollar, int) {
    // Descent 2 loads its fallback picture for a page without a "$Z".
    if (!descent1_ && !pictureSeen_) LoadFallback(dollar.at);
    if (!DropRestOfLine(dollar, true)) return;
    NewGamePage(ScreenStart::PageCode, dollar.at);
  }

  void SetColor(const GameChar& dollar, int) {
    const Number number = ReadNumber();
    const std::int32_t n = number.value;
    if (!DropRestOfLine(dollar, number.found && !number.crossedLine)) return;
    // "$C0", a "$C" without a number and a negative one show colour 1; 8 and
    // more show colour 7.
    color_ = static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t{n} - 1, 0, 6));
    clamped_ = n < 1 || n > 7;
    if (clamped_) Report(LayoutEventKind::ColorClamped, dollar.at, 0, 0, n);
  }

  void ToggleCursor(const GameChar& dollar, int) {
    cursor_ = !cursor_;
    cursorAt_ = Offset(dollar.at);
    DropRestOfLine(dollar, true);
  }

  // The game keeps the tab stop in a 16-bit signed number.
  void SetTab(const GameChar& dollar, int) {
    const Number number = ReadNumber();
    tabStop_ = static_cast<std::int16_t>(number.value);
    DropRestOfLine(dollar, number.found && !number.crossedLine);
  }

  // Descent 1 reads the robot's number and drops the rest of the line. The
  // Descent 2 game playing a Descent 1 mission does the same and drops the
  // next line as well.
  void SpinRobot(const GameChar& dollar, int) {
    const Number number = ReadNumber();
    const std::int32_t n = number.value;
    if (!DropRestOfLine(dollar, number.found && !number.crossedLine)) return;
    if (request_.descent1MissionInDescent2 && !EatLine()) return;
    ShowSpinningRobot(n, false, dollar.at);
  }

  // Descent 2 reads one character and plays its movie; the rest of the line,
  // its line break included, is read as text.
  void PlayMovie(const GameChar& dollar, int letter) {
    if (request_.descent1MissionInDescent2) return SpinRobot(dollar, letter);
    const GameChar c = text_.At(pos_);
    if (c.c == EndOfText) return RunOut();
    pos_ = c.next;
    robot_ = Robot{};
    robot_.kind = RobotKind::Movie;
    robot_.movie = static_cast<char>(c.c);
    robot_.place = {static_cast<int>(request_.screenWidth / MovieDivisor),
                    static_cast<int>(request_.screenHeight / MovieDivisor), 0, 0};
    robot_.offset = Offset(dollar.at);
  }

  void ShowBounce(const GameChar& dollar, int) { ShowPicture(animation_, PictureKind::Bounce, AnimationPlace, dollar); }
  void ShowLoop(const GameChar& dollar, int) { ShowPicture(animation_, PictureKind::Loop, AnimationPlace, dollar); }
  void ShowBitmap(const GameChar& dollar, int) { ShowPicture(bitmap_, PictureKind::Bitmap, BitmapPlace, dollar); }

  // "$Z": the name runs to the line break, spaces included. The line break
  // stays, but moves nothing down.
  void LoadPicture(const GameChar& dollar, int) {
    name_.clear();
    GameChar g = text_.At(pos_);
    for (; g.c != EndOfText && g.c != '\n'; g = text_.At(g.next)) name_ += static_cast<char>(g.c);
    pos_ = g.at;
    if (g.c == EndOfText) return RunOut();
    skipAdvance_ = true;
    // Whether the name loads or not, the scene has had its "$Z": text after
    // it no longer brings the fallback picture.
    pictureSeen_ = true;
    if (IsLoadablePictureName(name_)) {
      background_ = {name_, BackgroundSource::Picture, Offset(dollar.at)};
    } else {
      Report(LayoutEventKind::PictureNotLoaded, dollar.at, 0, 0, static_cast<std::int32_t>(name_.size()));
    }
  }

  // "$D<n> <picture> <level> <message> <x> <y> <w> <h>".
  void DefineBox(const GameChar& dollar, int) {
    // Each field read from past the line's end, or missing, is a line of the
    // wrong shape, reported once.
    bool shapeReported = false;
    const auto shape = [&](bool fits) {
      if (!fits && !shapeReported) Report(LayoutEventKind::BoxLineShape, dollar.at);
      shapeReported = shapeReported || !fits;
    };
    // The game skips any one character; after the slot a blank, as the
    // picture name starts after it.
    const auto skipOneOnTheLine = [&](bool blank) {
      const int skipped = text_.At(pos_).c;
      shape(blank ? skipped == ' ' : skipped != '\n');
      if (SkipOne()) return true;
      shape(false);
      return false;
    };
    const Number slotNumber = ReadNumber();
    const std::int32_t n = slotNumber.value;
    shape(slotNumber.found && !slotNumber.crossedLine);
    if (!skipOneOnTheLine(true)) return;
    name_.clear();
    GameChar g = text_.At(pos_);
    // The picture name runs to the next blank, across line breaks.
    for (; g.c != EndOfText && g.c != ' '; g = text_.At(g.next)) name_ += static_cast<char>(g.c);
    pos_ = g.at;
    shape(g.c != EndOfText && !name_.empty() && name_.find('\n') == std::string::npos);
    if (g.c == EndOfText) return RunOut();
    std::array<std::int32_t, 6> fields{};  // level, message, x, y, w, h
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Number field = ReadNumber();
      fields[i] = field.value;
      shape(field.found && !field.crossedLine);
      if (i + 1 < fields.size() && !skipOneOnTheLine(false)) return;
    }
    if (!EatLine()) return;
    if (name_.size() > MaxBoxPictureLength) {
      Report(LayoutEventKind::BoxNameTooLong, dollar.at, 0, 0, static_cast<std::int32_t>(name_.size()));
    }
    // The game writes any slot number into its table of 60; one outside it
    // overwrites other memory. Nothing is stored here and the box stays.
    if (n < 0 || n >= SlotCount) {
      Report(LayoutEventKind::SlotOutOfRange, dollar.at, 0, 0, n);
      return;
    }
    Slot& slot = slots_[static_cast<std::size_t>(n)];
    slot.defined = true;
    slot.picture = name_;
    slot.box = ScaleBox(fields[2], fields[3], fields[4], fields[5], request_.screenWidth, request_.screenHeight);
    slot.definedAt = Offset(dollar.at);
    SelectSlot(n, BoxSource::D2Define, dollar.at);
  }

  void UseBox(const GameChar& dollar, int) {
    const Number number = ReadNumber();
    const std::int32_t n = number.value;
    if (!DropRestOfLine(dollar, number.found && !number.crossedLine)) return;
    if (n < 0 || n >= SlotCount) {
      Report(LayoutEventKind::SlotOutOfRange, dollar.at, 0, 0, n);
      return;
    }
    // A slot that no "$D" of this scene defined is laid out as a fresh game
    // holds it: a box at (0, 0) with no width or height and no picture, so
    // every character breaks the line and a reload at the bottom fails.
    // (Earlier scenes of the session may have filled it, which one scene
    // alone cannot tell.)
    if (!slots_[static_cast<std::size_t>(n)].defined) Report(LayoutEventKind::UndefinedSlot, dollar.at, 0, 0, n);
    SelectSlot(n, BoxSource::D2Use, dollar.at);
  }

  // Descent 2's "$:" directives take their whole line.
  void Directive(const GameChar& dollar, int) {
    std::size_t p = pos_;
    if (const auto after = Match(p, CursorDirective)) {
      cursor_ = !cursor_;
      cursorAt_ = Offset(dollar.at);
      p = *after;
    }
    if (const auto after = Match(p, RotateRobotDirective)) {
      const Number n = ReadNumberAt(text_, *after);
      if (n.found && text_.At(n.end).c == '\n') ShowSpinningRobot(n.value, true, dollar.at);
    }
    EatLine();
  }

  // "$Z" in Descent 1, "$A" in both: the rest of the line is read as text.
  void Inert(const GameChar&, int) {}

  // "$$" and "$;" print their second character.
  void PrintSecond(const GameChar& dollar, int letter) {
    // The game retries a character that is not yet due by stepping back one
    // byte, onto the second character here, which can then start a code.
    // Whether it does depends on the timing; laid out here as when every
    // character is due.
    Report(LayoutEventKind::TimingDependent, dollar.at);
    PrintCharacter(letter, dollar.at);
  }

  // ---- Reading and placing ----

  std::int32_t Offset(std::size_t at) const { return static_cast<std::int32_t>(at); }

  void Report(LayoutEventKind kind, std::size_t at, std::int64_t x = 0, std::int64_t y = 0,
              std::int32_t value = 0) {
    if (recording_) out_.events.push_back({kind, Offset(at), Clamp32(x), Clamp32(y), value});
  }

  void StartScene() {
    slots_.fill(Slot{});
    if (descent1_) {
      const auto screens = D1BriefingScreens(request_.shareware);
      const std::optional<int> row = request_.d1Row ? request_.d1Row : D1RowOfScene(request_.shareware, request_.sceneNumber);
      if (row && *row >= 0 && static_cast<std::size_t>(*row) < screens.size()) {
        const D1BriefingScreen& screen = screens[static_cast<std::size_t>(*row)];
        box_.box = ScaleBox(screen.box, request_.screenWidth, request_.screenHeight);
        box_.source = BoxSource::D1Table;
        box_.row = *row;
        background_ = {std::string(screen.image), BackgroundSource::TableRow, -1};
      } else {
        // No row plays this scene, so the game never shows it; the whole
        // screen stands in for a box.
        box_.box = {0, 0, request_.screenWidth, request_.screenHeight};
      }
      x_ = box_.box.x;
      y_ = box_.box.y;
    } else {
      // The session's table as it starts: only slot 0 is defined, as a scene
      // laid out alone cannot know what earlier scenes put in the others.
      Slot& first = slots_[0];
      first.defined = true;
      first.picture = DefaultBoxPicture;
      first.box = DefaultBox;  // used as it is, not scaled to the screen
      box_.box = DefaultBox;
      box_.source = BoxSource::D2Default;
      box_.slot = 0;
      // Until a "$D" or "$U", the slot a reload looks in is the level's.
      reloadSlot_ = request_.sceneNumber;
      x_ = box_.box.x;
      y_ = box_.box.y - FirstPageRaise * (1 + (highResolution_ ? 1 : 0));
    }
    pos_ = SceneStart();
  }

  // The game starts a scene after its "$S", its number and the rest of the
  // line.
  std::size_t SceneStart() const {
    std::size_t p = 0;
    const GameChar dollar = text_.At(0);
    const GameChar letter = text_.At(dollar.next);
    if (dollar.c == '$' && (letter.c == 'S' || letter.c == 's')) {
      p = ReadNumberAt(text_, letter.next).end;
    }
    GameChar g = text_.At(p);
    while (g.c != EndOfText && g.c != '\n') g = text_.At(g.next);
    return g.next;
  }

  void BeginRecording(const GameChar& g) {
    recording_ = true;
    if (request_.page == 1 || request_.wholeScene) {
      out_.screens.push_back({ScreenStart::SceneStart, Offset(pageStart_), 0, 0});
      return;
    }
    // A page that starts with a "$P" the game processes starts a game page
    // there (EndPage records it); any other goes on with the game page before.
    if (g.c == '$' && text_.At(g.next).c == 'P') return;
    out_.screens.push_back({ScreenStart::Continues, Offset(g.at), 0, count_});
    Report(LayoutEventKind::ContinuesScreen, g.at, x_, y_, count_);
  }

  void Process(const GameChar& g) {
    switch (g.c) {
      case '$':
        return Code(g);
      case '\n':
        return LineBreak(g);
      case '\\':
        Report(LayoutEventKind::Backslash, g.at);
        mark_ = Mark::Backslash;
        return;
      case '\t':
        return Tab(g.at);
      case ';':
        if (mark_ == Mark::LineEnd) {
          Report(LayoutEventKind::Comment, g.at);
          EatLine();
          return;
        }
        break;
      default:
        break;
    }
    PrintCharacter(g.c, g.at);
  }

  void Code(const GameChar& dollar) {
    const GameChar letter = text_.At(pos_);
    // The "$" ends the text: with the next scene's "$S" it reads as "$$".
    if (letter.c == EndOfText) return RunOut();
    pos_ = letter.next;
    const auto handling = std::find_if(CodeTable.begin(), CodeTable.end(),
                                       [&](const CodeHandling& h) { return h.letter == letter.c; });
    const Handler handler =
        handling == CodeTable.end() ? nullptr : (descent1_ ? handling->descent1 : handling->descent2);
    if (handler == nullptr) {
      Report(LayoutEventKind::UnknownCode, dollar.at, 0, 0, letter.c);
      return;
    }
    (this->*handler)(dollar, letter.c);
    if (handling->marksLineEnd) mark_ = Mark::LineEnd;
  }

  void LineBreak(const GameChar& g) {
    if (mark_ == Mark::Backslash) {
      mark_ = Mark::LineEnd;
      return;
    }
    mark_ = Mark::LineEnd;
    // The line break of a "$Z" line returns to the left without moving
    // down; the bottom is checked as after any line break.
    if (skipAdvance_) {
      skipAdvance_ = false;
    } else {
      y_ = static_cast<std::int64_t>(static_cast<double>(y_) + advance_);
    }
    x_ = box_.box.x;
    if (y_ > std::int64_t{box_.box.y} + box_.box.h) BottomReload(g.at);
  }

  // Past the bottom on a line break: the background is loaded again and the
  // text goes on at the top, over what the page already shows. When a
  // Descent 2 reload fails (an empty slot, or one whose "$D" named no
  // picture), the game closes the briefing at its next step: nothing after
  // this line break is shown, and the layout ends here.
  void BottomReload(std::size_t at) {
    Report(LayoutEventKind::BottomOverprint, at, x_, y_);
    if (robot_.kind == RobotKind::Spinning) Report(LayoutEventKind::RobotCrashRisk, at);
    if (!descent1_) {
      const bool inTable = reloadSlot_ >= 0 && reloadSlot_ < SlotCount;
      const Slot* slot = inTable ? &slots_[static_cast<std::size_t>(reloadSlot_)] : nullptr;
      if (slot != nullptr && slot->defined && !slot->picture.empty()) {
        background_ = {slot->picture, BackgroundSource::BoxSlot, Offset(at)};
      } else {
        Report(LayoutEventKind::ReloadFails, at, 0, 0, reloadSlot_);
        background_ = {std::string(), BackgroundSource::FailedReload, Offset(at)};
        out_.briefingClosesAt = Offset(at);
        sceneEnded_ = true;
      }
    }
    x_ = box_.box.x;
    y_ = box_.box.y;
  }

  // A tab moves the pen to the stop when it is left of it. The game looks
  // at the right edge after it as after a printed character, so a tab that
  // carries the pen past the edge breaks the line at once.
  void Tab(std::size_t at) {
    const std::int64_t stop = TabPixels(font_, tabStop_);
    if (x_ - box_.box.x < stop) x_ = box_.box.x + stop;
    CheckTextPosition(at);
  }

  void PrintCharacter(int c, std::size_t at) {
    // The first character before the scene's first "$Z" loads the fallback
    // picture; later ones find it loaded and are reported no more.
    if (!descent1_ && !pictureSeen_ && !fallbackShown_) {
      fallbackShown_ = true;
      Report(LayoutEventKind::TextBeforeZ, at);
      LoadFallback(at);
    }
    if (!descent1_ && !defaultBoxReported_ && box_.source == BoxSource::D2Default) {
      defaultBoxReported_ = true;
      Report(LayoutEventKind::DefaultBox, at, x_, y_);
    }
    if (count_ < MaxCharactersOfPage) {
      // Only a character the game stores ends a line's comment and join
      // state: one dropped past the page's limit leaves it as it was.
      mark_ = Mark::Other;
      if (recording_) {
        out_.characters.push_back({Clamp32(x_), Clamp32(y_), Offset(at), screen_, static_cast<std::uint8_t>(c),
                                   static_cast<std::uint8_t>(color_ + 1), clamped_});
      }
      x_ += CharWidth(font_, static_cast<std::uint8_t>(c));
      ++count_;
    } else if (recording_) {
      if (droppedEvent_ == NoEvent) {
        droppedEvent_ = out_.events.size();
        Report(LayoutEventKind::CharactersDropped, at, x_, y_, 0);
      }
      ++out_.events[droppedEvent_].value;
    }
    CheckTextPosition(at);
  }

  // After every character: past the right edge, x returns to the left and y
  // moves down by the box's top, not by a line. The character that passed
  // was drawn, so the break comes one character late and mid-word. The
  // bottom is looked at after every character too, whether the line broke
  // or not, so a box of negative height ends a page after each one.
  void CheckTextPosition(std::size_t at) {
    if (x_ > std::int64_t{box_.box.x} + box_.box.w) {
      Report(LayoutEventKind::RightEdgeBreak, at, x_, y_ + box_.box.y);
      x_ = box_.box.x;
      y_ += box_.box.y;
    }
    if (y_ <= std::int64_t{box_.box.y} + box_.box.h) return;
    // Past the bottom too: the game waits for a key and goes on with a new
    // page at the same point of the text.
    const std::size_t next = text_.At(pos_).at;
    Report(LayoutEventKind::PageEndsAtBottom, at, x_, y_, Offset(next));
    if (cursor_) ReportCursor();
    NewGamePage(ScreenStart::BottomWrap, next);
  }

  void NewGamePage(ScreenStart start, std::size_t at) {
    count_ = 0;
    droppedEvent_ = NoEvent;
    if (robot_.kind == RobotKind::Spinning) robot_ = Robot{};
    // The robot movie stays: the game's test that would close it at a new
    // page can never be true.
    bitmap_ = PlacedPicture{};
    x_ = box_.box.x;
    y_ = box_.box.y;
    if (recording_) {
      out_.screens.push_back({start, Offset(at), out_.characters.size(), 0});
      screen_ = static_cast<std::uint16_t>(std::min<std::size_t>(out_.screens.size() - 1, 0xFFFF));
    }
  }

  void LoadFallback(std::size_t at) {
    background_ = {std::string(highResolution_ ? FallbackPictureHigh : FallbackPicture), BackgroundSource::Fallback,
                   Offset(at)};
  }

  void SelectSlot(std::int32_t n, BoxSource source, std::size_t at) {
    const Slot& slot = slots_[static_cast<std::size_t>(n)];
    box_ = {slot.box, source, -1, n, Offset(at), slot.definedAt};
    reloadSlot_ = n;
    x_ = box_.box.x;
    y_ = box_.box.y;
  }

  void ShowSpinningRobot(std::int32_t n, bool groupaPalette, std::size_t at) {
    robot_ = Robot{};
    robot_.kind = RobotKind::Spinning;
    robot_.number = n;
    robot_.place = ScaleBox(SpinningRobotBox, request_.screenWidth, request_.screenHeight);
    robot_.groupaPalette = groupaPalette;
    robot_.offset = Offset(at);
  }

  // "$B", "$N", "$O": the name after leading blanks, up to a blank or a line
  // break, 27 characters at most. A shorter name that ends at its line break
  // leaves it as a line break; otherwise (a blank after the name, or a name
  // cut at 27 characters) the rest of the line goes, its line break too.
  void ShowPicture(PlacedPicture& picture, PictureKind kind, const BriefingBox& place, const GameChar& dollar) {
    name_.clear();
    GameChar g = text_.At(pos_);
    while (g.c == ' ') g = text_.At(g.next);
    for (; name_.size() < MaxNameLength && g.c != EndOfText && g.c != ' ' && g.c != '\n'; g = text_.At(g.next)) {
      name_ += static_cast<char>(g.c);
    }
    pos_ = g.at;
    if (g.c == EndOfText) return RunOut();
    if ((g.c != '\n' || name_.size() == MaxNameLength) && !EatLine()) return;
    // The robot's drawing area goes but its number stays, and the game goes
    // on drawing it: the robot is kept here, with the event.
    if (robot_.kind == RobotKind::Spinning) Report(LayoutEventKind::RobotCrashRisk, dollar.at);
    const BriefingBox scaled = ScaleBox(place, request_.screenWidth, request_.screenHeight);
    picture = {kind, name_, scaled.x, scaled.y, Offset(dollar.at)};
  }

  Number ReadNumber() {
    const Number n = ReadNumberAt(text_, pos_);
    if (!n.found) return n;
    pos_ = n.end;
    if (n.crossedLine) Report(LayoutEventKind::NumberFromNextLine, itemAt_, 0, 0, n.value);
    return n;
  }

  // The rest of the line and its line break. False when the scene ends first.
  bool EatLine() {
    GameChar g = text_.At(pos_);
    while (g.c != EndOfText && g.c != '\n') g = text_.At(g.next);
    pos_ = g.next;
    if (g.c == EndOfText) RunOut();
    return g.c != EndOfText;
  }

  // The rest of a code's line, as EatLine, told when it holds more than
  // blanks up to its line break and `tell` (for a number code: its number
  // stood on its own line; one without digits, or that took the next line's
  // number, is told so by rules of its own).
  bool DropRestOfLine(const GameChar& dollar, bool tell) {
    GameChar g = text_.At(pos_);
    bool text = false;
    for (; g.c != EndOfText && g.c != '\n'; g = text_.At(g.next)) text = text || !IsBlank(g.c);
    if (text && tell && g.c == '\n') Report(LayoutEventKind::RestOfLineDropped, dollar.at);
    return EatLine();
  }

  static bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

  bool SkipOne() {
    const GameChar g = text_.At(pos_);
    pos_ = g.next;
    if (g.c == EndOfText) RunOut();
    return g.c != EndOfText;
  }

  // The position after `word` when the text at `p` reads it exactly.
  std::optional<std::size_t> Match(std::size_t p, std::string_view word) const {
    for (const char w : word) {
      const GameChar g = text_.At(p);
      if (g.c != static_cast<std::uint8_t>(w)) return std::nullopt;
      p = g.next;
    }
    return p;
  }

  // A read went past the end of the scene text: in the game, into the "$S"
  // line after it. The layout ends there.
  void RunOut() {
    Report(LayoutEventKind::ReadsIntoNextScene, itemAt_);
    ranOut_ = true;
    sceneEnded_ = true;
  }

  bool NextEndsGamePage() const {
    const GameChar g = text_.At(pos_);
    if (g.c == EndOfText) return true;
    if (g.c != '$') return false;
    const int letter = text_.At(g.next).c;
    return letter == 'P' || letter == 'S';
  }

  void ReportCursor() {
    const std::int32_t at = cursorAt_ >= Offset(pageStart_) ? cursorAt_ : Offset(pageStart_);
    Report(LayoutEventKind::CursorOnAtEnd, static_cast<std::size_t>(at), x_, y_);
  }

  void Finish() {
    // A page read as part of a code before it shows nothing of its own.
    recording_ = true;
    out_.endsGamePage = !ranOut_ && (sceneEnded_ || NextEndsGamePage());
    if (cursor_ && out_.endsGamePage) ReportCursor();
    out_.box = box_;
    out_.tabStop = tabStop_;
    out_.background = background_;
    out_.robot = robot_;
    out_.bitmap = bitmap_;
    out_.animation = animation_;
    out_.cursor = {cursor_, Clamp32(x_), Clamp32(y_), static_cast<std::uint8_t>(color_ + 1)};
    out_.x = Clamp32(x_);
    out_.y = Clamp32(y_);
  }

  static constexpr std::size_t NoEvent = std::numeric_limits<std::size_t>::max();

  const LayoutRequest& request_;
  const GameFont& font_;
  PageLayout& out_;
  GameText text_;
  const bool descent1_;
  const bool highResolution_;
  double advance_ = 0;

  std::size_t pageStart_ = 0;
  std::size_t pageEnd_ = 0;
  std::size_t pos_ = 0;
  std::int32_t itemAt_ = 0;
  bool recording_ = false;
  bool sceneEnded_ = false;
  bool ranOut_ = false;

  // Kept for the whole scene.
  std::uint8_t color_ = 0;  // 0 to 6
  bool clamped_ = false;
  std::int32_t tabStop_ = 0;
  bool cursor_ = false;
  std::int32_t cursorAt_ = -1;
  PlacedPicture animation_;
  Robot robot_;
  bool pictureSeen_ = false;
  bool fallbackShown_ = false;
  bool defaultBoxReported_ = false;
  std::array<Slot, SlotCount> slots_;
  BoxInForce box_;
  std::int32_t reloadSlot_ = 0;
  Background background_;

  // Kept for a game page.
  PlacedPicture bitmap_;
  int count_ = 0;
  std::size_t droppedEvent_ = NoEvent;
  std::uint16_t screen_ = 0;

  // Between items.
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
  Mark mark_ = Mark::None;
  bool skipAdvance_ = false;
  std::string name_;  // the name a code reads, room kept from code to code
};

const std::array<CodeHandling, 16> Engine::CodeTable{{
    {'S', &Engine::EndScene, &Engine::EndScene, false},
    {'P', &Engine::EndPage, &Engine::EndPage, true},
    {'C', &Engine::SetColor, &Engine::SetColor, true},
    {'F', &Engine::ToggleCursor, &Engine::ToggleCursor, true},
    {'T', &Engine::SetTab, &Engine::SetTab, true},
    {'R', &Engine::SpinRobot, &Engine::PlayMovie, true},
    {'N', &Engine::ShowBounce, &Engine::ShowBounce, true},
    {'O', &Engine::ShowLoop, &Engine::ShowLoop, true},
    {'B', &Engine::ShowBitmap, &Engine::ShowBitmap, true},
    {'Z', &Engine::Inert, &Engine::LoadPicture, false},
    {'A', &Engine::Inert, &Engine::Inert, false},
    {'D', nullptr, &Engine::DefineBox, true},
    {'U', nullptr, &Engine::UseBox, true},
    {':', nullptr, &Engine::Directive, true},
    {'$', &Engine::PrintSecond, &Engine::PrintSecond, false},
    {';', &Engine::PrintSecond, &Engine::PrintSecond, false},
}};

}  // namespace

PageLayout LayOutPage(const LayoutRequest& request, const GameFont& font) {
  PageLayout layout;
  LayOutPage(request, font, layout);
  return layout;
}

void LayOutPage(const LayoutRequest& request, const GameFont& font, PageLayout& layout) {
  std::vector<LaidOutCharacter> characters = std::move(layout.characters);
  std::vector<GameScreen> screens = std::move(layout.screens);
  std::vector<LayoutEvent> events = std::move(layout.events);
  characters.clear();
  screens.clear();
  events.clear();
  layout = PageLayout{};
  layout.characters = std::move(characters);
  layout.screens = std::move(screens);
  layout.events = std::move(events);
  Engine(request, font, layout).Run();
}

bool GameKnowsCode(std::int16_t editMode, char letter) { return Engine::Knows(editMode, letter); }

std::string_view LayoutEventName(LayoutEventKind kind) {
  struct Named {
    LayoutEventKind kind;
    std::string_view name;
  };
  using K = LayoutEventKind;
  static constexpr Named Names[] = {
      {K::RightEdgeBreak, "RightEdgeBreak"},
      {K::PageEndsAtBottom, "PageEndsAtBottom"},
      {K::BottomOverprint, "BottomOverprint"},
      {K::ReloadFails, "ReloadFails"},
      {K::RobotCrashRisk, "RobotCrashRisk"},
      {K::CharactersDropped, "CharactersDropped"},
      {K::TextBeforeZ, "TextBeforeZ"},
      {K::DefaultBox, "DefaultBox"},
      {K::CursorOnAtEnd, "CursorOnAtEnd"},
      {K::NumberFromNextLine, "NumberFromNextLine"},
      {K::PictureNotLoaded, "PictureNotLoaded"},
      {K::BoxNameTooLong, "BoxNameTooLong"},
      {K::SlotOutOfRange, "SlotOutOfRange"},
      {K::UndefinedSlot, "UndefinedSlot"},
      {K::UnknownCode, "UnknownCode"},
      {K::TimingDependent, "TimingDependent"},
      {K::ReadsIntoNextScene, "ReadsIntoNextScene"},
      {K::ContinuesScreen, "ContinuesScreen"},
      {K::ColorClamped, "ColorClamped"},
      {K::Comment, "Comment"},
      {K::Backslash, "Backslash"},
      {K::BoxLineShape, "BoxLineShape"},
      {K::RestOfLineDropped, "RestOfLineDropped"},
  };
  // Every kind has its name: a kind added to the engine needs one.
  static_assert(std::size(Names) == static_cast<std::size_t>(K::RestOfLineDropped) + 1);
  for (const Named& named : Names) {
    if (named.kind == kind) return named.name;
  }
  return {};
}

}  // namespace quillon::core
