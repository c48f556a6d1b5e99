// resave: a briefing through the editor's own Open and Save, with every scene
// and page selected in between, for a batch check that it survives the editor.
#include "cli/commands.h"
#include "core/codes.h"
#include "editor/headless_editor.h"

namespace quillon::cli {

int Resave(const Arguments& arguments) {
  if (arguments.positional.size() != 2) return UsageFailure("resave takes IN and OUT");
  const std::string& in = arguments.positional[0];
  const std::string& out = arguments.positional[1];
  const auto reader = ChooseReader(in, arguments.reader);
  if (!reader) return UsageFailure("the extension of " + in + " needs --encoded or --plain");

  editor::HeadlessEditor session;
  bool failed = false;
  bool saving = false;
  session.messages.SetAnswerer([&](const support::ShownMessage& message) {
    // The reader question takes the flag; the overwrite question is a yes:
    // OUT was named to be written.
    if (message.title == "Load File") return *reader == Reader::Encoded ? core::Answer::Yes : core::Answer::No;
    return core::Answer::Yes;
  });
  session.messages.SetObserver([&](const support::ShownMessage& message) {
    if (message.buttons != core::Buttons::Ok) return;
    PrintMessage(message.text);
    // Every message of Open and of the selections but the end-marker warning
    // is a failure; the save is reported by its own outcome.
    failed = failed || (!saving && !message.text.starts_with("Warning:"));
  });

  session.files.ScriptPath(in);
  session.editor.Open();
  if (session.editor.CurrentFileName != in) return Failure;
  // A scene that fails to load is reported, and the rest is still saved.
  for (int scene = 0; scene < session.Cmb_Scene.Count(); ++scene) {
    session.Cmb_Scene.Select(scene);
    for (int page = 0; page < session.Cmb_Page.Count(); ++page) session.Cmb_Page.Select(page);
  }
  session.files.ScriptPath(out);
  saving = true;
  if (!session.editor.Save()) return Failure;
  return failed ? Failure : Success;
}

}  // namespace quillon::cli
