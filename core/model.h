// The rules of scenes and pages, on plain text.
//
// A briefing is one string. Scenes and pages are ranges of it. The scenes of
// a text are found in one walk of it (SceneIndex), which every lookup of a
// scene, a level or a scene list entry reads; the document keeps one for its
// briefing, walked again on first use after each change of the text
// (core/document.h, which also holds the current scene and page).
//
// Markers (searched for without regard to case, anywhere in a line):
//   "$S" and a digit 1 to 9   starts a scene; the rest of its line is its label
//   "$S" and anything else    ends the briefing (removed in memory, written on save)
//   "$P"                      starts a page; the system writes it as "$P" CR LF
//
// Positions are 1-based, ranges [start, end) exclude their end; 0 means that
// there is no current scene or page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"


namespace quillon::core {

inline constexpr std::string_view SceneMarker = CodeOf('s').prefix;
inline constexpr std::string_view PageMarkerCode = CodeOf('p').prefix;
// A page marker as the system writes it, on a line of its own.
inline constexpr std::string_view PageMarkerLine = "$P\r\n";
static_assert(PageMarkerLine.starts_with(PageMarkerCode));

struct TextRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
};

// ---- The rules, on plain text ----------------------------------------------

// The end-of-briefing rule: a "$S" ends the briefing unless a digit 1 to 9
// follows it; `after` is the index of the character after the "$S" (the end
// of the text: nothing follows it).
bool EndsBriefing(std::string_view text, std::size_t after);

// Removes every end-of-briefing marker. When nothing but blanks and line breaks
// follows a marker, they go with it; otherwise only the marker's two
// characters go and what follows stays as the end of the last scene. Returns
// true when data was found after a marker (the user is to be warned). With
// `removed`, it also gives the ranges of the text as it was that are gone, in
// text order, so that a place in the file can be found again in the briefing.
bool StripEndMarkerFrom(std::string& text, std::vector<TextRange>* removed = nullptr);

// True when the file written from `text` will hold an end-of-briefing marker
// at or after `from`. A scene marker there does not end the briefing: a last
// "$S" line without a line break is not listed and cannot be selected, and a
// last entry that fails to load leaves an earlier scene current. The file
// holds the text's characters as they are (a lone CR or LF too), so what
// follows a "$S" in the text follows it in the file.
bool WritesEndMarkerFrom(std::string_view text, std::int32_t from);

// What a save appends to `text` for its file to end the briefing after
// position `from`: nothing when the file will hold an end marker there
// already (WritesEndMarkerFrom), "$S" after a last line break, and a line
// break and "$S" after a last line without one.
std::string_view EndMarkerToAppend(std::string_view text, std::int32_t from);

// 2 when "$Z" occurs anywhere, otherwise 1.
std::int16_t EditModeOf(std::string_view text);

// One entry of the scene list: the rest of a scene marker line up to its CR,
// and where the line's "$S" stands.
struct SceneEntry {
  std::string_view label;
  std::int32_t marker = 0;
};

struct SceneList {
  std::vector<SceneEntry> entries;
  // The "$S" at which the listing stopped: one with nothing after it before
  // its CR, or on a last line without a CR; 0 when no "$S" was left.
  std::int32_t stoppedAt = 0;
};

// The scene list, the one walk of the text that every user of the list
// shares: each entry is the rest of a "$S" line (unchanged, so 5 and a
// comment lists as that), in text order, each "$S" searched for from the CR
// of the entry before; the listing stops at the first "$S" with nothing after
// it or without a CR after it.
SceneList ListScenes(std::string_view text);

// The labels of the scene list's entries.
std::vector<std::string> SceneLabels(std::string_view text);

// The text of a new scene: its "$S" line, the label without its leading
// blanks. A Descent 2 scene goes on with its background pair, `marginLine`
// and `pictureLine` (each a whole line or empty), and an empty line; these
// lines are part of its page 1.
std::string NewSceneText(std::string_view label);
std::string NewSceneText(std::string_view label, std::string_view marginLine, std::string_view pictureLine);

// The scene list and the scene of every level, found in one walk of a text:
// the rules below, each a lookup in it. It reads the text it was made from,
// which must outlive it unchanged.
class SceneIndex {
 public:
  explicit SceneIndex(std::string_view text);

  const SceneList& List() const { return list_; }
  // As the free functions of the same names below.
  std::optional<TextRange> FindScene(std::int16_t level) const;
  std::optional<TextRange> SceneOfEntry(std::string_view label) const;
  // The first scene list entry whose level finds a scene (an entry whose
  // level has no "$S" line of its own does not); 0 when none does.
  int FirstEntryThatLoads() const;
  int SceneEntryAt(std::int32_t start) const;
  std::int32_t SceneMarkerOfEntry(int entry) const;

 private:
  SceneList list_;
  // Every "$S" of the text, in text order: a scene runs from one to the next.
  std::vector<std::int32_t> markers_;
  // Each level that has a scene, and the index in markers_ of the first "$S"
  // line that is its scene, by level.
  struct LevelScene {
    std::int16_t level;
    std::int32_t marker;
  };
  std::vector<LevelScene> levels_;
  std::int32_t end_ = 1;
};

// The scene of `level`: from the first "$S" and the level in decimal that is
// followed by a CR or a blank, up to the next "$S" or the end of the text.
std::optional<TextRange> FindScene(std::string_view text, std::int16_t level);

// The scene that selecting a scene list entry loads (SceneSelected): the
// scene of the level its label reads as. None when that level lies outside
// the 16-bit range or has no scene.
std::optional<TextRange> SceneOfEntry(std::string_view text, std::string_view label);

// The scene list entry of the "$S" line that starts at `start`: one past the
// last entry for the "$S" at which the listing stopped; -1 when no entry
// stands for it.
int SceneEntryAt(std::string_view text, std::int32_t start);

// Where the "$S" of scene list entry `entry` stands: one past the last entry,
// the "$S" at which the listing stopped; 0 when there is none.
std::int32_t SceneMarkerOfEntry(std::string_view text, int entry);

// The range of every page of the scene, in one walk: element n - 1 is page n,
// so there are 1 plus the number of "$P" in the scene. Page 1 runs from just
// after the header line to the first "$P"; when the header line holds that
// "$P" itself, or the scene has no line break, page 1 is the empty range at
// its end. Page k runs from the (k-1)-th "$P" to the next.
std::vector<TextRange> PagesOf(std::string_view sceneText);

// 1 plus the number of "$P" in the scene.
int CountPagesOf(std::string_view sceneText);

// The range of page `n` (1 to the number of pages) of PagesOf; an empty range
// at 0 for any other n.
TextRange FindPage(std::string_view sceneText, int n);

// How a page shows in the page box: a later page that starts with the line
// "$P" CR LF (in any letter case) shows without that line, which is kept
// aside exactly as it was; any other page shows whole.
struct PageView {
  std::string marker;  // the hidden marker line, or empty
  std::string shown;   // the page box text
};
PageView ViewOfPage(std::string_view pageText, int n);

}  // namespace quillon::core
