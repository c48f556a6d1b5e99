// The scene and page model.
//
// A briefing is one string. Scenes and pages are ranges of it, found by
// searching for their markers. One scene is copied out into SceneText, one
// page of it into PageText and the page box; before the user moves on, the
// edit travels back by two splices, StorePage and StoreScene. The pages of
// the current scene are found once for each text SceneText holds (selecting
// one page after another must not walk all the pages before it every time);
// every change of SceneText forgets them.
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

#include "core/services.h"
#include "core/shared_state.h"

namespace quillon::core {

struct TextRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
};

// ---- The rules, on plain text ----------------------------------------------

// Removes every end-of-briefing marker. When nothing but blanks and line breaks
// follows a marker, they go with it; otherwise only the marker's two
// characters go and what follows stays as the end of the last scene. Returns
// true when data was found after a marker (the user is to be warned). With
// `removed`, it also gives the ranges of the text as it was that are gone, in
// text order, so that a place in the file can be found again in the briefing.
bool StripEndMarkerFrom(std::string& text, std::vector<TextRange>* removed = nullptr);

// 2 when "$Z" occurs anywhere, otherwise 1.
std::int16_t EditModeOf(std::string_view text);

// The scene list: the rest of every scene marker line, in text order, up to
// the first marker line with nothing after the marker or without a CR.
std::vector<std::string> SceneLabels(std::string_view text);

// The scene of `level`: from the first "$S" and the level in decimal that is
// followed by a CR or a blank, up to the next "$S" or the end of the text.
std::optional<TextRange> FindScene(std::string_view text, std::int16_t level);

// The scene that selecting a scene list entry loads (SceneSelected): the
// scene of the level its label reads as. None when that level lies outside
// the 16-bit range or has no scene.
std::optional<TextRange> SceneOfEntry(std::string_view text, std::string_view label);

// The scene list entry of the "$S" line that starts at `start`, walking the
// text as SceneLabels does; -1 when no entry stands for it.
int SceneEntryAt(std::string_view text, std::int32_t start);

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

// ---- The model ---------------------------------------------------------------

class Briefing {
 public:
  // Wires the selection handling of both lists to SceneSelected and
  // PageSelected.
  Briefing(SharedState& shared, ListControl& sceneList, ListControl& pageList, TextBox& pageBox,
           MessageBoxes& messages);
  Briefing(const Briefing&) = delete;
  Briefing& operator=(const Briefing&) = delete;

  // The whole briefing, CR LF line ends, without its end marker.
  std::string BriefingText;
  // The current scene, header line included; its range in BriefingText.
  std::string SceneText;
  std::int32_t SceneStart = 0;
  std::int32_t SceneEnd = 0;
  // The current page as SceneText holds it; its range in SceneText.
  std::string PageText;
  std::int32_t PageStart = 0;
  std::int32_t PageEnd = 0;
  // The page in the page box, 1-based; 0 right after a scene was loaded.
  int CurrentPage = 0;
  // One-shot: the next StorePage writes PageText instead of the page box.
  bool KeepPageText = false;
  // The marker line of the current page that the page box does not show.
  std::string PageMarker;

  // Invariants: after StorePage, SceneText[PageStart, PageEnd) == PageText;
  // after StoreScene, BriefingText[SceneStart, SceneEnd) == SceneText.

  void StripEndMarker();
  // The same rule on a text about to become the briefing; shows the warning
  // when data was found after a marker.
  void StripEndMarker(std::string& text);
  void DetectEditMode();
  void FillSceneList();
  bool LoadScene(std::int16_t level);
  int CountPages() const;
  void FillPageList();
  void ShowPage(int n);
  void StorePage();
  void StoreScene();
  // The current scene as StorePage would leave it, the model left as it is:
  // the scene with the page box's edit in it, while the user types.
  std::string SceneWithPageBox() const;
  // Where the page box's text starts in that scene, 0-based: after the page's
  // hidden marker line.
  std::int32_t PageBoxStart() const;
  void SceneSelected();
  void PageSelected();

  // No current scene or page, an empty page box: so that the next selections
  // store nothing (Open and New do this before they load).
  void ClearCurrent();

  // A page is current: a store keeps what the page box holds, since both the
  // page's range in SceneText and the scene's range in BriefingText are set.
  // The page box is to take edits only while this holds.
  bool PageIsCurrent() const;
  // Runs, with PageIsCurrent, whenever that can have changed: after a page
  // was shown, a selection handled or the current page cleared.
  void SetCurrentPageHandler(std::function<void(bool pageIsCurrent)> handler);

  // Brings the scene list in step with the text, the current scene's entry
  // selected, without loading anything.
  void SyncSceneList();

  SharedState& Shared() { return shared_; }
  ListControl& SceneList() { return sceneList_; }
  ListControl& PageList() { return pageList_; }
  TextBox& PageBox() { return pageBox_; }

 private:
  // An edit of the page text can add or take away markers: a custom code, a
  // paste, a letter typed after a "$". After a store the lists are brought
  // in step with the text again, the current page and scene still selected.
  void SyncPageList();
  // Selects `position` without running the selection handling.
  void SelectQuietly(ListControl& list, int position);
  // What StorePage writes over the current page: the kept text, or the
  // page box's with the page's marker line before it.
  std::string PageTextToStore() const;

  // The pages of SceneText, found on first use after every change of it. The
  // model's own changes forget them where they make them; a command that
  // sets SceneText itself stores it next (StoreScene), which forgets them.
  const std::vector<TextRange>& Pages() const;
  void ForgetPages() { pagesFound_ = false; }
  void ReportCurrentPage();

  mutable std::vector<TextRange> pages_;
  mutable bool pagesFound_ = false;
  std::function<void(bool)> currentPageHandler_;
  // While the lists are being brought in step: no selection handling.
  bool syncing_ = false;
  SharedState& shared_;
  ListControl& sceneList_;
  ListControl& pageList_;
  TextBox& pageBox_;
  MessageBoxes& messages_;
};

}  // namespace quillon::core
