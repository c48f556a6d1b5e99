// Open, Save and New, the start-up file, and the unsaved-changes question.
#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "core/codec.h"
#include "core/codes.h"
#include "core/file_writer.h"
#include "core/filenames.h"
#include "core/files.h"
#include "core/text.h"
#include "editor/editor.h"

namespace quillon::editor {
namespace {

using core::Answer;
using core::Buttons;
using core::Icon;

const core::FileDialogOptions OpenDialog{
    "All Files (*.*)|*.*|Text Files (*.TXT)|*.txt|Encoded Files (*.TXB)|*.txb", 3, "", "txb"};
// Save's refusal of a target that is not a regular file.
constexpr std::string_view NotAFileMessage = "Cannot save to a pipe or a device: choose a file";

const core::FileDialogOptions SaveDialog{"All Files (*.*)|*.*|Encoded Files (*.TXB)|*.txb", 2, "",
                                         "txb"};

enum class Reader { Encoded, Plain };

// True when the file will hold an end-of-briefing marker (a "$S" without a
// digit 1 to 9 after it) at or after `from`. A scene marker there does not
// end the briefing: a last "$S" line without a line break is not listed and
// cannot be selected, and a last entry that fails to load leaves an earlier
// scene current. The file holds the text's characters as they are (a lone CR
// or LF too), so what follows a "$S" in the text follows it in the file.
bool EndMarkerFrom(std::string_view text, std::int32_t from) {
  for (std::int32_t p = core::FindMarker(text, "$S", from); p > 0; p = core::FindMarker(text, "$S", p + 1)) {
    const std::size_t after = static_cast<std::size_t>(p) + 1;  // 0-based index of p + 2
    if (after >= text.size() || text[after] < '1' || text[after] > '9') return true;
  }
  return false;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
}

}  // namespace

bool Editor::AskSaveChanges(std::string_view title) {
  switch (services_.messages.Show("Briefing not saved\rSave Changes?", title, Buttons::YesNoCancel,
                                  Icon::Question)) {
    case Answer::Yes:
      model_.StorePage();
      model_.StoreScene();
      // The user asked to keep the work: unless it was written, the calling
      // command must not throw it away.
      return Save();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

bool Editor::LoadBriefingFile(const std::string& path, std::string_view failureTitle) {
  const std::string extension = core::FileExtension(core::FileNamePart(path));
  Reader reader = Reader::Plain;
  if (core::EqualsNoCase(extension, "txb")) {
    reader = Reader::Encoded;
  } else if (!core::EqualsNoCase(extension, "txt")) {
    switch (services_.messages.Show(
        "Unkown file extension\rLoad as Encoded Text?\r(Click No to load as plain ASCII)", "Load File",
        Buttons::YesNoCancel, Icon::Question)) {
      case Answer::Yes:
        reader = Reader::Encoded;
        break;
      case Answer::No:
        reader = Reader::Plain;
        break;
      default:
        return false;
    }
  }

  core::BusyScope busy(services_.busy);
  const core::ReadOutcome read =
      reader == Reader::Encoded ? core::ReadEncodedBriefing(path) : core::ReadPlainBriefing(path);
  if (read.status == core::ReadOutcome::Status::TooLarge) {
    services_.messages.Show("This file is too large to edit", "Error");
    return false;
  }
  if (read.status == core::ReadOutcome::Status::Failed) {
    services_.messages.Show(read.failure.Message(), failureTitle,  Buttons::Ok,
                            reader == Reader::Encoded ? Icon::Stop : Icon::None);
    return false;
  }
  std::string text = read.text;
  model_.StripEndMarker(text);
  if (core::SceneLabels(text).empty()) {
    services_.messages.Show("This does not appear to be a valid briefing file", failureTitle);
    return false;
  }

  // Only now does the editor take the file on: a refused file leaves the
  // document, the file name, the caption, the lists and the flag as they were.
  model_.ClearCurrent();
  model_.BriefingText = std::move(text);
  CurrentFileName = path;
  model_.DetectEditMode();
  ShowEditMode();
  model_.FillSceneList();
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
    const core::FileChoice choice = services_.files.Open(OpenDialog);
    if (choice.status == core::FileChoice::Status::Cancelled) return;
    if (choice.status == core::FileChoice::Status::Failed) {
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
    model_.StorePage();
    model_.StoreScene();
    core::FileDialogOptions options = SaveDialog;
    options.initialName = CurrentFileName;
    const core::FileChoice choice = services_.files.Save(options);
    if (choice.status == core::FileChoice::Status::Cancelled) return;
    if (choice.status == core::FileChoice::Status::Failed) {
      services_.messages.Show(choice.failure.Message(), "Error");
      controls_.Txt_Edit.SetFocus();
      return;
    }
    if (core::FileExists(choice.path) &&
        services_.messages.Show("File already exists. Overwrite?", "Save File", Buttons::YesNo,
                                Icon::Question) != Answer::Yes) {
      return;
    }

    core::BusyScope busy(services_.busy);
    // The file name changes with a write that succeeded, so that it always
    // names the file the caption names.
    const std::string previousFileName = std::exchange(CurrentFileName, choice.path);
    // The last scene becomes current, so that SceneEnd marks its end. A last
    // entry that does not load is not selected: that would show "Error
    // loading scene" in the middle of a save that works (the end marker is
    // found from the scene that stays current, below).
    const int last = controls_.Cmb_Scene.Count() - 1;
    if (last >= 0 && core::SceneOfEntry(model_.BriefingText, controls_.Cmb_Scene.Text(last))) {
      controls_.Cmb_Scene.Select(last);
    }
    std::string& text = model_.BriefingText;
    const bool appendMarker = !EndMarkerFrom(text, std::max(model_.SceneEnd, 1));
    bool lineEnded = false;
    if (appendMarker) {
      if (!text.ends_with(core::CRLF)) {
        text += core::CRLF;
        lineEnded = true;
      }
      text += "$S";
    }
    // Only a regular file is saved to: a pipe or a device would take the
    // briefing away as a stream (or wait for a reader that never comes).
    const core::WriteOutcome written =
        core::WriteWholeFile(CurrentFileName, core::EncodeBriefing(text), core::WriteTargets::FilesOnly);
    // The marker lives only in the file. Only the two characters appended
    // above go again: a wider strip here would move text under the current
    // scene's range.
    if (appendMarker) text.resize(text.size() - 2);
    // The line break that ended the last line can complete a last "$S" line
    // that had none, and so was not listed: the scene list then shows it, the
    // current scene's entry selected again. Nothing is loaded: the scene and
    // page stay as they were, and the entry of that line, which may not load
    // (its level can read otherwise), reports nothing after a good save.
    if (lineEnded && core::SceneLabels(text).size() > static_cast<std::size_t>(controls_.Cmb_Scene.Count())) {
      model_.SyncSceneList();
    }
    if (written.status != core::WriteOutcome::Status::Written) {
      CurrentFileName = previousFileName;
      services_.messages.Show(
          written.status == core::WriteOutcome::Status::NotAFile ? NotAFileMessage : written.failure.Message(),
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
    services_.dialogs.ShowModal(core::Window::frm_mode);
    if (core::EqualsNoCase(shared_.CodeResult, "cancel")) return;
    ShowEditMode();
    model_.ClearCurrent();
    EnableEditing();
    NewBriefingText();
    Modified = false;
    controls_.WindowCaption.SetText(std::string(AppTitle) + " [untitled]");
    const std::string text = controls_.Txt_Edit.Text();
    controls_.Txt_Edit.SetSelection(static_cast<int>(text.size()), 0);
    controls_.Txt_Edit.SetFocus();
  });
}

void Editor::NewBriefingText() {
  model_.BriefingText = NewSceneText("1");
  model_.FillSceneList();
  controls_.Cmb_Scene.Select(0);
}

std::string Editor::NewSceneText(std::string_view label) {
  const std::size_t firstNonBlank = label.find_first_not_of(' ');
  const std::string_view trimmed = label.substr(std::min(firstNonBlank, label.size()));
  std::string text = "$S" + std::string(trimmed) + std::string(core::CRLF);
  if (shared_.EditMode == 2) {
    shared_.BackgroundCode.Clear();
    services_.dialogs.ShowModal(core::Window::Frm_BPCXEDit);
    text += shared_.BackgroundCode.MarginLine;
    text += shared_.BackgroundCode.PictureLine;
    text += core::CRLF;
    shared_.BackgroundCode.Clear();
  }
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
