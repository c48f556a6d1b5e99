// The open briefing: the whole text, and the one scene and the one page of it
// that are current.
//
// The current scene is a copy of its range of the briefing, the current page
// a copy of its range of the scene; the page box shows the page without its
// marker line. Before anything moves on, an edit travels back by two splices:
// StorePage (the page box's text into the scene) and StoreScene (the scene
// into the briefing). The scene and page commands change the briefing only by
// setting up the range and the text of the next splice.
//
// The pages of the current scene are found once for each text the scene
// holds (selecting one page after another must not walk all the pages before
// it every time); every change of the scene's text forgets them.
//
// The editor runs both stores at every edit of the page box, so the briefing
// is the truth at all times: the preview, the checker and Save read it. Every
// change of the briefing is recorded in the undo history (core/edit_history.h)
// as the splice that made it; Undo and Redo splice it back and make current
// the scene and the page where the change was made.
//
// A document knows nothing of windows: it takes the page box's text as an
// argument, and reports what became of each step as its result. Positions are
// 1-based, ranges [start, end) exclude their end; 0 means that there is no
// current scene or page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit_history.h"
#include "core/file_writer.h"
#include "core/model.h"

namespace quillon::core {

class Document {
 public:
  // ---- The briefing ----------------------------------------------------------

  // The whole briefing, CR LF line ends, without its end marker.
  const std::string& BriefingText() const { return briefingText_; }
  // `text` becomes the whole briefing; nothing is current, nothing to undo.
  void Take(std::string text);
  // Counts the changes of the briefing's text: equal counts, equal texts.
  std::uint64_t Version() const { return version_; }
  // Removes the end markers from the briefing (StripEndMarkerFrom); true when
  // data was found after one.
  bool StripEndMarker();
  // The game the briefing is for, as Open detects it: 2 when "$Z" occurs.
  std::int16_t DetectEditMode() const;

  // ---- The current scene and page ----------------------------------------------

  // The current scene, header line included, and its range in the briefing.
  const std::string& SceneText() const { return sceneText_; }
  std::int32_t SceneStart() const { return sceneStart_; }
  std::int32_t SceneEnd() const { return sceneEnd_; }
  // The current page as the scene holds it, and its range in the scene.
  const std::string& PageText() const {
    RefreshPageTexts();
    return pageText_;
  }
  std::int32_t PageStart() const { return pageStart_; }
  std::int32_t PageEnd() const { return pageEnd_; }
  // The page shown, 1-based; 0 when none is.
  int CurrentPage() const { return currentPage_; }
  // The marker line of the current page that the page box does not show.
  const std::string& PageMarker() const { return pageMarker_; }
  // The current page as the page box shows it, as it was last stored.
  const std::string& PageBoxText() const {
    RefreshPageTexts();
    return pageBoxText_;
  }
  // Set when the next StorePage writes PageText instead of the page box.
  bool KeepPageText() const { return keepPageText_; }
  int CountPages() const;
  // A page is current: a store keeps what the page box holds, since both the
  // page's range in the scene and the scene's range in the briefing are set.
  // The page box is to take edits only while this holds.
  bool PageIsCurrent() const;
  // The scene list entry of the current scene; -1 when no entry stands for it.
  int CurrentSceneEntry() const;
  // The scenes of the briefing as it is now (the scene list, the scene of
  // each level), walked once for each version of the text.
  const SceneIndex& Scenes() const;

  // Invariants: after StorePage, SceneText[PageStart, PageEnd) == PageText;
  // after StoreScene, BriefingText[SceneStart, SceneEnd) == SceneText.

  // ---- Moving between scenes and pages ---------------------------------------

  // Writes the page box's text (or the kept text) over the current page's
  // range; nothing when no page is current. True when a page was current.
  // Writing back what is there already changes nothing, and keeps the pages
  // found.
  bool StorePage(std::string_view pageBox);
  // The current scene as StorePage(pageBox) would leave it, the document left
  // as it is: the scene with the page box's edit in it, while the user types.
  std::string SceneWithPage(std::string_view pageBox) const;
  // One edit of the page box (at `start`, `removed` characters gave way to
  // `inserted`, leaving `length` characters), spliced into the page, the
  // scene and the briefing at once: what StorePage and StoreScene would make
  // of it, without walking the page or the scene. False, and nothing
  // changes, when it may bring or take away a marker, change the header
  // line, or does not fit the page box as stored: both stores are then to
  // run.
  bool EditPageBox(int start, int removed, std::string_view inserted, int length);
  // Where the page box's text starts in that scene, 0-based: after the page's
  // hidden marker line.
  std::int32_t PageBoxStart() const;
  // Writes the current scene over its range; nothing when no scene is
  // current. True when the scene list has to be made again: the store brought
  // a scene marker, took one away or changed a header line.
  bool StoreScene();
  // Makes the scene of `level` current and shows its page 1; false, and
  // nothing changes, when no scene of that level loads.
  bool LoadScene(std::int16_t level);
  // LoadScene for the level a scene list entry names. A level outside the
  // 16-bit range cannot name a scene: it fails like a missing one.
  bool LoadSceneOf(std::string_view label);
  // Shows page `n` of the current scene; false, and nothing changes, when the
  // scene has no such page.
  bool ShowPage(int n);
  // No scene and no page current, an empty page box: the next stores write
  // nothing (Open and New do this before they load).
  void ClearCurrent();

