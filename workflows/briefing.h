// The editor's workflows on a briefing, without windows: Open's reading and
// taking on of a file, the choice and the selection of a scene list entry,
// and the bytes Save writes. The main window's commands and quillon-cli both
// run them, so that the tool reads, selects, checks and saves a briefing as
// the editor does; each reports what became of it as a value, and the caller
// words it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/briefing_file.h"
#include "core/document.h"
#include "core/files.h"

namespace quillon::workflows {

// A briefing as the editor holds it: the document, its game (1 for
// Descent 1, 2 for Descent 2), its scene list's labels and the entry
// selected in that list (-1 for none).
struct Briefing {
  core::Document document;
  std::int16_t editMode = 2;
  std::vector<std::string> scenes;
  int selected = -1;
};

// What Open made of a file.
struct Opened {
  core::OpenedBriefing::Status status = core::OpenedBriefing::Status::Failed;
  core::FileFailure failure;  // with Failed
  // Data followed an end marker; it stays as the end of the last scene.
  bool dataAfterEndMarker = false;
  // With Opened and NotABriefing: the file as read, decoded, its end marker
  // still in it, as the game reads it.
  std::string file;
  // With Opened: the briefing taken on, nothing selected yet, and the entry
  // Open selects (FirstEntryFor).
  Briefing briefing;
  int firstEntry = 0;
};

// Reads `path` as Open does (core::OpenBriefing) and, when it is a briefing,
// takes it on: the game detected and the scene list made.
Opened Open(const std::string& path, core::Reader reader);
// The same for the entry `entry` of the HOG archive at `path`
// (core::OpenBriefingInHog).
Opened OpenInHog(const std::string& path, std::string_view entry);

// The entry Open selects in the scene list of `document`'s briefing: the
// first whose level finds a scene (the rule of core::SceneIndex, asked of the
// document's own index of its scenes); 0 when none does (that entry then
// reports its failure).
int FirstEntryFor(const core::Document& document);

// Whether Save selects the last entry of the scene list, labelled
// `lastLabel` (empty for an empty list), before it writes, so that the end
// marker goes after the last scene: when its scene loads. One that does not
// load is not selected: that would report a failure in the middle of a save
// that works.
bool SaveSelectsLastEntry(const core::Document& document, std::string_view lastLabel);

// The entry to load when entry `target` was chosen from a list of `listed`
// entries and the store of `document`'s current scene left `count`: the
// entries after the stored scene moved by the scenes it gained or lost. -1
// when the list is empty. The current scene's entry is looked up only when
// the count changed.
int EntryAfterStore(int target, int listed, int count, const core::Document& document);

// What selecting an entry did.
enum class Selection {
  Unchanged,   // the entry was selected already
  Loaded,      // its scene is current, page 1 shown
  NotLoaded,   // its scene does not load ("Error loading scene"); the one that was current stays
  NoEntry,     // the list is empty, or the entry lies outside it
};

// Selects scene list entry `entry` as the editor's list does: the page
// (`pageBox`, what the page box holds) and the scene stored, the list made
// again when the store changed it, and the entry's scene loaded with its
// page 1 shown.
Selection SelectEntry(Briefing& briefing, int entry, std::string_view pageBox);
// The same with the page box showing the document's page as it is.
Selection SelectEntry(Briefing& briefing, int entry);

// Open's selection of the first entry that loads (FirstEntryFor), when the
// list has any; with no page shown afterwards, nothing is current, so that no
// store writes an edit that no page box showed.
Selection SelectFirstEntry(Briefing& briefing);

// The page to show when page `target` was chosen from a list of `listed`
// pages and the store of page `stored` left `count`: the pages after the
// stored one moved by the pages it gained or lost.
int PageAfterStore(int target, int listed, int stored, int count);

// What selecting a page did.
enum class PageSelection {
  Shown,       // page `n` is current
  OutOfRange,  // the scene has no such page ("Page number out of range"); the page stays
  NoPage,      // no page is current to select from
};

// Selects page `n` (from 1) of the current scene as the page list does: the
// page box's text (`pageBox`) stored, then page `n` shown, moved by the pages
// the store gained or lost.
PageSelection SelectPage(core::Document& document, int n, std::string_view pageBox);
// The same with the page box showing the document's page as it is.
PageSelection SelectPage(core::Document& document, int n);

// The decoded bytes Save writes for `document` (`pageBox` the page box's
// text), end marker included, the document left as it is: the page and the
// scene stored, and the end marker after the scene of the scene list's last
// entry when that loads, otherwise after the current scene. The checker
// checks these, so that the editor's findings are those quillon-cli check
// gives for the file Save writes.
std::string SavedText(const core::Document& document, std::string_view pageBox);

// Save's steps after its dialog: the page and the scene stored, the last
// entry selected when it loads, the briefing written, encoded, to `path`
// (a regular file only).
core::Document::Saved Save(Briefing& briefing, const std::string& path);

}  // namespace quillon::workflows
