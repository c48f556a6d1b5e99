// The scene command: add a scene for a new level, or delete the current one,
// under the numbering rules of each game.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/codes.h"
#include "core/model.h"
#include "core/numbers.h"
#include "dialogs/bscene_answers.h"
#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor::commands {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;

// Whether the command goes on to its last steps (the modified flag, the
// caret at the end of the page) or ends at once.
enum class Step { Continue, EndCommand };

// The level of a new scene's label (leading blanks already gone), when the
// new scene's "$S" line is one that loads: the level the label reads as, as
// the scene list reads it, is from 1 and finds this very line. So the label
// is the level in decimal without a leading zero, then nothing or a blank and
// a comment that does not go on with the number ("3 2x" reads as 32). Any
// other "$S" line could never be loaded again, or would end the briefing.
std::optional<std::int16_t> LevelOfNewScene(std::string_view label) {
  const auto level = core::LevelOfLabel(label);
  if (!level || *level < 1) return std::nullopt;
  const auto scene = core::FindScene(core::NewSceneText(label), *level);
  if (!scene || scene->start != 1) return std::nullopt;
  return level;
}

Step Refuse(Session& session, std::string_view message) {
  session.Services().messages.Show(message, words::NewSceneTitle, Buttons::Ok, Icon::Exclamation);
  session.Controls().Txt_Edit.SetFocus();
  return Step::EndCommand;
}

// The label of the new scene, as its "$S" line will hold it; none (with the
// step the command takes) when there is no new scene.
struct NewLabel {
  std::string text;
  std::optional<Step> stop;
};

// Descent 1 plays the scenes of a level in sequence: the next number after the
// last one, or 1 in an empty list.
NewLabel NextSceneLabel(Session& session) {
  const services::ListControl& scenes = session.Controls().Cmb_Scene;
  double next = 1;
  if (scenes.Count() > 0) next = core::ReadLeadingNumber(scenes.Text(scenes.Count() - 1)) + 1;
  if (next != std::floor(next) || next < 1 || next > 32767) {
    return {"", Refuse(session, words::NoNextLevelMessage)};
  }
  std::string label = std::to_string(static_cast<int>(next));
  session.Services().messages.Show(words::GeneratingSceneMessage(label), words::NewSceneTitle);
  return {label, std::nullopt};
}

// Descent 2 takes the level the user types.
NewLabel TypedSceneLabel(Session& session) {
  std::string label = session.Services().dialogs.PromptForText(words::LevelPrompt, words::NewSceneTitle, "");
  if (label.empty()) return {"", Step::Continue};
  label.erase(0, std::min(label.find_first_not_of(' '), label.size()));
  return {label, std::nullopt};
}

// With the scene of the new level loaded: it is selected, and nothing is added.
// The list shows the scene before the message does, so that while the
// message is up the list and the page box show the same scene.
Step ShowExistingScene(Session& session, const std::string& label) {
  services::ListControl& scenes = session.Controls().Cmb_Scene;
  // The entry of the scene that was loaded, also when the typed label reads
  // otherwise ("5 boss" for "5") or another entry reads as the same level.
  int entry = session.document.CurrentSceneEntry();
  if (entry < 0 || entry >= scenes.Count()) entry = scenes.FindExact(label);
  scenes.Select(entry);
  session.Services().messages.Show(words::SceneExistsMessage, words::ErrorTitle, Buttons::Ok, Icon::Exclamation);
  return Step::Continue;
}

// Where the new scene goes: its list position (before the first entry of a
// higher level) and its place in the text, an empty range there.
struct Place {
  int position = 0;
  std::int32_t at = 0;
  std::optional<Step> stop;  // set when no scene is added
};

// After every scene. The new last scene starts on a line of its own; that line
// break can complete a last "$S" line that had none: the list then shows it,
// and the new scene goes after it, unless that line is a scene of the new
// level.
Place PlaceAtTheEnd(Session& session, const std::string& label, std::int16_t level) {
  services::ListControl& scenes = session.Controls().Cmb_Scene;
  const std::string& text = session.document.BriefingText();
  Place place;
  place.position = scenes.Count();
  if (session.document.EndWithLineBreak()) {
    if (core::SceneLabels(text).size() > static_cast<std::size_t>(scenes.Count())) {
      session.navigation.FillSceneList();
      place.position = scenes.Count();
    }
    // Such a line counts also where the list does not reach it (an end marker
    // pasted into a page ahead of it stops the listing): a second scene of
    // its level would never load.
    if (session.navigation.LoadScene(level)) place.stop = ShowExistingScene(session, label);
  }
  place.at = static_cast<std::int32_t>(text.size()) + 1;
  return place;
}

