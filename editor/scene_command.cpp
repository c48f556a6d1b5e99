// The scene command: add a scene for a new level, or delete the current one,
// under the numbering rules of each game.
#include <cmath>
#include <optional>

#include "core/codes.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text.h"
#include "editor/editor.h"

namespace quillon::editor {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;

// A typed Descent 2 level: after any leading blanks, a whole number from 1 to
// 32767 without a leading zero, then nothing or a blank and a comment. Any
// other "$S" line could never be loaded again, or would end the briefing.
std::optional<std::int16_t> TypedLevel(std::string_view label) {
  label.remove_prefix(std::min(label.find_first_not_of(' '), label.size()));
  std::size_t digits = 0;
  while (digits < label.size() && label[digits] >= '0' && label[digits] <= '9') ++digits;
  if (digits == 0 || digits > 5 || label[0] == '0') return std::nullopt;
  if (digits < label.size() && label[digits] != ' ') return std::nullopt;
  const int level = std::stoi(std::string(label.substr(0, digits)));
  if (level > 32767) return std::nullopt;
  return static_cast<std::int16_t>(level);
}

}  // namespace

void Editor::SceneCommand() {
  Guarded("Error", [&] {
    services_.dialogs.ShowModal(services::Window::Frm_Scene);
    if (!shared_.CodeResult.empty()) {
      Step step = Step::Continue;
      if (core::EqualsNoCase(shared_.CodeResult, "del")) step = DeleteScene();
      if (core::EqualsNoCase(shared_.CodeResult, "new")) step = AddScene();
      if (step == Step::EndCommand) return;
      // Set whenever the dialog asked for a change, even when nothing then
      // changed (No to the question, a cancelled prompt).
      Modified = true;
      const int end = static_cast<int>(controls_.Txt_Edit.Text().size());
      controls_.Txt_Edit.SetSelection(end, 0);
    }
    controls_.Txt_Edit.SetFocus();
  });
}

Editor::Step Editor::DeleteScene() {
  services::ListControl& scenes = controls_.Cmb_Scene;
  if (shared_.EditMode == 1 && scenes.Selected() != scenes.Count() - 1) {
    services_.messages.Show("Descent 1 requires all scenes to be consecutive\rCannot delete this scene",
                            "Delete Error", Buttons::Ok, Icon::Information);
    return Step::EndCommand;
  }
  if (services_.messages.Show("Are you sure?", "Delete Scene", Buttons::YesNo, Icon::Question) != Answer::Yes) {
    return Step::Continue;
  }
  // Edits of the current page since it was last stored go with the scene.
  document_.RemoveCurrentScene();
  navigation_.FillSceneList();
  SelectFirstScene();
  return Step::Continue;
}

void Editor::SelectFirstScene() {
  services::ListControl& scenes = controls_.Cmb_Scene;
  if (scenes.Count() > 0) scenes.Select(core::FirstEntryThatLoads(document_.BriefingText()));
  const bool shown = document_.SceneStart() > 0;
  if (!shown) {
    // Nothing to show: an empty page box with nothing current, and the
    // controls that need a page off until a scene is added or loaded.
    navigation_.ClearCurrent();
    controls_.Cmb_Page.Clear();
  }
  SetPageControlsEnabled(shown);
}

