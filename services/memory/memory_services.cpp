/*
 * Holds list and text box contents in plain strings and indexes, and answers message boxes,
 * dialogs and file dialogs from queues filled beforehand. Program calls and simulated user actions
 * change the same state, but in the text box only the user's path records an edit and runs the
 * edit handler. The modal services record what was asked, take the front answer off its queue,
 * then act on it or return it. A question that finds no answer throws UnscriptedQuestion, so the
 * queues must be filled in the order the program will ask.
 */
#include "services/memory/memory_services.h"

#include <algorithm>
#include <stdexcept>

#include "core/codes.h"

namespace quillon::services {

// ---- MemoryList -------------------------------------------------------------

void MemoryList::Clear() {
  entries_.clear();
  selected_ = -1;
}

void MemoryList::Append(std::string_view text) { entries_.emplace_back(text); }

// Drops the selection even if the new texts equal the old ones, and runs no selection handler.
void MemoryList::Assign(std::vector<std::string> texts) {
  entries_ = std::move(texts);
  selected_ = -1;
}

void MemoryList::Insert(int position, std::string_view text) {
  // A position equal to Count() is allowed and appends.
  if (position < 0 || position > Count()) throw std::out_of_range("list position");
  entries_.insert(entries_.begin() + position, std::string(text));
  // Keeps the same entry selected: with entry 2 selected, an insert at 2 pushes it to 3.
  if (selected_ >= position) ++selected_;
}

void MemoryList::Remove(int position) {
  if (position < 0 || position >= Count()) throw std::out_of_range("list position");
  entries_.erase(entries_.begin() + position);
  if (selected_ == position) {
    // The entry that moves into the gap does not inherit the selection, and the handler is not
    // told.
    selected_ = -1;
  } else if (selected_ > position) {
    --selected_;
  }
}

std::string MemoryList::Text(int position) const {
  if (position < 0 || position >= Count()) throw std::out_of_range("list position");
  return entries_[static_cast<std::size_t>(position)];
}

void MemoryList::Select(int position) {
  if (position < -1 || position >= Count()) throw std::out_of_range("list position");
  if (position == selected_) return;
  // Set before the handler runs, so that a handler calling Selected() sees the new entry. Choosing
  // -1 clears the selection silently.
  selected_ = position;
  if (position >= 0) RunSelectionHandler();
}

int MemoryList::FindExact(std::string_view text) const {
  // The first match wins when several entries differ only in case.
  const auto hit = std::find_if(entries_.begin(), entries_.end(),
                                [&](const std::string& entry) { return core::EqualsNoCase(entry, text); });
  return hit == entries_.end() ? -1 : static_cast<int>(hit - entries_.begin());
}

// ---- MemoryTextBox ----------------------------------------------------------

void MemoryTextBox::SetText(std::string_view text) {
  text_ = text;
  start_ = length_ = 0;
  marks_.clear();
}

void MemoryTextBox::ClampSelection() {
  const int size = static_cast<int>(text_.size());
  // The start goes first because the length's upper bound depends on it, and that bound must not
  // be negative for std::clamp. In a text of 6, a selection of 10 from 4 becomes 2 from 4.
  start_ = std::clamp(start_, 0, size);
  length_ = std::clamp(length_, 0, size - start_);
}

void MemoryTextBox::SetSelection(int start, int length) {
  start_ = start;
  length_ = length;
  ClampSelection();
}

void MemoryTextBox::ReplaceSelection(std::string_view text) {
  text_.replace(static_cast<std::size_t>(start_), static_cast<std::size_t>(length_), text);
  // The old end of the selection, taken before start_ and length_ change. Marks at or after it
  // shift by the difference in length: replacing 2 characters at 0 with 3 moves a mark from 4 to
  // 5. A mark strictly inside the replaced range falls back to its start.
  const int end = start_ + length_;
  for (int& mark : marks_) {
    if (mark >= end) {
      mark += static_cast<int>(text.size()) - length_;
    } else if (mark > start_) {
      mark = start_;
    }
  }
  start_ += static_cast<int>(text.size());
  length_ = 0;
}

int MemoryTextBox::LineStartOfCaret() const {
  // The caret counts as the end of the selection, so a selection over several lines gives the
  // start of its last one.
  const auto caret = static_cast<std::size_t>(start_ + length_);
  const auto lineBreak = std::string_view(text_).substr(0, caret).rfind("\r\n");
  return lineBreak == std::string_view::npos ? 0 : static_cast<int>(lineBreak + 2);
}

int MemoryTextBox::LineLength(int index) const {
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(text_.size())));
  const std::string_view text = text_;
  // Searching only the text before the index finds the break that opens its line. In "ab\r\ncde",
  // index 5 gives start 4 and length 3. An index between CR and LF still belongs to the line that
  // the pair ends.
  const auto before = text.substr(0, at).rfind("\r\n");
  const std::size_t start = before == std::string_view::npos ? 0 : before + 2;
  const auto end = text.find("\r\n", start);
  return static_cast<int>((end == std::string_view::npos ? text.size() : end) - start);
}

