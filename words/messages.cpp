#include "words/messages.h"

namespace quillon::words {

std::string FailureText(const core::FileFailure& failure) {
  return "Error #" + std::to_string(failure.number) + ", " + failure.description;
}

std::string FileCaption(std::string_view fileName) {
  return std::string(ProgramName) + " [" + std::string(fileName) + "]";
}

std::string UntitledCaption() { return FileCaption("untitled"); }

std::string NoFileCaption() { return FileCaption("none"); }

std::string_view EditModeText(std::int16_t editMode) {
  return editMode == 1 ? "Edit Mode: D1" : "Edit Mode: D2";
}

std::string GeneratingSceneMessage(std::string_view label) { return "Generating next scene #" + std::string(label); }

std::string DeletePageQuestion(int page) { return "Delete Page " + std::to_string(page) + "?"; }

std::string PreviewCaption(std::string_view label, int page) {
  return std::string(PreviewTitle) + ": scene " + std::string(label) + ", page " + std::to_string(page);
}

std::string ScreenText(std::size_t screen, std::size_t screens) {
  return "Screen " + std::to_string(screen) + " of " + std::to_string(screens);
}

std::string NoGameFontMessage(std::string_view folder) {
  return "no font of the game in " + std::string(folder) + ": line widths are measured with the fallback font";
}

}  // namespace quillon::words
