// The file the briefing is edited in, as the main window knows it: where it
// is, whether it is new, and whether it was changed since. Its accessors
// keep the window's own names; only the operations below change them.
#pragma once

#include <string>
#include <utility>

namespace quillon::editor {

class EditedFile {
 public:
  // Full path of the briefing file; empty at start. New leaves it unchanged.
  const std::string& CurrentFileName() const { return currentFileName_; }
  // The entry of the HOG at CurrentFileName that the briefing was opened
  // from, which Save writes it back into; empty for a briefing file.
  const std::string& HogEntry() const { return hogEntry_; }
  // Set by New until the briefing is saved or another one opened: it has no
  // file of its own yet, so Save proposes a new name, not CurrentFileName's.
  bool Untitled() const { return untitled_; }
  // Set when the document was changed since the last Open, New or successful Save.
  bool Modified() const { return modified_; }

  // Open took the briefing from `path` (from its entry `hogEntry` when a HOG).
  void Opened(std::string path, std::string hogEntry) {
    currentFileName_ = std::move(path);
    hogEntry_ = std::move(hogEntry);
    untitled_ = false;
    modified_ = false;
  }
  // New made a briefing with no file; CurrentFileName still names the folder
  // that Save proposes.
  void StartedNew() {
    untitled_ = true;
    modified_ = false;
  }
  // Any change of the briefing, undo and redo included.
  void Changed() { modified_ = true; }
  // Whether Save writes back into the HOG entry, with no dialog.
  bool SavesIntoHog() const { return !hogEntry_.empty() && !untitled_; }
  // Save is writing the briefing to `path`, which CurrentFileName names from
  // now on, while the write runs; returns the name it had, for NotSaved.
  std::string SavingTo(std::string path) { return std::exchange(currentFileName_, std::move(path)); }
  // The write failed: CurrentFileName names `previous` again, the file it
  // named before SavingTo.
  void NotSaved(std::string previous) { currentFileName_ = std::move(previous); }
  // Save wrote the briefing to CurrentFileName (into its HOG entry when
  // `intoHog`; else it is a briefing file of its own from now on).
  void Saved(bool intoHog) {
    modified_ = false;
    untitled_ = false;
    if (!intoHog) hogEntry_.clear();
  }

 private:
  std::string currentFileName_;
  std::string hogEntry_;
  bool untitled_ = false;
  bool modified_ = false;
};

}  // namespace quillon::editor
