#include "core/edit_history.h"

#include <algorithm>

namespace quillon::core {
namespace {

bool IsPureInsert(const TextChange& change) { return change.removed.empty() && !change.inserted.empty(); }
bool IsPureRemoval(const TextChange& change) { return !change.removed.empty() && change.inserted.empty(); }

// `text` holds `expected` at the 1-based position `at`.
bool Holds(const std::string& text, std::int32_t at, const std::string& expected) {
  const auto index = static_cast<std::size_t>(at) - 1;
  return at >= 1 && index <= text.size() && text.size() - index >= expected.size() &&
         text.compare(index, expected.size(), expected) == 0;
}

}  // namespace

void EditHistory::Clear() {
  done_.clear();
  undone_.clear();
  open_ = EditStep{};
  depth_ = 0;
  bytes_ = 0;
  joinTyping_ = false;
}

void EditHistory::Begin(EditKind kind, EditPlace before) {
  if (depth_++ > 0) return;
  open_ = EditStep{};
  open_.kind = kind;
  open_.before = before;
}

void EditHistory::Record(std::int32_t at, std::string_view removed, std::string_view inserted) {
  // Only what differs is kept: a store writes a whole scene back for one
  // character typed.
  const std::size_t shorter = std::min(removed.size(), inserted.size());
  std::size_t prefix = 0;
  while (prefix < shorter && removed[prefix] == inserted[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         removed[removed.size() - 1 - suffix] == inserted[inserted.size() - 1 - suffix]) {
    ++suffix;
  }
  if (prefix == removed.size() && prefix == inserted.size()) return;
  TextChange change{at + static_cast<std::int32_t>(prefix),
                    std::string(removed.substr(prefix, removed.size() - prefix - suffix)),
                    std::string(inserted.substr(prefix, inserted.size() - prefix - suffix))};
  if (depth_ == 0) {
    // A change outside any step: a step of its own, where the user is.
    const EditPlace place = done_.empty() ? EditPlace{} : done_.back().after;
    Begin(EditKind::Command, place);
    open_.changes.push_back(std::move(change));
    End(place);
    return;
  }
  open_.changes.push_back(std::move(change));
}

void EditHistory::AttachToLast(std::int32_t at, std::string_view removed, std::string_view inserted) {
  if (depth_ > 0) {
    Record(at, removed, inserted);
    return;
  }
  if (done_.empty()) return;
  EditStep& last = done_.back();
  bytes_ -= BytesOf(last);
  last.changes.push_back({at, std::string(removed), std::string(inserted)});
  bytes_ += BytesOf(last);
  joinTyping_ = false;
}

const EditStep* EditHistory::Current() const {
  if (depth_ > 0) return &open_;
  return done_.empty() ? nullptr : &done_.back();
}

EditStep* EditHistory::CurrentForUpdate() {
  if (depth_ > 0) return &open_;
  return done_.empty() ? nullptr : &done_.back();
}

std::size_t EditHistory::BytesOf(const EditStep& step) {
  std::size_t bytes = sizeof(EditStep) + step.changes.capacity() * sizeof(TextChange);
  for (const TextChange& change : step.changes) bytes += change.removed.capacity() + change.inserted.capacity();
  return bytes;
}

bool EditHistory::JoinTyping(const EditStep& step) {
  if (!joinTyping_ || done_.empty() || step.kind != EditKind::Typing || step.changes.size() != 1) return false;
  EditStep& last = done_.back();
  if (last.kind != EditKind::Typing || last.changes.size() != 1 || last.after.sceneStart != step.before.sceneStart ||
      last.after.page != step.before.page) {
    return false;
  }
  TextChange& run = last.changes.front();
  const TextChange& next = step.changes.front();
  // One character typed after the run, or one deleted just before it
  // (Backspace) or at it (Delete). A line break is a step of its own.
  const bool typed = IsPureInsert(run) && IsPureInsert(next) && next.inserted.size() == 1 &&
                     next.inserted != "\r" && next.inserted != "\n" &&
                     next.at == run.at + static_cast<std::int32_t>(run.inserted.size());
  const bool backspace = IsPureRemoval(run) && IsPureRemoval(next) && next.removed.size() == 1 && next.at + 1 == run.at;
  const bool forward = IsPureRemoval(run) && IsPureRemoval(next) && next.removed.size() == 1 && next.at == run.at;
  if (!typed && !backspace && !forward) return false;
  bytes_ -= BytesOf(last);
  if (typed) run.inserted += next.inserted;
  if (backspace) {
    run.removed.insert(0, next.removed);
    run.at = next.at;
  }
  if (forward) run.removed += next.removed;
  last.after = step.after;
  bytes_ += BytesOf(last);
  return true;
}

void EditHistory::End(EditPlace after) {
  if (depth_ == 0 || --depth_ > 0) return;
  EditStep step = std::move(open_);
  open_ = EditStep{};
  if (step.changes.empty()) return;
  step.after = after;
  // Anything done anew leaves nothing to redo.
  for (const EditStep& undone : undone_) bytes_ -= BytesOf(undone);
  undone_.clear();
  const bool single = step.changes.size() == 1;
  const TextChange& change = step.changes.front();
  const bool startsRun = step.kind == EditKind::Typing && single &&
                         ((IsPureInsert(change) && change.inserted.size() == 1 && change.inserted != "\r" &&
                           change.inserted != "\n") ||
                          (IsPureRemoval(change) && change.removed.size() == 1));
  if (!JoinTyping(step)) {
    bytes_ += BytesOf(step);
    done_.push_back(std::move(step));
  }
  joinTyping_ = startsRun;
  Trim();
}

void EditHistory::Trim() {
  // The newest step stays, whatever it takes: the last change can always be
  // undone.
  while (bytes_ > budget_ && !undone_.empty()) {
    bytes_ -= BytesOf(undone_.front());
    undone_.pop_front();
  }
  while (bytes_ > budget_ && done_.size() > 1) {
    bytes_ -= BytesOf(done_.front());
    done_.pop_front();
  }
}

const EditStep* EditHistory::Lost() {
  // Something changed the text behind the history's back: nothing of it can
  // be trusted any more.
  Clear();
  return nullptr;
}

const EditStep* EditHistory::Undo(std::string& text) {
  if (depth_ > 0 || done_.empty()) return nullptr;
  const EditStep& step = done_.back();
  if (step.changes.size() == 1) {
    // The common case, in place.
    const TextChange& change = step.changes.front();
    if (!Holds(text, change.at, change.inserted)) return Lost();
    text.replace(static_cast<std::size_t>(change.at) - 1, change.inserted.size(), change.removed);
  } else {
    // Backwards: each change was made on the text the one before it left.
    // On a copy, so that a step that does not fit leaves the text whole.
    std::string work = text;
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
      if (!Holds(work, change->at, change->inserted)) return Lost();
      work.replace(static_cast<std::size_t>(change->at) - 1, change->inserted.size(), change->removed);
    }
    text = std::move(work);
  }
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  joinTyping_ = false;
  return &undone_.back();
}

const EditStep* EditHistory::Redo(std::string& text) {
  if (depth_ > 0 || undone_.empty()) return nullptr;
  const EditStep& step = undone_.back();
  std::string work;
  if (step.changes.size() > 1) work = text;
  std::string& target = step.changes.size() > 1 ? work : text;
  for (const TextChange& change : step.changes) {
    if (!Holds(target, change.at, change.removed)) return Lost();
    target.replace(static_cast<std::size_t>(change.at) - 1, change.removed.size(), change.inserted);
  }
  if (step.changes.size() > 1) text = std::move(work);
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  joinTyping_ = false;
  return &done_.back();
}

}  // namespace quillon::core
