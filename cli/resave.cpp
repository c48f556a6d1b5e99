// resave: a briefing through the steps of the editor's Open and Save, with
// every scene and page selected in between, for a batch check that it
// survives the editor.
#include "cli/commands.h"

namespace quillon::cli {
namespace {

// Open with `reader`, as every command chooses it (a flag wins, else the
// extension, as the editor's Open chooses); then the first entry that loads
// is selected. Every message Open shows but the end-marker warning is a
// failure.
bool OpenAsTheEditorDoes(Briefing& briefing, const std::string& path, core::Reader reader, bool& failed) {
  if (LoadBriefing(briefing, path, reader)) return false;
  if (workflows::SelectFirstEntry(briefing) == workflows::Selection::NotLoaded) {
    PrintMessage(words::SceneNotLoadedMessage);
    failed = true;
  }
  return true;
}

// Every scene list entry selected, and every page of each. A scene that fails
// to load is reported, and the rest is still saved.
void SelectEverySceneAndPage(Briefing& briefing, bool& failed) {
  core::Document& document = briefing.document;
  for (int scene = 0; scene < static_cast<int>(briefing.scenes.size()); ++scene) {
    if (!SelectScene(briefing, scene)) {
      PrintMessage(words::SceneNotLoadedMessage);
      failed = true;
    }
    for (int page = 2; page <= document.CountPages(); ++page) workflows::SelectPage(document, page);
  }
}

// Save: the page and the scene stored, the last scene made current when it
// loads, and the briefing written with its end marker. The save is reported
// by its own outcome.
bool SaveAsTheEditorDoes(Briefing& briefing, const std::string& path) {
  const core::Document::Saved saved = workflows::Save(briefing, path);
  if (saved.outcome.status == core::WriteOutcome::Status::Written) return true;
  PrintMessage(words::WriteFailureText(saved.outcome));
  return false;
}

}  // namespace

int Resave(const Arguments& arguments) {
  if (arguments.positional.size() != 2) return UsageFailure(words::TakesProblem("resave", words::InAndOut));
  const std::string& in = arguments.positional[0];
  const std::string& out = arguments.positional[1];
  const auto reader = ChooseReader(in, arguments.reader);
  if (!reader) return UsageFailure(words::ReaderFlagProblem(in));

  Briefing briefing;
  bool failed = false;
  if (!OpenAsTheEditorDoes(briefing, in, *reader, failed)) return Failure;
  SelectEverySceneAndPage(briefing, failed);
  if (!SaveAsTheEditorDoes(briefing, out)) return Failure;
  return failed ? Failure : Success;
}

}  // namespace quillon::cli
