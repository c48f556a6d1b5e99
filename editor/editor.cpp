#include "editor/editor.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/files.h"

namespace quillon::editor {
namespace {

// The number and description an unexpected failure is reported with.
core::FileFailure FailureOf(const std::exception& failure) {
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
    return {system->code().value(), system->code().message()};
  }
  const int number = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr ? ENOMEM : EINVAL;
  return {number, std::system_category().message(number)};
}

}  // namespace

Editor::Editor(core::SharedState& shared, const MainWindowControls& controls,
               const WindowServices& services)
    : shared_(shared),
      controls_(controls),
      services_(services),
      model_(shared, controls.Cmb_Scene, controls.Cmb_Page, controls.Txt_Edit, services.messages) {
  // "$" cannot be typed: codes enter a page only through the code dialogs or
  // from a loaded file.
  controls_.Txt_Edit.SetCharacterFilter([](char c) { return c != '$'; });
  // Every change the user makes to the page text counts, not only typed
  // characters: Delete, cut, paste, undo and drop change the briefing too.
  controls_.Txt_Edit.SetEditHandler([this] { Modified = true; });
  // The page box and the commands that edit a page take edits only while a
  // page is current: with none, no store would keep them.
  model_.SetCurrentPageHandler([this](bool pageIsCurrent) { SetPageControlsEnabled(pageIsCurrent); });
}

void Editor::Guarded(std::string_view title, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& failure) {
    services_.messages.Show(FailureOf(failure).Message(), title);
    // The failure can have stopped the command between setting a range to 0
    // and the selection that makes a page current again.
    SetPageControlsEnabled(model_.PageIsCurrent());
  }
}

void Editor::EnableEditing() {
  for (core::Control* control : {static_cast<core::Control*>(&controls_.Cmb_Scene), &controls_.Btn_Scene,
                                 &controls_.Btn_Save}) {
    control->SetEnabled(true);
  }
  SetPageControlsEnabled(model_.PageIsCurrent());
}

void Editor::SetPageControlsEnabled(bool enabled) {
  for (core::Control* control :
       {static_cast<core::Control*>(&controls_.Txt_Edit), static_cast<core::Control*>(&controls_.Cmb_Page),
        &controls_.Btn_Page, &controls_.Btn_Insert, &controls_.Btn_Edit}) {
    control->SetEnabled(enabled);
  }
}

void Editor::ShowEditMode() {
  controls_.lbl_editmode.SetText(shared_.EditMode == 1 ? "Edit Mode: D1" : "Edit Mode: D2");
}

void Editor::SetFileCaption() {
  controls_.WindowCaption.SetText(std::string(AppTitle) + " [" + CurrentFileName + "]");
}

bool Editor::CloseRequested() {
  // A failure while asking keeps the window open: the work is not thrown away.
  bool mayClose = false;
  Guarded("Error", [&] { mayClose = !Modified || AskSaveChanges("Exit"); });
  return mayClose;
}

}  // namespace quillon::editor