  // ---- What the commands set up for the next store ------------------------------

  // The next StorePage writes `text` instead of the page box's.
  void KeepPage(std::string text);
  // The next StorePage inserts an empty page: a page marker line at the start
  // of the current page (`before`) or at its end.
  void AddPageOnNextStore(bool before);
  // The next StorePage takes the current page out of the scene. Page 1 takes
  // the marker line of the page after it along, so that page becomes page 1.
  // The only page of a scene, and a page 1 that is an empty range on the
  // header line, have nothing to remove: they are emptied instead, and this
  // returns false.
  bool RemovePageOnNextStore();
  // The next StorePage writes nothing.
  void ForgetCurrentPage();
  // The next StoreScene writes nothing: the scene is no longer current.
  void ForgetCurrentScene();
  // The next StoreScene writes `sceneText` over the current scene's range;
  // no page is current until a scene is loaded.
  void ReplaceSceneOnNextStore(std::string sceneText);
  // Takes the current scene, with the edits of its page since they were last
  // stored, out of the briefing; nothing is current afterwards.
  void RemoveCurrentScene();
  // The next StoreScene inserts `sceneText` at position `at` of the briefing;
  // no page is current until a scene is loaded.
  void InsertSceneOnNextStore(std::int32_t at, std::string sceneText);
  // Ends the briefing with a line break when its last line has none; true
  // when one was added.
  bool EndWithLineBreak();

  // ---- Undo and redo ---------------------------------------------------------

  // Every change of the briefing from BeginEdit to the matching EndEdit is
  // one step of the history; `caret` is the page box's caret then. A change
  // outside them is a step of its own. Typing steps join as the history
  // joins them; for typing, where the change was made is taken from the
  // change itself.
  void BeginEdit(EditKind kind, int caret);
  void EndEdit(int caret);
  // Takes back the last step (or makes the last step undone again), then
  // makes current the scene and the page where it was made; the place
  // shown, its caret where the step was made, or none when there was
  // nothing to undo (redo). Nothing is current when no scene was.
  std::optional<EditPlace> Undo();
  std::optional<EditPlace> Redo();
  const EditHistory& History() const { return history_; }
  // Where the user is: the current scene and page, and `caret`.
  EditPlace PlaceOf(int caret) const;

  // ---- Saving -----------------------------------------------------------------

  struct Saved {
    WriteOutcome outcome;
    // The end marker needed a line of its own, and the line break before it
    // stays in the briefing: it can complete a last "$S" line that had none.
    bool lineBreakAdded = false;
  };
  // Writes the briefing, encoded, to `path`, with the end marker after the
  // current scene (Save makes the last scene current first) unless the file
  // will hold one there already. The marker lives only in the file.
  Saved WriteTo(const std::string& path, WriteTargets targets);
  // The same with the writing left to `write`, which gets the text to write,
  // its end marker in it, and encodes and writes it (into a HOG entry).
  Saved WriteWith(const std::function<WriteOutcome(std::string_view text)>& write);

 private:
  // What StorePage writes over the current page: the kept text, or the page
  // box's with the page's marker line before it.
  std::string PageTextToStore(std::string_view pageBox) const;

  // Every change of the briefing's text goes through here: the history
  // records it, the version counts it.
  void SpliceBriefing(std::int32_t start, std::int32_t end, std::string_view text);
  void ShowPlace(const EditPlace& place);

  std::string briefingText_;
  std::uint64_t version_ = 0;
  EditHistory history_;
  // The briefing holds the current scene as sceneText_ holds it: nothing of
  // it waits for a StoreScene.
  bool sceneStored_ = false;
  // The index of the briefing's scenes reads briefingText_ where it stands. A
  // copy or a move of the document does not take it along: it would read the
  // other document's text, or the place a short text was moved from. The
  // copy or the moved-to document makes its own on first use.
  struct SceneIndexCache {
    std::optional<SceneIndex> index;
    std::uint64_t version = 0;
    SceneIndexCache() = default;
    SceneIndexCache(const SceneIndexCache&) {}
    SceneIndexCache& operator=(const SceneIndexCache&) {
      index.reset();
      return *this;
    }
  };
  mutable SceneIndexCache scenes_;
  std::string sceneText_;
  std::int32_t sceneStart_ = 0;
  std::int32_t sceneEnd_ = 0;
  // An edit spliced in by EditPageBox leaves the page's two texts to be
  // taken from the scene when next asked for: typing copies no page.
  void RefreshPageTexts() const;
  mutable bool pageTextsStale_ = false;
  mutable std::string pageText_;
  std::int32_t pageStart_ = 0;
  std::int32_t pageEnd_ = 0;
  int currentPage_ = 0;
  bool keepPageText_ = false;
  std::string pageMarker_;
  mutable std::string pageBoxText_;

  // The pages of sceneText_, found on first use after every change of it.
  const std::vector<TextRange>& Pages() const;
  void ForgetPages() { pagesFound_ = false; }
  mutable std::vector<TextRange> pages_;
  mutable bool pagesFound_ = false;
};

}  // namespace quillon::core
