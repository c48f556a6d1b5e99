// The undo history of a briefing: every change of its text as the splices
// that made it, grouped into the steps the user undoes and redoes one at a
// time.
//
// A step holds only what changed (the characters taken out and those put in
// at one place, for each splice), never a copy of the text, and where the
// user was before and after it. Typing joins the step before it as text
// editors join it: characters typed one after another, characters deleted one
// after another with Backspace or Delete; anything else (a paste, a word
// deleted at once, a line break, a command) is a step of its own.
//
// The history keeps at most `budget` bytes of changes and of its own
// bookkeeping; the oldest steps go first. Positions are 1-based, as in the
// briefing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::core {

// Where the user was: the scene (where its "$S" stands; 0 for none), the page
// (1-based; 0 for none) and the caret in the page box (0-based).
struct EditPlace {
  std::int32_t sceneStart = 0;
  int page = 0;
  int caret = 0;
  friend bool operator==(const EditPlace&, const EditPlace&) = default;
};

// One splice of the text: at `at`, `removed` gave way to `inserted`.
struct TextChange {
  std::int32_t at = 1;
  std::string removed;
  std::string inserted;
};

enum class EditKind { Typing, Command };

struct EditStep {
  EditKind kind = EditKind::Command;
  std::vector<TextChange> changes;
  EditPlace before;
  EditPlace after;
};

class EditHistory {
 public:
  // 64 times the largest briefing the games read (65,000 bytes), in round
  // figures: a whole briefing deleted and put back many times over.
  static constexpr std::size_t DefaultBudget = std::size_t{4} << 20;

  explicit EditHistory(std::size_t budget = DefaultBudget) : budget_(budget) {}

  // Nothing to undo or redo.
  void Clear();

  // Opens a step; the changes recorded until the matching End belong to it.
  // A Begin inside an open step joins that step.
  void Begin(EditKind kind, EditPlace before);
  bool IsOpen() const { return depth_ > 0; }
  // Takes `removed` at `at` giving way to `inserted`, trimmed to what
  // differs. Outside an open step the change is a step of its own.
  void Record(std::int32_t at, std::string_view removed, std::string_view inserted);
  // Closes the step: an empty one is dropped, typing joins the step before
  // when it goes on from it, and any other step ends the typing before it.
  void End(EditPlace after);
  // The step being recorded, or the last one done; null when there is none.
  const EditStep* Current() const;
  EditStep* CurrentForUpdate();

  // A change that belongs to the last step done (or to the open one): it
  // goes back with that step. Nothing when there is none.
  void AttachToLast(std::int32_t at, std::string_view removed, std::string_view inserted);

  // The next typing starts a step of its own (the user went elsewhere).
  void EndTypingRun() { joinTyping_ = false; }

  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Takes the last step back out of `text` (or puts the last step undone
  // into it again) and returns it; null when there is none, or when the text
  // does not hold what the step left there (the history is then cleared, and
  // the text left as it is).
  const EditStep* Undo(std::string& text);
  const EditStep* Redo(std::string& text);

  std::size_t Steps() const { return done_.size() + undone_.size(); }
  // What the steps take, bookkeeping included.
  std::size_t Bytes() const { return bytes_; }
  std::size_t Budget() const { return budget_; }

 private:
  static std::size_t BytesOf(const EditStep& step);
  bool JoinTyping(const EditStep& step);
  void Trim();
  const EditStep* Lost();

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::deque<EditStep> done_;
  std::deque<EditStep> undone_;
  EditStep open_;
  int depth_ = 0;
  bool joinTyping_ = false;
};

}  // namespace quillon::core
