#include "editor/session.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/model.h"
#include "dialogs/failure.h"
#include "workflows/briefing.h"
#include "words/messages.h"

namespace quillon::editor {
namespace {

// The number and description an unexpected failure is reported with.
core::FileFailure FailureOf(const std::exception& failure) {
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
    return {system->code().value(), system->code().message()};
  }
  return dialogs::SystemFailure(dynamic_cast<const std::bad_alloc*>(&failure) != nullptr ? ENOMEM : EINVAL);
}

}  // namespace

Session::Session(services::SharedState& sharedState, const MainWindowControls& windowControls,
                 const WindowServices& windowServices)
    : shared(sharedState),
      navigation(document, windowControls.Cmb_Scene, windowControls.Cmb_Page, windowControls.Txt_Edit,
                 windowServices.messages),
      controls_(windowControls),
      window_(windowServices) {
  // The page box and the commands that edit a page take edits only while a
  // page is current: with none, no store would keep them.
  navigation.SetCurrentPageHandler([this](bool pageIsCurrent) {
    SetPageControlsEnabled(pageIsCurrent);
    NotifyChanged();
  });
}

void Session::Guarded(std::string_view title, const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& failure) {
    window_.messages.Show(words::FailureText(FailureOf(failure)), title);
    // The failure can have stopped the command between setting a range to 0
    // and the selection that makes a page current again.
    SetPageControlsEnabled(document.PageIsCurrent());
  }
}

namespace {

// Where the caret stands: a selection ends at its end.
int CaretOf(const services::TextBox& box) { return box.SelStart() + box.SelLength(); }

}  // namespace

void Session::Edit(std::string_view title, const std::function<void()>& command) {
  document.BeginEdit(core::EditKind::Command, CaretOf(controls_.Txt_Edit));
  Guarded(title, [&] {
    command();
    // The command's last changes of the page box and the scene go into the
    // briefing now, not at the next move.
    navigation.StorePage();
    navigation.StoreScene();
  });
  document.EndEdit(CaretOf(controls_.Txt_Edit));
  NotifyChanged();
}

void Session::Typed() {
  if (!document.PageIsCurrent()) return;
  services::TextBox& box = controls_.Txt_Edit;
  const int caret = CaretOf(box);
  document.BeginEdit(core::EditKind::Typing, caret);
  // The edit itself spliced in when the box can tell it and it touches no
  // marker; else the page box's whole text stored, as any move stores it.
  const std::optional<services::TextBox::Edit> edit = box.LastEdit();
  if (!edit || !document.EditPageBox(edit->start, edit->removed, edit->inserted, edit->length)) {
    navigation.StorePage();
    navigation.StoreScene();
  }
  document.EndEdit(caret);
  NotifyChanged();
}

void Session::Undo() {
  Guarded(words::ErrorTitle, [&] { ShowUndone(document.Undo()); });
}

void Session::Redo() {
  Guarded(words::ErrorTitle, [&] { ShowUndone(document.Redo()); });
}

void Session::ShowUndone(const std::optional<core::EditPlace>& place) {
  if (!place) return;
  file.Changed();
  navigation.ShowCurrent(place->caret);
  NotifyChanged();
}

int Session::AddChangeHandler(std::function<void()> handler) {
  changeHandlers_.emplace_back(nextChangeHandler_, std::move(handler));
  return nextChangeHandler_++;
}

void Session::RemoveChangeHandler(int id) {
  std::erase_if(changeHandlers_, [id](const auto& entry) { return entry.first == id; });
}

void Session::NotifyChanged() {
  for (const auto& [id, handler] : changeHandlers_) handler();
}

void Session::EnableEditing() {
  for (services::Control* control :
       {static_cast<services::Control*>(&controls_.Cmb_Scene), &controls_.Btn_Scene, &controls_.Btn_Save}) {
    control->SetEnabled(true);
  }
  SetPageControlsEnabled(document.PageIsCurrent());
}

void Session::SetPageControlsEnabled(bool enabled) {
  for (services::Control* control :
       {static_cast<services::Control*>(&controls_.Txt_Edit), static_cast<services::Control*>(&controls_.Cmb_Page),
        &controls_.Btn_Page, &controls_.Btn_Insert, &controls_.Btn_Edit}) {
    control->SetEnabled(enabled);
  }
}

void Session::ShowEditMode() {
  controls_.lbl_editmode.SetText(words::EditModeText(shared.EditMode));
}

void Session::SetFileCaption() {
  controls_.WindowCaption.SetText(words::FileCaption(file.CurrentFileName(), file.HogEntry()));
}

void Session::SelectFirstScene() {
  services::ListControl& scenes = controls_.Cmb_Scene;
  if (scenes.Count() > 0) scenes.Select(workflows::FirstEntryFor(document));
  if (!document.PageIsCurrent()) {
    // Nothing to show: an empty page box with nothing current, and the
    // controls that need a page off until a scene is added or loaded.
    navigation.ClearCurrent();
    controls_.Cmb_Page.Clear();
  }
}

std::string Session::NewSceneText(std::string_view label) {
  if (shared.EditMode != 2) return core::NewSceneText(label);
  // A Descent 2 scene opens on its background picture, asked for first.
  shared.BackgroundCode.Clear();
  window_.dialogs.ShowModal(services::Window::Frm_BPCXEDit);
  std::string text = core::NewSceneText(label, shared.BackgroundCode.MarginLine, shared.BackgroundCode.PictureLine);
  shared.BackgroundCode.Clear();
  return text;
}

}  // namespace quillon::editor
