// The Save command, and the unsaved-changes question that runs it.
#include <optional>
#include <string>
#include <utility>

#include "core/briefing_file.h"
#include "core/file_writer.h"
#include "core/filenames.h"
#include "core/files.h"
#include "core/model.h"
#include "editor/commands.h"
#include "workflows/briefing.h"
#include "words/messages.h"

namespace quillon::editor::commands {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;

const services::FileDialogOptions SaveDialog{std::string(words::SaveFileTypes), 2, "", "txb"};
// The name Save proposes for a briefing made by New, which the caption
// calls untitled.
constexpr std::string_view UntitledName = "untitled.txb";

// The name the Save dialog proposes. Save always writes encoded, so the name
// is one that Open reads as encoded again (the name of a plain file would
// be read as plain, and rejected). A briefing made by New gets an untitled
// name in the folder of the last file, not that file's name.
std::string ProposedName(const Session& session) {
  if (session.file.Untitled()) return core::FolderPart(session.file.CurrentFileName()) + std::string(UntitledName);
  return core::WithEncodedExtension(session.file.CurrentFileName());
}

// The path to save to, with the user's leave to overwrite a file that is
// there; none when the user cancelled or declined.
std::optional<std::string> ChooseTarget(Session& session) {
  services::FileDialogOptions options = SaveDialog;
  options.initialName = ProposedName(session);
  const services::FileChoice choice = session.Services().files.Save(options);
  if (choice.status == services::FileChoice::Status::Cancelled) return std::nullopt;
  if (choice.status == services::FileChoice::Status::Failed) {
    session.Services().messages.Show(words::FailureText(choice.failure), words::ErrorTitle);
    session.Controls().Txt_Edit.SetFocus();
    return std::nullopt;
  }
  if (core::FileExists(choice.path) &&
      session.Services().messages.Show(words::OverwriteQuestion, words::SaveFileTitle, Buttons::YesNo,
                                   Icon::Question) != Answer::Yes) {
    return std::nullopt;
  }
  return choice.path;
}

// The last scene becomes current, so that the end marker goes after it. A
// last entry that does not load is not selected: that would show "Error
// loading scene" in the middle of a save that works (the end marker is found
// from the scene that stays current).
void MakeTheLastSceneCurrent(Session& session) {
  services::ListControl& scenes = session.Controls().Cmb_Scene;
  const int last = scenes.Count() - 1;
  if (last >= 0 && workflows::SaveSelectsLastEntry(session.document, scenes.Text(last))) {
    scenes.Select(last);
  }
}

// The line break written before the end marker can complete a last "$S" line
// that had none, and so was not listed: the scene list then shows it, the
// current scene's entry selected again. Nothing is loaded: the scene and page
// stay as they were, and the entry of that line, which may not load (its
// level can read otherwise), reports nothing after a good save.
void ListACompletedLastScene(Session& session) {
  const services::ListControl& scenes = session.Controls().Cmb_Scene;
  if (session.document.Scenes().List().entries.size() <= static_cast<std::size_t>(scenes.Count())) return;
  session.navigation.SyncSceneList();
}

void ShowWriteFailure(Session& session, const core::WriteOutcome& outcome) {
  session.Services().messages.Show(words::WriteFailureText(outcome), words::ErrorTitle);
}

}  // namespace

bool Save(Session& session) {
  // There is nothing to write before the first Open or New.
  if (!session.Controls().Btn_Save.Enabled()) return true;
  bool saved = false;
  session.Guarded(words::ErrorTitle, [&] {
    session.navigation.StorePage();
    session.navigation.StoreScene();
    // A briefing opened from a HOG goes back into its entry, without the
    // dialog: the archive is not a file the briefing could be written over.
    const bool intoHog = session.file.SavesIntoHog();
    const std::optional<std::string> target = intoHog ? session.file.CurrentFileName() : ChooseTarget(session);
    if (!target) return;

    services::BusyScope busy(session.Services().busy);
    // The file name changes with a write that succeeded, so that it always
    // names the file the caption names.
    std::string previousFileName = session.file.SavingTo(*target);
    MakeTheLastSceneCurrent(session);
    // Only a regular file is saved to: a pipe or a device would take the
    // briefing away as a stream (or wait for a reader that never comes).
    const core::Document::Saved written =
        intoHog ? session.document.WriteWith([&](std::string_view text) {
          return core::WriteBriefingIntoHog(session.file.CurrentFileName(), session.file.HogEntry(), text);
        })
                : session.document.WriteTo(session.file.CurrentFileName(), core::WriteTargets::FilesOnly);
    if (written.lineBreakAdded) ListACompletedLastScene(session);
    if (written.outcome.status == core::WriteOutcome::Status::Written) {
      session.file.Saved(intoHog);
      session.SetFileCaption();
      saved = true;
    } else {
      session.file.NotSaved(std::move(previousFileName));
      ShowWriteFailure(session, written.outcome);
    }
    session.Controls().Txt_Edit.SetFocus();
  });
  return saved;
}

bool AskSaveChanges(Session& session, std::string_view title) {
  switch (session.Services().messages.Show(words::SaveChangesQuestion, title, Buttons::YesNoCancel,
                                       Icon::Question)) {
    case Answer::Yes:
      session.navigation.StorePage();
      session.navigation.StoreScene();
      // The user asked to keep the work: unless it was written, the calling
      // command must not throw it away.
      return Save(session);
    case Answer::No:
      return true;
    default:
      return false;
  }
}

}  // namespace quillon::editor::commands
