// The model's promises, checked on a headless editor between two user steps.
//
// The page box holds the user's edit until the next store, so the text as a
// store would leave it is worked out on copies (StoredCopy) without storing:
// storing at every step would hide every fault that needs an edit to wait
// for a later store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/headless_editor.h"

namespace quillon::fuzz {

// The model and the controls as they stand, to go with a fault.
std::string Describe(const editor::HeadlessEditor& h);

// The briefing with the open page and scene stored, and where they stand in it.
struct StoredState {
  std::string briefing;
  std::string scene;
  bool sceneCurrent = false;
  bool pageCurrent = false;
  // 0-based, in `briefing`: the current scene, and the current page with its
  // hidden marker line; empty ranges when none is current.
  std::size_t sceneBegin = 0, sceneEnd = 0;
  std::size_t pageBegin = 0, pageEnd = 0;
};

// Faults when a position lies outside the text it indexes.
StoredState StoredCopy(editor::HeadlessEditor& h, std::string_view context);

// The model's invariants: the ranges inside their texts, the current page's
// text where its range says, no one-shot flag left over, the scene list equal
// to the labels of the text, the page list "1" to the number of pages with
// the current page selected. Returns the stored state it worked out.
StoredState CheckEditor(editor::HeadlessEditor& h, std::string_view context);

// After a scene command that added a scene (`was` the stored briefing
// before it): the scene added is the current one, and a scene list entry
// loads it unless an end marker ahead of it ends the listing. A command
// must leave no scene that no entry can reach.
void CheckAddedScene(editor::HeadlessEditor& h, std::string_view was, const StoredState& after,
                     std::string_view context);

// Right after a selection: the page box shows page CurrentPage of the current
// scene as ShowPage shows it, and that page's range is where FindPage puts it.
void CheckShownPage(editor::HeadlessEditor& h, std::string_view context);

// No message reported an unexpected failure ("Error #"), and no page was
// asked for that the lists do not hold, since message `from` of the log.
void CheckNoFailureShown(const editor::HeadlessEditor& h, std::size_t from, std::string_view context);

// The last "$S" of a saved file's text ends the briefing (no digit 1 to 9
// follows it): the games stop reading there.
bool EndsWithEndMarker(std::string_view text);

// True when some "$S" in the text is not followed by a digit from 1 to 9.
bool HoldsEndMarker(std::string_view text);

// True when the text is kept byte for byte by a save and a read: no
// character 0x8F (it encodes to the LF byte), and no end marker (a pasted
// one: the read takes it out again). A lone CR or LF is kept.
bool SurvivesSaving(std::string_view text);

}  // namespace quillon::fuzz
