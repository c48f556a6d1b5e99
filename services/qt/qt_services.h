// The window-system services on Qt: message boxes, the modal windows, the busy
// pointer; with the file dialogs (qt_file_dialogs.h) and the controls,
// captions and validator (qt_controls.h), which come with this header.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <QPointer>
#include <QString>

#include "services/qt/qt_controls.h"
#include "services/qt/qt_file_dialogs.h"
#include "services/services.h"

class QWidget;

namespace quillon::services {

// The width a window needs for `title` to show whole in a window manager's
// caption bar: the title in the type caption bars are commonly drawn in
// (bold sans serif, 9 points), and room for the window's icon at one end and
// its minimise, maximise and close buttons at the other, which a window
// manager may draw whatever it is told.
int CaptionBarWidth(const QString& title);

// Modal message boxes, texts in the program's code page. A box without a
// title of its own carries the application title; closing it counts as
// Cancel, or as No where there is no Cancel. A box is at least as wide as
// its title needs (CaptionBarWidth).
class QtMessageBoxes : public services::MessageBoxes {
 public:
  // The boxes stand over `owner`; without one, over the active window.
  explicit QtMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}

 protected:
  services::Answer Present(std::string_view text, std::string_view title, services::Buttons buttons,
                       services::Icon icon) override;

 private:
  QPointer<QWidget> owner_;
};

// The modal windows, as registered at start-up: each function shows its
// window modally, which means creating the dialog, running it and discarding
// it, so that nothing of one use survives into the next.
class QtDialogs : public services::Dialogs {
 public:
  using ModalWindow = std::function<void()>;
  using Prompt = std::function<std::string(std::string_view prompt, std::string_view title,
                                           std::string_view defaultText)>;

  void Register(services::Window window, ModalWindow show);
  void RegisterPrompt(Prompt prompt);

  // Showing a window that was never registered is a fault of the program's
  // start-up: std::logic_error.
  void ShowModal(services::Window window) override;
  std::string PromptForText(std::string_view prompt, std::string_view title,
                            std::string_view defaultText) override;
  // A dialog called "ListChooser" over the active window: the prompt, the
  // list "Lst_Items", OK and Cancel.
  std::optional<std::size_t> ChooseFromList(std::string_view prompt, std::string_view title,
                                            const std::vector<std::string>& items) override;

 private:
  std::map<services::Window, ModalWindow> windows_;
  Prompt prompt_;
};

// The busy pointer over every window of the application. Qt keeps a stack of
// override cursors, so nested scopes balance; an Off without an On is ignored
// rather than taking away a pointer that someone else set.
class QtBusyPointer : public services::BusyPointer {
 public:
  QtBusyPointer() = default;
  QtBusyPointer(const QtBusyPointer&) = delete;
  QtBusyPointer& operator=(const QtBusyPointer&) = delete;
  ~QtBusyPointer() override;

  void On() override;
  void Off() override;

 private:
  int depth_ = 0;
};

}  // namespace quillon::services
