// The window system services in memory.
//
// The command-line tool and the headless tests run the program on these. They
// keep the same rules as the Qt form: a list runs its selection handling only
// when a new entry becomes selected, a text box counts CR LF as two
// characters, and a message box, dialog or file dialog is answered by whoever
// drives the program: a script of answers given in advance, or a function.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/services.h"

namespace quillon::services {

using services::Answer;
using services::Buttons;
using services::Icon;

class MemoryControl : public services::Control {
 public:
  explicit MemoryControl(bool enabled = true) : enabled_(enabled) {}
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void SetFocus() override { ++focusCount_; }
  int FocusCount() const { return focusCount_; }

 private:
  bool enabled_;
  int focusCount_ = 0;
};

class MemoryCaption : public services::Caption {
 public:
  explicit MemoryCaption(std::string text = {}) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = text; }

 private:
  std::string text_;
};

class MemoryList : public services::ListControl {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void SetFocus() override {}

  void Clear() override;
  void Append(std::string_view text) override;
  void Assign(std::vector<std::string> texts) override;
  void Insert(int position, std::string_view text) override;
  void Remove(int position) override;
  int Count() const override { return static_cast<int>(entries_.size()); }
  std::string Text(int position) const override;
  int Selected() const override { return selected_; }
  void Select(int position) override;
  int FindExact(std::string_view text) const override;

  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
  int selected_ = -1;
  bool enabled_ = true;
};

class MemoryTextBox : public services::TextBox {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void SetFocus() override { ++focusCount_; }
  int FocusCount() const { return focusCount_; }

  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;
  int SelStart() const override { return start_; }
  int SelLength() const override { return length_; }
  void SetSelection(int start, int length) override;
  void ReplaceSelection(std::string_view text) override;
  int LineStartOfCaret() const override;
  int LineLength(int index) const override;
  void MarkLines(const std::vector<int>& lines) override;
  std::vector<int> MarkedLines() const override;

  // The user at work: each character of `keys` is typed in turn, through the
  // character filter; a CR LF pair is the Enter key.
  void Type(std::string_view keys);
  // The user replaces the selection without the keyboard (paste, drop,
  // delete): no character filter applies.
  void UserReplaceSelection(std::string_view text);
  std::optional<Edit> LastEdit() const override { return lastEdit_; }

 private:
  void ClampSelection();

  // Replaces the selection as the user does, the edit handler told.
  void UserEdit(std::string_view text);

  std::string text_;
  std::optional<Edit> lastEdit_;
  // Each mark as the start of its line: an edit before it moves it along, an
  // edit that takes its line's start away leaves it where the edit was.
  std::vector<int> marks_;
  int start_ = 0;
  int length_ = 0;
  bool enabled_ = true;
  int focusCount_ = 0;
};

// A message that was shown, as the log of MemoryMessageBoxes keeps it.
struct ShownMessage {
  std::string text;
  std::string title;  // empty: the application title
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
};

// Answers OK boxes with Ok; questions from the script, in order, or from the
// answering function when the script is empty. Without either, a question is
// a fault of whoever drives the program, and Show throws.
class MemoryMessageBoxes : public services::MessageBoxes {
 public:
  using Answerer = std::function<Answer(const ShownMessage&)>;

  void Script(std::initializer_list<Answer> answers) { script_.insert(script_.end(), answers); }
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
  // Called for every message as it is shown (the command-line tool prints).
  void SetObserver(std::function<void(const ShownMessage&)> observer) { observer_ = std::move(observer); }

  const std::vector<ShownMessage>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  bool ScriptDone() const { return script_.empty(); }

 protected:
  Answer Present(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override;

 private:
  std::deque<Answer> script_;
  Answerer answerer_;
  std::function<void(const ShownMessage&)> observer_;
  std::vector<ShownMessage> log_;
};

// Dialogs and prompts answered by a script. A scripted dialog is a function
// that does to the shared state what the user's answer in that window would
// do; a prompt answer is the text the user confirms ("" for Cancel).
class MemoryDialogs : public services::Dialogs {
 public:
  using DialogScript = std::function<void()>;

  void ShowModal(services::Window window) override;
  std::string PromptForText(std::string_view prompt, std::string_view title,
                            std::string_view defaultText) override;
  std::optional<std::size_t> ChooseFromList(std::string_view prompt, std::string_view title,
                                            const std::vector<std::string>& items) override;

