// The Open command, and the reading of a briefing file that it shares with
// the start-up: the reader chosen, the file read and checked, and only then
// the briefing taken on.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/briefing_file.h"
#include "editor/commands.h"
#include "workflows/briefing.h"
#include "words/messages.h"

namespace quillon::editor::commands {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;

const services::FileDialogOptions OpenDialog{std::string(words::OpenFileTypes), 3, "", "txb"};

// The reader of `path`: by its extension, or as the user answers.
std::optional<core::Reader> ChooseReader(Session& session, const std::string& path) {
  if (const auto reader = core::ReaderForExtension(path)) return reader;
  switch (session.Services().messages.Show(words::UnknownExtensionQuestion, words::LoadFileTitle, Buttons::YesNoCancel,
                                       Icon::Question)) {
    case Answer::Yes:
      return core::Reader::Encoded;
    case Answer::No:
      return core::Reader::Plain;
    default:
      return std::nullopt;
  }
}

// Shows why the file is not taken on, or the warning of data after the end
// marker of one that is; true when it is taken on.
bool ReportOpened(Session& session, const workflows::Opened& opened, core::Reader reader,
                  std::string_view failureTitle) {
  services::MessageBoxes& messages = session.Services().messages;
  switch (opened.status) {
    case core::OpenedBriefing::Status::TooLarge:
      messages.Show(words::TooLargeMessage, words::ErrorTitle);
      return false;
    case core::OpenedBriefing::Status::Failed:
      messages.Show(words::FailureText(opened.failure), failureTitle, Buttons::Ok,
                    reader == core::Reader::Encoded ? Icon::Stop : Icon::None);
      return false;
    case core::OpenedBriefing::Status::NotABriefing:
      session.navigation.WarnOfDataAfterEndMarker(opened.dataAfterEndMarker);
      messages.Show(words::NotABriefingMessage, failureTitle);
      return false;
    case core::OpenedBriefing::Status::Opened:
      break;
  }
  session.navigation.WarnOfDataAfterEndMarker(opened.dataAfterEndMarker);
  return true;
}

// The briefing becomes the document: the game as detected, the lists filled,
// the first scene that loads shown, the editing controls on.
void TakeOn(Session& session, workflows::Briefing briefing, const std::string& path,
            const std::string& hogEntry = {}) {
  session.navigation.ClearCurrent();
  // The window's document takes the text, rather than being replaced by the
  // one Open read it into: its count of changes goes on, so that findings of
  // the briefing before never pass for the new one's.
  session.document.Take(briefing.document.BriefingText());
  session.file.Opened(path, hogEntry);
  session.shared.EditMode = briefing.editMode;
  session.ShowEditMode();
  session.navigation.FillSceneList();
  session.EnableEditing();
  session.SelectFirstScene();
  session.SetFileCaption();
}

// The briefing entry of the HOG at `path` the user chooses: the one there
// is, or one of several from the list chooser, in archive order; none when
// there is none, or the user cancelled.
std::optional<std::string> ChooseHogEntry(Session& session, const std::string& path, std::string_view failureTitle) {
  const core::HogBriefings listed = core::ListHogBriefings(path);
  if (!listed.read) {
    session.Services().messages.Show(words::FailureText(listed.failure), failureTitle);
    return std::nullopt;
  }
  if (listed.entries.empty()) {
    session.Services().messages.Show(words::NoHogBriefingMessage, failureTitle);
    return std::nullopt;
  }
  if (listed.entries.size() == 1) return listed.entries.front();
  const auto chosen =
      session.Services().dialogs.ChooseFromList(words::ChooseHogEntryPrompt, words::ChooseHogEntryTitle, listed.entries);
  if (!chosen) return std::nullopt;
  return listed.entries[*chosen];
}

bool LoadHogEntry(Session& session, const std::string& path, const std::string& entry, std::string_view failureTitle) {
  services::BusyScope busy(session.Services().busy);
  workflows::Opened opened = workflows::OpenInHog(path, entry);
  if (!ReportOpened(session, opened, core::ReaderForHogEntry(entry), failureTitle)) return false;
  TakeOn(session, std::move(opened.briefing), path, entry);
  return true;
}

}  // namespace

bool LoadBriefingFile(Session& session, const std::string& path, std::string_view failureTitle) {
  if (core::IsHogName(path)) {
    const auto entry = ChooseHogEntry(session, path, failureTitle);
    return entry && LoadHogEntry(session, path, *entry, failureTitle);
  }
  const auto reader = ChooseReader(session, path);
  if (!reader) return false;
  services::BusyScope busy(session.Services().busy);
  workflows::Opened opened = workflows::Open(path, *reader);
  // Only a file that reads as a briefing is taken on: a refused file leaves
  // the document, the file name, the caption, the lists and the flag as they
  // were.
  if (!ReportOpened(session, opened, *reader, failureTitle)) return false;
  TakeOn(session, std::move(opened.briefing), path);
  return true;
}

namespace {

// The Open command's steps, `choose` standing for its dialog.
void OpenChosen(Session& session, const std::function<services::FileChoice()>& choose) {
  session.Guarded(words::ErrorTitle, [&] {
    if (session.file.Modified() && !AskSaveChanges(session, words::OpenTitle)) {
      session.Controls().Txt_Edit.SetFocus();
      return;
    }
    const services::FileChoice choice = choose();
    if (choice.status == services::FileChoice::Status::Cancelled) return;
    if (choice.status == services::FileChoice::Status::Failed) {
      session.Services().messages.Show(words::FailureText(choice.failure), words::ErrorTitle);
      return;
    }
    if (LoadBriefingFile(session, choice.path, words::ErrorTitle)) session.Controls().Txt_Edit.SetFocus();
  });
}

}  // namespace

void Open(Session& session) {
  OpenChosen(session, [&session] { return session.Services().files.Open(OpenDialog); });
}

void OpenFile(Session& session, const std::string& path) {
  OpenChosen(session, [&path] { return services::FileChoice{services::FileChoice::Status::Chosen, path, {}}; });
}

void OpenHogEntry(Session& session, const std::string& hogPath, const std::string& entry) {
  session.Guarded(words::ErrorTitle, [&] {
    if (session.file.Modified() && !AskSaveChanges(session, words::OpenTitle)) return;
    if (LoadHogEntry(session, hogPath, entry, words::ErrorTitle)) session.Controls().Txt_Edit.SetFocus();
  });
}

}  // namespace quillon::editor::commands
