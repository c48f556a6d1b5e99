// The file the briefing is edited in, as the main window knows it: where it
// is, whether it is new, and whether it was changed since. Its fields are
// the window's own names; the commands change them by the operations below.
#pragma once

#include <string>

namespace quillon::editor {

struct EditedFile {
  // Full path of the briefing file; empty at start. New leaves it unchanged.
  std::string CurrentFileName;
  // The entry of the HOG at CurrentFileName that the briefing was opened
  // from, which Save writes it back into; empty for a briefing file.
  std::string HogEntry;
  // Set by New until the briefing is saved or another one opened: it has no
  // file of its own yet, so Save proposes a new name, not CurrentFileName's.
  bool Untitled = false;
  // Set when the document was changed since the last Open, New or successful Save.
  bool Modified = false;

  // Open took the briefing from `path` (from its entry `hogEntry` when a HOG).
  void Opened(std::string path, std::string hogEntry) {
    CurrentFileName = std::move(path);
    HogEntry = std::move(hogEntry);
    Untitled = false;
    Modified = false;
  }
  // New made a briefing with no file; CurrentFileName still names the folder
  // that Save proposes.
  void StartedNew() {
    Untitled = true;
    Modified = false;
  }
  // Any change of the briefing, undo and redo included.
  void Changed() { Modified = true; }
  // Whether Save writes back into the HOG entry, with no dialog.
  bool SavesIntoHog() const { return !HogEntry.empty() && !Untitled; }
  // Save wrote the briefing to CurrentFileName (into its HOG entry when
  // `intoHog`; else it is a briefing file of its own from now on).
  void Saved(bool intoHog) {
    Modified = false;
    Untitled = false;
    if (!intoHog) HogEntry.clear();
  }
};

}  // namespace quillon::editor