void MemoryTextBox::MarkLines(const std::vector<int>& lines) {
  marks_.clear();
  const std::string_view text = text_;
  for (const int line : lines) {
    std::size_t at = 0;
    // Lines count from 1, so line n starts after n - 1 breaks. A line past the end of the text
    // leaves `at` at npos and gets no mark.
    for (int l = 1; l < line && at != std::string_view::npos; ++l) {
      at = text.find("\r\n", at);
      if (at != std::string_view::npos) at += 2;
    }
    if (line >= 1 && at != std::string_view::npos) marks_.push_back(static_cast<int>(at));
  }
}

std::vector<int> MemoryTextBox::MarkedLines() const {
  std::vector<int> lines;
  const std::string_view text = text_;
  for (const int mark : marks_) {
    int line = 1;
    // Counts the breaks that begin before the mark. When none is left, find returns npos, the
    // largest value, which also ends the loop.
    for (std::size_t at = text.find("\r\n"); at < static_cast<std::size_t>(mark); at = text.find("\r\n", at + 2)) {
      ++line;
    }
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  // Edits can bring several marks onto one line, which is then reported once.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

void MemoryTextBox::Type(std::string_view keys) {
  if (!enabled_) return;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // For the pair the filter is asked about CR alone, and a refusal skips both characters, so LF
    // is never offered by itself.
    const bool enter = keys.substr(i, 2) == "\r\n";
    if (!AcceptsCharacter(keys[i])) {
      if (enter) ++i;
      continue;
    }
    // Each key is an edit of its own and runs the handler; the first one replaces the selection,
    // the rest insert at the caret.
    UserEdit(enter ? keys.substr(i++, 2) : keys.substr(i, 1));
  }
}

void MemoryTextBox::UserReplaceSelection(std::string_view text) {
  if (!enabled_) return;
  UserEdit(text);
}

void MemoryTextBox::UserEdit(std::string_view text) {
  // Copied first, because ReplaceSelection moves the start and zeroes the length. The edit is
  // stored before the handler runs, so the handler can read it through LastEdit().
  const int start = start_;
  const int removed = length_;
  ReplaceSelection(text);
  lastEdit_ = Edit{start, removed, std::string(text), static_cast<int>(text_.size())};
  RunEditHandler();
}

// ---- MemoryMessageBoxes -----------------------------------------------------

Answer MemoryMessageBoxes::Present(std::string_view text, std::string_view title, Buttons buttons,
                                Icon icon) {
  // Logged before an answer is sought, so a question that throws is in the log too.
  const ShownMessage& message =
      log_.emplace_back(ShownMessage{std::string(text), std::string(title), buttons, icon});
  if (observer_) observer_(message);
  // An OK box uses up no scripted answer.
  if (buttons == Buttons::Ok) return Answer::Ok;
  Answer answer;
  if (!script_.empty()) {
    answer = script_.front();
    script_.pop_front();
  } else if (answerer_) {
    answer = answerer_(message);
  } else {
    throw UnscriptedQuestion{"no answer scripted for the question: " + message.text};
  }
  // Closing a Yes/No box counts as No.
  if (buttons == Buttons::YesNo && answer == Answer::Cancel) answer = Answer::No;
  if (answer == Answer::Ok) throw std::logic_error("OK answers a question: " + message.text);
  return answer;
}

// ---- MemoryDialogs ----------------------------------------------------------

void MemoryDialogs::ShowModal(services::Window window) {
  shown_.push_back(window);
  // This lookup creates an empty queue for a window that was never scripted, which is why
  // ScriptDone looks at each queue and not at whether the map is empty.
  auto& answers = dialogs_[window];
  if (answers.empty()) {
    throw UnscriptedQuestion{"no answer scripted for window " +
                             std::to_string(static_cast<int>(window))};
  }
  // Taken off the queue before it runs, so a script that opens the same window again gets the next
  // answer and not itself.
  const DialogScript answer = std::move(answers.front());
  answers.pop_front();
  answer();
}

std::string MemoryDialogs::PromptForText(std::string_view prompt, std::string_view title,
                                         std::string_view defaultText) {
  prompts_.push_back({std::string(prompt), std::string(title), std::string(defaultText)});
  shown_.push_back(services::Window::Frm_Input);
  if (promptAnswers_.empty()) {
    throw UnscriptedQuestion{"no answer scripted for the prompt: " + std::string(prompt)};
  }
  const auto answer = std::move(promptAnswers_.front());
  promptAnswers_.pop_front();
  return answer(defaultText);
}

std::optional<std::size_t> MemoryDialogs::ChooseFromList(std::string_view prompt, std::string_view title,
                                                         const std::vector<std::string>& items) {
  // An empty list is neither recorded nor answered, and the scripted choice stays for the next
  // chooser.
  if (items.empty()) return std::nullopt;
  choices_.push_back({std::string(prompt), std::string(title), items});
  if (choiceAnswers_.empty()) {
    throw UnscriptedQuestion{"no answer scripted for the list chooser: " + std::string(prompt)};
  }
  const auto answer = std::move(choiceAnswers_.front());
  choiceAnswers_.pop_front();
  const std::optional<std::size_t> chosen = answer(items);
  // With 3 items only 0 to 2 pass; no value stands for Cancel and skips the check.
  if (chosen && *chosen >= items.size()) {
    throw std::logic_error("the scripted choice " + std::to_string(*chosen) + " is not one of " +
                           std::to_string(items.size()) + " items");
  }
  return chosen;
}

void MemoryDialogs::ScriptChoice(std::optional<std::size_t> answer) {
  choiceAnswers_.push_back([answer](const std::vector<std::string>&) { return answer; });
}

void MemoryDialogs::ScriptChoiceWith(
    std::function<std::optional<std::size_t>(const std::vector<std::string>& items)> answer) {
  choiceAnswers_.push_back(std::move(answer));
}

void MemoryDialogs::ScriptPrompt(std::string answer) {
  promptAnswers_.push_back([answer = std::move(answer)](std::string_view) { return answer; });
}

void MemoryDialogs::ScriptPrompt(std::function<std::string(std::string_view)> answer) {
  promptAnswers_.push_back(std::move(answer));
}

bool MemoryDialogs::ScriptDone() const {
  return promptAnswers_.empty() && choiceAnswers_.empty() &&
         std::all_of(dialogs_.begin(), dialogs_.end(), [](const auto& entry) { return entry.second.empty(); });
}

// ---- MemoryFileDialogs ------------------------------------------------------

services::FileChoice MemoryFileDialogs::Next(const services::FileDialogOptions& options) {
  shown_.push_back(options);
  if (script_.empty()) throw UnscriptedQuestion{"no answer scripted for a file dialog"};
  Scripted next = std::move(script_.front());
  script_.pop_front();
  // The entry has already left the queue, so this function may script further dialogs.
  if (next.afterChoosing) next.afterChoosing();
  return std::move(next.choice);
}

services::FileChoice MemoryFileDialogs::Open(const services::FileDialogOptions& options) { return Next(options); }
services::FileChoice MemoryFileDialogs::Save(const services::FileDialogOptions& options) { return Next(options); }

void MemoryFileDialogs::ScriptPath(std::string path) {
  ScriptChoice({services::FileChoice::Status::Chosen, std::move(path), {}});
}

void MemoryFileDialogs::ScriptCancel() { ScriptChoice({services::FileChoice::Status::Cancelled, {}, {}}); }

}  // namespace quillon::services