// Right before the scene now at list position `position`, the first one
// included: text ahead of every scene must not become the new scene's page.
Place PlaceBefore(Session& session, int position) {
  const std::string& text = session.document.BriefingText();
  Place place;
  place.position = position;
  if (!session.navigation.LoadSceneOf(session.Controls().Cmb_Scene.Text(position))) {
    session.Services().messages.Show(words::SceneExtentsMessage, words::ErrorTitle);
    session.Controls().Txt_Edit.SetFocus();
    place.stop = Step::EndCommand;
    return place;
  }
  // The level can find another scene than the entry's own (two scenes of one
  // level, or a label such as "12:" whose level finds a later "$S12" line):
  // the new scene goes right before the entry's own "$S" line, where the list
  // puts it.
  const std::int32_t line = core::SceneMarkerOfEntry(text, position);
  place.at = line > 0 ? line : session.document.SceneStart();
  return place;
}

Place PlaceOfNewScene(Session& session, const std::string& label, std::int16_t level) {
  const services::ListControl& scenes = session.Controls().Cmb_Scene;
  int position = 0;
  while (position < scenes.Count() && core::ReadLeadingNumber(scenes.Text(position)) <= level) ++position;
  return position == scenes.Count() ? PlaceAtTheEnd(session, label, level) : PlaceBefore(session, position);
}

// The label joins the list and the scene the text, by the store that
// selecting its entry runs; the new scene is current and shown.
void InsertScene(Session& session, const Place& place, const std::string& label, std::int16_t level) {
  services::ListControl& scenes = session.Controls().Cmb_Scene;
  scenes.Insert(place.position, label);
  session.document.InsertSceneOnNextStore(place.at, session.NewSceneText(label));
  // The new scene must become current even when the position was selected.
  if (scenes.Selected() == place.position) {
    session.navigation.SceneSelected();
  } else {
    scenes.Select(place.position);
  }
  // A list brought in step with the text loses the new entry when a page
  // holds an end marker before it (pasted there): the listing stops at it,
  // and the entry the selection falls back on loads another scene, or none.
  // The new scene is shown all the same, or the user's next edits would go
  // into another scene, or into a page that no store keeps.
  if (session.document.PageStart() < 1 || session.document.SceneStart() != place.at) {
    session.navigation.LoadScene(level);
  }
  session.EnableEditing();
}

Step AddScene(Session& session) {
  const NewLabel label = session.shared.EditMode == 1 ? NextSceneLabel(session) : TypedSceneLabel(session);
  if (label.stop) return *label.stop;
  const auto newLevel = LevelOfNewScene(label.text);
  if (!newLevel) {
    return Refuse(session, words::LevelNumberMessage);
  }
  const std::int16_t level = *newLevel;
  session.navigation.StorePage();
  session.navigation.StoreScene();
  if (session.navigation.LoadScene(level)) return ShowExistingScene(session, label.text);
  const Place place = PlaceOfNewScene(session, label.text, level);
  if (place.stop) return *place.stop;
  InsertScene(session, place, label.text, level);
  return Step::Continue;
}

Step DeleteScene(Session& session) {
  const services::ListControl& scenes = session.Controls().Cmb_Scene;
  if (session.shared.EditMode == 1 && scenes.Selected() != scenes.Count() - 1) {
    session.Services().messages.Show(words::ConsecutiveScenesMessage, words::DeleteErrorTitle, Buttons::Ok,
                                 Icon::Information);
    return Step::EndCommand;
  }
  if (session.Services().messages.Show(words::DeleteSceneQuestion, words::DeleteSceneTitle, Buttons::YesNo,
                                   Icon::Question) != Answer::Yes) {
    return Step::Continue;
  }
  // Edits of the current page since it was last stored go with the scene.
  session.document.RemoveCurrentScene();
  session.navigation.FillSceneList();
  session.SelectFirstScene();
  return Step::Continue;
}

}  // namespace

void SceneCommand(Session& session) {
  session.Edit(words::ErrorTitle, [&] {
    session.Services().dialogs.ShowModal(services::Window::Frm_Scene);
    const std::string& answer = session.shared.CodeResult;
    if (!answer.empty()) {
      Step step = Step::Continue;
      if (core::EqualsNoCase(answer, dialogs::SceneAnswers::Delete)) step = DeleteScene(session);
      if (core::EqualsNoCase(answer, dialogs::SceneAnswers::New)) step = AddScene(session);
      if (step == Step::EndCommand) return;
      // Set whenever the dialog asked for a change, even when nothing then
      // changed (No to the question, a cancelled prompt).
      session.file.Changed();
      services::TextBox& box = session.Controls().Txt_Edit;
      box.SetSelection(static_cast<int>(box.Text().size()), 0);
    }
    session.Controls().Txt_Edit.SetFocus();
  });
}

}  // namespace quillon::editor::commands