  void Script(services::Window window, DialogScript answer) { dialogs_[window].push_back(std::move(answer)); }
  // A prompt answer; a function may look at the prompt's default text.
  void ScriptPrompt(std::string answer);
  void ScriptPrompt(std::function<std::string(std::string_view defaultText)> answer);

  // A list chooser's answer: the position chosen, nothing for Cancel; a
  // function may look at the items (and do what the user's world does
  // while the chooser is up). A position outside the items is a fault of
  // the test: std::logic_error.
  void ScriptChoice(std::optional<std::size_t> answer);
  void ScriptChoiceWith(std::function<std::optional<std::size_t>(const std::vector<std::string>& items)> answer);

  struct Prompt {
    std::string prompt, title, defaultText;
  };
  const std::vector<Prompt>& Prompts() const { return prompts_; }
  struct Choice {
    std::string prompt, title;
    std::vector<std::string> items;
  };
  const std::vector<Choice>& Choices() const { return choices_; }
  const std::vector<services::Window>& Shown() const { return shown_; }
  bool ScriptDone() const;

 private:
  std::map<services::Window, std::deque<DialogScript>> dialogs_;
  std::deque<std::function<std::string(std::string_view)>> promptAnswers_;
  std::vector<Prompt> prompts_;
  std::deque<std::function<std::optional<std::size_t>(const std::vector<std::string>&)>> choiceAnswers_;
  std::vector<Choice> choices_;
  std::vector<services::Window> shown_;
};

// File dialogs answered by a script of choices.
class MemoryFileDialogs : public services::FileDialogs {
 public:
  services::FileChoice Open(const services::FileDialogOptions& options) override;
  services::FileChoice Save(const services::FileDialogOptions& options) override;

  // `afterChoosing` runs once the choice is made, before the command goes on
  // (a file that vanishes between the dialog and the read, say).
  void ScriptChoice(services::FileChoice choice, std::function<void()> afterChoosing = {}) {
    script_.push_back({std::move(choice), std::move(afterChoosing)});
  }
  void ScriptPath(std::string path);
  void ScriptCancel();

  // The options of every dialog shown, in order.
  const std::vector<services::FileDialogOptions>& Shown() const { return shown_; }
  bool ScriptDone() const { return script_.empty(); }

 private:
  services::FileChoice Next(const services::FileDialogOptions& options);
  struct Scripted {
    services::FileChoice choice;
    std::function<void()> afterChoosing;
  };
  std::deque<Scripted> script_;
  std::vector<services::FileDialogOptions> shown_;
};

class MemoryBusyPointer : public services::BusyPointer {
 public:
  void On() override { ++depth_, ++times_; }
  void Off() override { --depth_; }
  int Depth() const { return depth_; }
  int Times() const { return times_; }

 private:
  int depth_ = 0;
  int times_ = 0;
};

// Settings kept for as long as the object lives.
class MemorySettings : public Settings {
 public:
  explicit MemorySettings(std::string gameFolder = {}) : gameFolder_(std::move(gameFolder)) {}
  std::string GameFolder() const override { return gameFolder_; }
  void SetGameFolder(std::string_view folder) override { gameFolder_ = folder; }
  std::optional<WindowSize> MainWindowSize() const override { return mainWindowSize_; }
  void SetMainWindowSize(WindowSize size) override { mainWindowSize_ = size; }
  std::optional<int> PageTypePixels() const override { return pageTypePixels_; }
  void SetPageTypePixels(int pixels) override { pageTypePixels_ = pixels; }
  std::optional<WindowPosition> PreviewPosition() const override { return previewPosition_; }
  void SetPreviewPosition(WindowPosition position) override { previewPosition_ = position; }

 private:
  std::string gameFolder_;
  std::optional<WindowSize> mainWindowSize_;
  std::optional<int> pageTypePixels_;
  std::optional<WindowPosition> previewPosition_;
};

// Thrown when the program asks something that the script has no answer for.
// Deliberately not a std::exception: the commands catch those and report them
// as failures, while this is a fault of the script and must reach its driver.
struct UnscriptedQuestion {
  std::string what;
};

}  // namespace quillon::services
