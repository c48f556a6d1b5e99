// Open, Save and New, the start-up file, and the unsaved-changes question.
#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "core/briefing_file.h"
#include "core/codes.h"
#include "core/files.h"
#include "core/model.h"
#include "core/text.h"
#include "editor/editor.h"

namespace quillon::editor {
namespace {

using services::Answer;
using services::Buttons;
using services::Icon;

const services::FileDialogOptions OpenDialog{
    "All Files (*.*)|*.*|Text Files (*.TXT)|*.txt|Encoded Files (*.TXB)|*.txb", 3, "", "txb"};
// Save's refusal of a target that is not a regular file.
constexpr std::string_view NotAFileMessage = "Cannot save to a pipe or a device: choose a file";

const services::FileDialogOptions SaveDialog{"All Files (*.*)|*.*|Encoded Files (*.TXB)|*.txb", 2, "",
                                             "txb"};

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
}

}  // namespace

bool Editor::AskSaveChanges(std::string_view title) {
  switch (services_.messages.Show("Briefing not saved\rSave Changes?", title, Buttons::YesNoCancel,
                                  Icon::Question)) {
    case Answer::Yes:
      navigation_.StorePage();
      navigation_.StoreScene();
      // The user asked to keep the work: unless it was written, the calling
      // command must not throw it away.
      return Save();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

std::optional<core::Reader> Editor::ChooseReader(const std::string& path) {
  if (const auto reader = core::ReaderForExtension(path)) return reader;
  switch (services_.messages.Show(
      "Unkown file extension\rLoad as Encoded Text?\r(Click No to load as plain ASCII)", "Load File",
      Buttons::YesNoCancel, Icon::Question)) {
    case Answer::Yes:
      return core::Reader::Encoded;
    case Answer::No:
      return core::Reader::Plain;
    default:
      return std::nullopt;
  }
}

bool Editor::LoadBriefingFile(const std::string& path, std::string_view failureTitle) {
  const auto reader = ChooseReader(path);
  if (!reader) return false;

  services::BusyScope busy(services_.busy);
  core::OpenedBriefing opened = core::OpenBriefing(path, *reader);
  switch (opened.status) {
    case core::OpenedBriefing::Status::TooLarge:
      services_.messages.Show("This file is too large to edit", "Error");
      return false;
    case core::OpenedBriefing::Status::Failed:
      services_.messages.Show(opened.failure.Message(), failureTitle, Buttons::Ok,
                              *reader == core::Reader::Encoded ? Icon::Stop : Icon::None);
      return false;
    case core::OpenedBriefing::Status::NotABriefing:
      navigation_.WarnOfDataAfterEndMarker(opened.dataAfterEndMarker);
      services_.messages.Show("This does not appear to be a valid briefing file", failureTitle);
      return false;
    case core::OpenedBriefing::Status::Opened:
      navigation_.WarnOfDataAfterEndMarker(opened.dataAfterEndMarker);
      break;
  }

  // Only now does the editor take the file on: a refused file leaves the
  // document, the file name, the caption, the lists and the flag as they were.
  navigation_.ClearCurrent();
  document_.Take(std::move(opened.text));
  CurrentFileName = path;
  shared_.EditMode = document_.DetectEditMode();
  ShowEditMode();
  navigation_.FillSceneList();
  EnableEditing();
  SelectFirstScene();
  SetFileCaption();
  Modified = false;
  return true;
}

void Editor::Open() {
  Guarded("Error", [&] {
    if (Modified && !AskSaveChanges("Open")) {
      controls_.Txt_Edit.SetFocus();
      return;
    }
    const services::FileChoice choice = services_.files.Open(OpenDialog);
    if (choice.status == services::FileChoice::Status::Cancelled) return;
    if (choice.status == services::FileChoice::Status::Failed) {
      services_.messages.Show(choice.failure.Message(), "Error");
      return;
    }
    if (LoadBriefingFile(choice.path, "Error")) controls_.Txt_Edit.SetFocus();
  });
}

bool Editor::Save() {
  // There is nothing to write before the first Open or New.
  if (!controls_.Btn_Save.Enabled()) return true;
  bool saved = false;
  Guarded("Error", [&] {
    navigation_.StorePage();
    navigation_.StoreScene();
    services::FileDialogOptions options = SaveDialog;
    options.initialName = CurrentFileName;
    const services::FileChoice choice = services_.files.Save(options);
    if (choice.status == services::FileChoice::Status::Cancelled) return;
    if (choice.status == services::FileChoice::Status::Failed) {
      services_.messages.Show(choice.failure.Message(), "Error");
      controls_.Txt_Edit.SetFocus();
      return;
    }
    if (core::FileExists(choice.path) &&
        services_.messages.Show("File already exists. Overwrite?", "Save File", Buttons::YesNo,
                                Icon::Question) != Answer::Yes) {
      return;
    }

    services::BusyScope busy(services_.busy);
    // The file name changes with a write that succeeded, so that it always
    // names the file the caption names.
    const std::string previousFileName = std::exchange(CurrentFileName, choice.path);
    // The last scene becomes current, so that SceneEnd marks its end.
    const int last = controls_.Cmb_Scene.Count() - 1;
    if (last >= 0) controls_.Cmb_Scene.Select(last);
    // Only a regular file is saved to: a pipe or a device would take the
    // briefing away as a stream (or wait for a reader that never comes).
    const core::Document::Saved written = document_.WriteTo(CurrentFileName, core::WriteTargets::FilesOnly);
    // The line break that ended the last line can complete a last "$S" line
    // that had none, and so was not listed: the scene list then shows it, the
    // current scene selected again.
    if (written.lineBreakAdded &&
        core::SceneLabels(document_.BriefingText()).size() > static_cast<std::size_t>(controls_.Cmb_Scene.Count())) {
      navigation_.FillSceneList();
      controls_.Cmb_Scene.Select(document_.CurrentSceneEntry());
    }
    if (written.outcome.status != core::WriteOutcome::Status::Written) {
      CurrentFileName = previousFileName;
      services_.messages.Show(written.outcome.status == core::WriteOutcome::Status::NotAFile
                                  ? NotAFileMessage
                                  : written.outcome.failure.Message(),
                              "Error");
    } else {
      Modified = false;
      SetFileCaption();
      saved = true;
    }
    controls_.Txt_Edit.SetFocus();
  });
  return saved;
}

void Editor::New() {
  Guarded("Error", [&] {
    if (Modified && !AskSaveChanges("New")) return;
    services_.dialogs.ShowModal(services::Window::frm_mode);
    if (core::EqualsNoCase(shared_.CodeResult, "cancel")) return;
    ShowEditMode();
    EnableEditing();
    SetPageControlsEnabled(true);
    navigation_.ClearCurrent();
    NewBriefingText();
    Modified = false;
    controls_.WindowCaption.SetText(std::string(AppTitle) + " [untitled]");
    const std::string text = controls_.Txt_Edit.Text();
    controls_.Txt_Edit.SetSelection(static_cast<int>(text.size()), 0);
    controls_.Txt_Edit.SetFocus();
  });
}

void Editor::NewBriefingText() {
  document_.Take(NewSceneText("1"));
  navigation_.FillSceneList();
  controls_.Cmb_Scene.Select(0);
}

std::string Editor::NewSceneText(std::string_view label) {
  if (shared_.EditMode != 2) return core::NewSceneText(label);
  // A Descent 2 scene opens on its background picture, asked for first.
  shared_.BackgroundCode.Clear();
  services_.dialogs.ShowModal(services::Window::Frm_BPCXEDit);
  std::string text =
      core::NewSceneText(label, shared_.BackgroundCode.MarginLine, shared_.BackgroundCode.PictureLine);
  shared_.BackgroundCode.Clear();
  return text;
}

void Editor::Load(std::string_view commandLine) {
  shared_.EditMode = 2;
  const auto noFile = [&] { controls_.WindowCaption.SetText(std::string(AppTitle) + " [none]"); };
  if (commandLine.empty()) {
    noFile();
    return;
  }
  Guarded("Load Error", [&] {
    const std::string path(commandLine);
    if (!core::FileExists(path)) {
      if (!core::FileExists(FolderOf(path))) {
        services_.messages.Show(core::FileFailure{ENOENT, std::system_category().message(ENOENT)}.Message(),
                                "Load Error");
        noFile();
      } else {
        // The caption keeps the window's design-time text.
        services_.messages.Show("File not found", "Load Error");
      }
      return;
    }
    if (!LoadBriefingFile(path, "Load Error")) noFile();
  });
}

}  // namespace quillon::editor
