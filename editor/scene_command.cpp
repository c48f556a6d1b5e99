// The scene command: add a scene for a new level, or delete the current one,
// under the numbering rules of each game.
#include <cmath>
#include <optional>

#include "core/codes.h"
#include "core/numbers.h"
#include "core/text.h"
#include "editor/editor.h"

namespace quillon::editor {
namespace {

using core::Answer;
using core::Buttons;
using core::Icon;

// The level of a typed Descent 2 label (leading blanks already gone), when
// the new scene's "$S" line is one that loads: the level the label reads as,
// as the scene list reads it, is from 1 and finds this very line. So the
// label is the level in decimal without a leading zero, then nothing or a
// blank and a comment that does not go on with the number ("3 2x" reads as
// 32). Any other "$S" line could never be loaded again, or would end the
// briefing.
std::optional<std::int16_t> TypedLevel(std::string_view label) {
  const auto level = core::LevelOfLabel(label);
  if (!level || *level < 1) return std::nullopt;
  const std::string line = "$S" + std::string(label) + "\r";
  const auto scene = core::FindScene(line, *level);
  if (!scene || scene->start != 1) return std::nullopt;
  return level;
}

// Where the "$S" line of scene list entry `entry` starts, walking the text as
// the list was filled (SceneLabels); 0 when the list has no such entry.
std::int32_t SceneLineOfEntry(std::string_view text, int entry) {
  std::int32_t from = 1;
  for (int k = 0;; ++k) {
    const std::int32_t marker = core::FindMarker(text, "$S", from);
    if (marker == 0) return 0;
    if (k == entry) return marker;
    from = core::FindExact(text, "\r", marker + 2);
    if (from == 0 || from == marker + 2) return 0;
  }
}

}  // namespace

void Editor::SceneCommand() {
  Guarded("Error", [&] {
    services_.dialogs.ShowModal(core::Window::Frm_Scene);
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
  core::ListControl& scenes = controls_.Cmb_Scene;
  if (shared_.EditMode == 1 && scenes.Selected() != scenes.Count() - 1) {
    services_.messages.Show("Descent 1 requires all scenes to be consecutive\rCannot delete this scene",
                            "Delete Error", Buttons::Ok, Icon::Information);
    return Step::EndCommand;
  }
  if (services_.messages.Show("Are you sure?", "Delete Scene", Buttons::YesNo, Icon::Question) != Answer::Yes) {
    return Step::Continue;
  }
  // Edits of the current page since it was last stored go with the scene.
  model_.SceneText.clear();
  model_.StoreScene();
  model_.SceneStart = 0;
  model_.PageStart = 0;
  model_.FillSceneList();
  SelectFirstScene();
  return Step::Continue;
}

void Editor::SelectFirstScene() {
  core::ListControl& scenes = controls_.Cmb_Scene;
  int entry = 0;
  for (int i = 0; i < scenes.Count(); ++i) {
    if (core::SceneOfEntry(model_.BriefingText, scenes.Text(i))) {
      entry = i;
      break;
    }
  }
  if (scenes.Count() > 0) scenes.Select(entry);
  if (!model_.PageIsCurrent()) {
    // Nothing to show: an empty page box with nothing current, and the
    // controls that need a page off until a scene is added or loaded.
    model_.ClearCurrent();
    controls_.Cmb_Page.Clear();
  }
}

Editor::Step Editor::AddScene() {
  core::ListControl& scenes = controls_.Cmb_Scene;
  core::Briefing& model = model_;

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
  }
  // The entry shows the label as its "$S" line will hold it.
  label.erase(0, std::min(label.find_first_not_of(' '), label.size()));
  const auto typedLevel = TypedLevel(label);
  if (!typedLevel) {
    services_.messages.Show("The level number must be a whole number from 1 to 32767, without a leading 0; "
                            "a blank and a comment may follow it, but not one that goes on with the number "
                            "(3 2x reads as level 32)",
                            "New Scene", Buttons::Ok, Icon::Exclamation);
    controls_.Txt_Edit.SetFocus();
    return Step::EndCommand;
  }
  const std::int16_t level = *typedLevel;

  // With the scene of that level loaded.
  const auto alreadyExists = [&] {
    services_.messages.Show("Scene already exists", "Error", Buttons::Ok, Icon::Exclamation);
    // The entry of the scene that was loaded, also when the typed label reads
    // otherwise ("5 boss" for "5") or another entry reads as the same level.
    int entry = core::SceneEntryAt(model.BriefingText, model.SceneStart);
    if (entry < 0 || entry >= scenes.Count()) entry = scenes.FindExact(label);
    scenes.Select(entry);
    return Step::Continue;
  };

  model.StorePage();
  model.StoreScene();
  if (model.LoadScene(level)) return alreadyExists();

  int position = 0;
  while (position < scenes.Count() && core::ReadLeadingNumber(scenes.Text(position)) <= level) ++position;
  std::string& text = model.BriefingText;
  if (position == scenes.Count()) {
    // A new last scene starts on a line of its own. That line break can
    // complete a last "$S" line that had none: the list then shows it, and
    // the new scene goes after it, unless that line is a scene of the new
    // level. Such a line counts also where the list does not reach it (an
    // end marker pasted into a page ahead of it stops the listing): a second
    // scene of its level would never load.
    if (!text.empty() && !text.ends_with(core::CRLF)) {
      text += core::CRLF;
      if (core::SceneLabels(text).size() > static_cast<std::size_t>(scenes.Count())) {
        model.FillSceneList();
        position = scenes.Count();
      }
      if (model.LoadScene(level)) return alreadyExists();
    }
    model.SceneStart = static_cast<std::int32_t>(text.size()) + 1;
  } else {
    // Right before the scene now at that place, the first one included: text
    // ahead of every scene must not become the new scene's page.
    const auto entryLevel = core::LevelOfLabel(scenes.Text(position));
    if (!entryLevel || !model.LoadScene(*entryLevel)) {
      services_.messages.Show("Error Retrieving Extents of Scene", "Error");
      controls_.Txt_Edit.SetFocus();
      return Step::EndCommand;
    }
    // The level can find another scene than the entry's own (two scenes of
    // one level, or a label such as "12:" whose level finds a later "$S12"
    // line): the new scene goes right before the entry's own "$S" line,
    // where the list puts it.
    if (const std::int32_t line = SceneLineOfEntry(text, position); line > 0) model.SceneStart = line;
  }
  model.SceneEnd = model.SceneStart;
  const std::int32_t added = model.SceneStart;
  scenes.Insert(position, label);
  model.PageStart = 0;
  model.SceneText = NewSceneText(label);
  if (scenes.Selected() == position) {
    model.SceneSelected();
  } else {
    scenes.Select(position);
  }
  // A list brought in step with the text loses the new entry when a page
  // holds an end marker before it (pasted there): the listing stops at it,
  // and the entry the selection falls back on loads another scene, or none.
  // The new scene is shown all the same, or the user's next edits would go
  // into another scene, or into a page that no store keeps.
  if (model.PageStart < 1 || model.SceneStart != added) model.LoadScene(level);
  EnableEditing();
  return Step::Continue;
}

}  // namespace quillon::editor