Editor::Step Editor::AddScene() {
  services::ListControl& scenes = controls_.Cmb_Scene;

  std::string label;
  if (shared_.EditMode == 1) {
    // Descent 1 plays the scenes of a level in sequence: the next number after
    // the last one, or 1 in an empty list.
    double next = 1;
    if (scenes.Count() > 0) next = core::ReadLeadingNumber(scenes.Text(scenes.Count() - 1)) + 1;
    if (next != std::floor(next) || next < 1 || next > 32767) {
      services_.messages.Show("The last scene has no level number to count on from, so no next scene can be added",
                              "New Scene", Buttons::Ok, Icon::Exclamation);
      controls_.Txt_Edit.SetFocus();
      return Step::EndCommand;
    }
    label = std::to_string(static_cast<int>(next));
    services_.messages.Show("Generating next scene #" + label, "New Scene");
  } else {
    label = services_.dialogs.PromptForText("Please enter the level number for scene", "New Scene", "");
    if (label.empty()) return Step::Continue;
    if (!TypedLevel(label)) {
      services_.messages.Show("The level number must be a whole number from 1 to 32767, without a leading 0; "
                              "a blank and a comment may follow it",
                              "New Scene", Buttons::Ok, Icon::Exclamation);
      controls_.Txt_Edit.SetFocus();
      return Step::EndCommand;
    }
  }
  // The entry shows the label as its "$S" line will hold it.
  label.erase(0, std::min(label.find_first_not_of(' '), label.size()));
  const std::int16_t level = *core::LevelOfLabel(label);

  // With the scene of that level loaded.
  const auto alreadyExists = [&] {
    services_.messages.Show("Scene already exists", "Error", Buttons::Ok, Icon::Exclamation);
    // The entry of the scene that was loaded, also when the typed label reads
    // otherwise ("5 boss" for "5") or another entry reads as the same level.
    int entry = document_.CurrentSceneEntry();
    if (entry < 0 || entry >= scenes.Count()) entry = scenes.FindExact(label);
    scenes.Select(entry);
    return Step::Continue;
  };

  navigation_.StorePage();
  navigation_.StoreScene();
  if (navigation_.LoadScene(level)) return alreadyExists();

  int position = 0;
  while (position < scenes.Count() && core::ReadLeadingNumber(scenes.Text(position)) <= level) ++position;
  const std::string& text = document_.BriefingText();
  std::int32_t at = 0;
  if (position == scenes.Count()) {
    // A new last scene starts on a line of its own. That line break can
    // complete a last "$S" line that had none, and so was not listed: the
    // list then shows it, and the new scene goes after it, unless that line
    // is a scene of the new level.
    if (document_.EndWithLineBreak() && core::SceneLabels(text).size() > static_cast<std::size_t>(scenes.Count())) {
      navigation_.FillSceneList();
      if (navigation_.LoadScene(level)) return alreadyExists();
      position = scenes.Count();
    }
    at = static_cast<std::int32_t>(text.size()) + 1;
  } else {
    // Right before the scene now at that place, the first one included: text
    // ahead of every scene must not become the new scene's page.
    const auto entryLevel = core::LevelOfLabel(scenes.Text(position));
    if (!entryLevel || !navigation_.LoadScene(*entryLevel)) {
      services_.messages.Show("Error Retrieving Extents of Scene", "Error");
      controls_.Txt_Edit.SetFocus();
      return Step::EndCommand;
    }
    // The level can find another scene than the entry's own (two scenes of
    // one level, or a label such as "12:" whose level finds a later "$S12"
    // line): the new scene goes right before the entry's own "$S" line,
    // where the list puts it.
    const std::int32_t line = core::SceneMarkerOfEntry(text, position);
    at = line > 0 ? line : document_.SceneStart();
  }
  scenes.Insert(position, label);
  document_.InsertSceneOnNextStore(at, NewSceneText(label));
  if (scenes.Selected() == position) {
    navigation_.SceneSelected();
  } else {
    scenes.Select(position);
  }
  // A list brought in step with the text loses the new entry when a page
  // holds an end marker before it (pasted there): the listing stops at it,
  // and the entry the selection falls back on loads another scene, or none.
  // The new scene is shown all the same, or the user's next edits would go
  // into another scene, or into a page that no store keeps.
  if (document_.PageStart() < 1 || document_.SceneStart() != at) navigation_.LoadScene(level);
  EnableEditing();
  SetPageControlsEnabled(true);
  return Step::Continue;
}

}  // namespace quillon::editor
