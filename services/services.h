// What the program needs from the window system.
//
// The model, the commands and the windows talk to message boxes, file
// dialogs, modal windows, the busy pointer, lists and the page box only
// through these interfaces, implemented twice: on Qt for the editor
// (services/qt), and in memory for the headless tests (services/memory).
// Texts cross this line as the program's own bytes (one byte a character,
// lines ending in CR LF); converting them for display is the implementation's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files.h"

namespace quillon::services {

// ---- Message boxes --------------------------------------------------------

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Stop, Question, Exclamation, Information };
enum class Answer { Ok, Yes, No, Cancel };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal; returns the button pressed. An empty title stands for the
  // application title. A CR in the text starts a new line. Closing the box
  // counts as Cancel, or as No where there is no Cancel.
  Answer Show(std::string_view text, std::string_view title = {}, Buttons buttons = Buttons::Ok,
              Icon icon = Icon::None) {
    return Present(text, title, buttons, icon);
  }

 protected:
  virtual Answer Present(std::string_view text, std::string_view title, Buttons buttons,
                         Icon icon) = 0;
};

// ---- Controls -------------------------------------------------------------

class Control {
 public:
  virtual ~Control() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetFocus() = 0;
};

// A caption that the program sets: a label, a window's title bar.
class Caption {
 public:
  virtual ~Caption() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

// A drop-down list, list box or combo box. Only setting the selected position
// to a new entry runs the selection handling, whether the user or the program
// sets it; adding, inserting, removing and clearing select nothing and run
// nothing, and removing the selected entry leaves no entry selected.
class ListControl : public Control {
 public:
  using Handler = std::function<void()>;

  virtual void Clear() = 0;
  virtual void Append(std::string_view text) = 0;
  // Replaces every entry in one batch, as Clear and Append would.
  virtual void Assign(std::vector<std::string> texts) = 0;
  virtual void Insert(int position, std::string_view text) = 0;
  virtual void Remove(int position) = 0;
  virtual int Count() const = 0;
  virtual std::string Text(int position) const = 0;
  // -1 when no entry is selected.
  virtual int Selected() const = 0;
  // Runs the selection handling when `position` names an entry that was not
  // selected before; -1 selects nothing and runs nothing.
  virtual void Select(int position) = 0;
  // The first entry equal to `text` without regard to case, or -1.
  virtual int FindExact(std::string_view text) const = 0;

  void SetSelectionHandler(Handler handler) { handler_ = std::move(handler); }

 protected:
  void RunSelectionHandler() {
    if (handler_) handler_();
  }

 private:
  Handler handler_;
};

// A text box. Positions are 0-based and count a CR LF line break as two
// characters; lines are separated by CR LF only.
class TextBox : public Control {
 public:
  // Decides whether a typed character reaches the text; false discards it.
  using CharacterFilter = std::function<bool(char)>;
  using EditHandler = std::function<void()>;

  virtual std::string Text() const = 0;
  // Replaces the whole text; the caret goes to the start. Not a user edit.
  virtual void SetText(std::string_view text) = 0;
  virtual int SelStart() const = 0;
  virtual int SelLength() const = 0;
  // The caret ends at start + length.
  virtual void SetSelection(int start, int length) = 0;
  // Replacing an empty selection inserts at the caret, which then stands after
  // the insertion. Not a user edit.
  virtual void ReplaceSelection(std::string_view text) = 0;
  // The start of the line that holds the caret.
  virtual int LineStartOfCaret() const = 0;
  // The length, line break excluded, of the line that holds `index`.
  virtual int LineLength(int index) const = 0;

  // Marks lines, numbered from 1, as holding something the user should look
  // at (a finding of the checker). A mark changes neither the text nor where
  // anything stands in the box; it stays with its line as the text around it
  // is edited. Replaces the marks there were; lines beyond the last are not
  // marked. SetText takes every mark away.
  virtual void MarkLines(const std::vector<int>& lines) = 0;
  // The lines marked, in order, each once.
  virtual std::vector<int> MarkedLines() const = 0;

  // The user's edit that the edit handler runs for, as a splice of the text
  // before it: at `start`, `removed` characters gave way to `inserted`; the
  // text has `length` characters after it. None when the box cannot tell.
  struct Edit {
    int start = 0;
    int removed = 0;
    std::string inserted;
    int length = 0;
  };
  virtual std::optional<Edit> LastEdit() const { return std::nullopt; }

