// The close handling of the main window: every request to close it asks
// first when unsaved changes would be lost.
#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor::commands {

bool CloseRequested(Session& session) {
  // A failure while asking keeps the window open: the work is not thrown away.
  bool mayClose = false;
  session.Guarded(words::ErrorTitle,
                  [&] { mayClose = !session.file.Modified() || AskSaveChanges(session, words::ExitTitle); });
  return mayClose;
}

}  // namespace quillon::editor::commands
