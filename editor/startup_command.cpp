// The start-up steps of the main window: the file named on the command line,
// opened as the Open command opens it.
#include <algorithm>
#include <cerrno>
#include <string>

#include "core/files.h"
#include "dialogs/failure.h"
#include "editor/commands.h"
#include "words/messages.h"

namespace quillon::editor::commands {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
}

void ShowNoFile(Session& session) { session.Controls().WindowCaption.SetText(words::NoFileCaption()); }

// A path at which nothing is: a missing folder is the system's failure, a
// missing file in a folder that is there the program's own message.
void ReportMissing(Session& session, const std::string& path) {
  if (!core::FileExists(FolderOf(path))) {
    session.Services().messages.Show(words::FailureText(dialogs::SystemFailure(ENOENT)), words::LoadErrorTitle);
    ShowNoFile(session);
  } else {
    // The caption keeps the window's design-time text.
    session.Services().messages.Show(words::FileNotFoundMessage, words::LoadErrorTitle);
  }
}

}  // namespace

void StartUp(Session& session, std::string_view commandLine) {
  session.shared.EditMode = 2;
  if (commandLine.empty()) {
    ShowNoFile(session);
    return;
  }
  session.Guarded(words::LoadErrorTitle, [&] {
    const std::string path(commandLine);
    if (!core::FileExists(path)) {
      ReportMissing(session, path);
      return;
    }
    if (!LoadBriefingFile(session, path, words::LoadErrorTitle)) ShowNoFile(session);
  });
}

}  // namespace quillon::editor::commands