  void SetCharacterFilter(CharacterFilter filter) { filter_ = std::move(filter); }
  // A short note shown for a moment at the caret when the filter discards a
  // typed character, saying where such characters come from; it changes
  // neither the text nor anything else. Empty for none.
  void SetDiscardHint(std::string hint) { discardHint_ = std::move(hint); }
  // Runs after every change of the text that the user made (typing, deleting,
  // cutting, pasting, undoing, dropping), never after the program's own.
  void SetEditHandler(EditHandler handler) { edited_ = std::move(handler); }

 protected:
  bool AcceptsCharacter(char c) const { return !filter_ || filter_(c); }
  const std::string& DiscardHint() const { return discardHint_; }
  void RunEditHandler() {
    if (edited_) edited_();
  }

 private:
  CharacterFilter filter_;
  std::string discardHint_;
  EditHandler edited_;
};

// ---- Windows --------------------------------------------------------------

// The twelve windows of the program.
enum class Window {
  Frm_Brief,
  Frm_BBM,
  FRm_Color,
  Frm_BPCXEDit,
  Frm_Robots,
  Frm_Scene,
  FRm_BInsert,
  Frm_Input,
  frm_mode,
  frm_splash,
  frm_Page,
  frm_newPage,
};

// Shows dialogs modally. A dialog reads and writes the shared state; the
// caller resumes once it is hidden or discarded.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void ShowModal(Window window) = 0;
  // The one-line text prompt: the text confirmed with OK, or the empty string
  // for Cancel or the window closed.
  virtual std::string PromptForText(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText) = 0;
  // The list chooser: `items` in their order (in the code page), the first
  // selected. The position confirmed with OK, Enter or a double-click;
  // nothing for Cancel, Escape, the window closed, or no items.
  virtual std::optional<std::size_t> ChooseFromList(std::string_view prompt, std::string_view title,
                                                    const std::vector<std::string>& items) = 0;
};

// ---- File dialogs ---------------------------------------------------------

struct FileDialogOptions {
  // Description and pattern pairs separated by "|".
  std::string filter;
  // 1-based position in the list of the initially selected type.
  int filterIndex = 1;
  std::string initialName;
  // Added to a name typed without an extension.
  std::string defaultExtension = "txb";
};

struct FileChoice {
  enum class Status { Chosen, Cancelled, Failed };
  Status status = Status::Cancelled;
  std::string path;
  core::FileFailure failure;  // with Failed
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual FileChoice Open(const FileDialogOptions& options) = 0;
  // Does not ask about overwriting; the Save command asks itself.
  virtual FileChoice Save(const FileDialogOptions& options) = 0;
};

// ---- Settings -------------------------------------------------------------

// A window's size in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Where a window's frame stands on the desktop, in pixels.
struct WindowPosition {
  int x = 0;
  int y = 0;
  friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// What the program remembers from one run to the next.
class Settings {
 public:
  virtual ~Settings() = default;
  // The game's folder, whose data the preview draws with; empty when the
  // user has named none.
  virtual std::string GameFolder() const = 0;
  virtual void SetGameFolder(std::string_view folder) = 0;
  // The main window's size when it last closed; none when none is remembered.
  virtual std::optional<WindowSize> MainWindowSize() const = 0;
  virtual void SetMainWindowSize(WindowSize size) = 0;
  // The type size of the page box, in pixels; none when none is remembered.
  virtual std::optional<int> PageTypePixels() const = 0;
  virtual void SetPageTypePixels(int pixels) = 0;
  // Where the user last put the preview window; none when the user has not
  // moved it.
  virtual std::optional<WindowPosition> PreviewPosition() const = 0;
  virtual void SetPreviewPosition(WindowPosition position) = 0;
};

// ---- Busy pointer ---------------------------------------------------------

class BusyPointer {
 public:
  virtual ~BusyPointer() = default;
  virtual void On() = 0;
  virtual void Off() = 0;
};

// Shows the busy pointer for as long as it lives.
class BusyScope {
 public:
  explicit BusyScope(BusyPointer& pointer) : pointer_(pointer) { pointer_.On(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() { pointer_.Off(); }

 private:
  BusyPointer& pointer_;
};

}  // namespace quillon::services
