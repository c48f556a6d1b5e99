/*
 * Builds the messages whose wording depends on a value, joining fixed words to the caller's
 * arguments. The functions keep no state and check nothing, so they can be called in any order.
 * FailureText is the shared ending: a read fault with a system error and a failed save both pass
 * through it, so a change to its form shows in both. The main window's captions likewise all come
 * from FileCaption.
 */
#include "words/messages.h"

#include <cstring>
#include <utility>

namespace quillon::words {
namespace {

// DataFaultText searches this table by fault. A fault without a row adds no words after the path,
// and one with two rows would add both texts, because the search does not stop at a match.
constexpr std::pair<core::DataFault, std::string_view> DataFaultMessages[] = {
    {core::DataFault::Missing, "no such file"},
    {core::DataFault::NotAFile, "not a regular file"},
    {core::DataFault::Unreadable, "cannot be read"},
    {core::DataFault::Changed, "changed while it was read; nothing was written"},
    {core::DataFault::TooLarge, "too large"},
    {core::DataFault::Truncated, "not a HOG archive: it ends inside an entry"},
    {core::DataFault::WrongSignature, "not a HOG archive"},
    {core::DataFault::OutOfBounds, "not a HOG archive: an entry reaches past its end"},
};

}  // namespace

std::string DataFaultText(std::string_view path, core::DataFault fault, int error) {
  std::string text = std::string(path) + ": ";
  for (const auto& [which, words] : DataFaultMessages) {
    if (which == fault) text += words;
  }
  // The system's reason follows for Unreadable alone, and 0 means there is none. On Linux, error
  // 13 gives "PATH: cannot be read (Error #13, Permission denied)".
  if (fault == core::DataFault::Unreadable && error != 0) {
    text += " (" + FailureText({error, std::strerror(error)}) + ")";
  }
  return text;
}

std::string FailureText(const core::FileFailure& failure) {
  return "Error #" + std::to_string(failure.number) + ", " + failure.description;
}

std::string WriteFailureText(const core::WriteOutcome& outcome) {
  switch (outcome.status) {
    case core::WriteOutcome::Status::NotAFile:
      return std::string(NotAFileMessage);
    case core::WriteOutcome::Status::Moved:
      return std::string(MovedMessage);
    // Both statuses go on to the system's number and description. With no default label, a
    // compiler can warn when a new status is not handled here.
    case core::WriteOutcome::Status::Written:
    case core::WriteOutcome::Status::Failed:
      break;
  }
  return FailureText(outcome.failure);
}

std::string FileCaption(std::string_view fileName, std::string_view hogEntry) {
  // The colon belongs to the entry part, so an empty entry leaves no stray separator before the
  // bracket.
  const std::string entry = hogEntry.empty() ? std::string() : ": " + std::string(hogEntry);
  return std::string(ProgramName) + " [" + std::string(fileName) + entry + "]";
}


std::string UntitledCaption() { return FileCaption("untitled"); }

std::string NoFileCaption() { return FileCaption("none"); }

std::string_view EditModeText(std::int16_t editMode) {
  // Any value other than 1 reads as D2, 0 included.
  return editMode == 1 ? "Edit Mode: D1" : "Edit Mode: D2";
}

std::string GeneratingSceneMessage(std::string_view label) { return "Generating next scene #" + std::string(label); }

std::string DeletePageQuestion(int page) { return "Delete Page " + std::to_string(page) + "?"; }

std::string PreviewCaption(std::string_view label, int page) {
  return std::string(PreviewTitle) + ": scene " + std::string(label) + ", page " + std::to_string(page);
}

std::string ScreenText(std::size_t screen, std::size_t screens) {
  // Both numbers are printed as given, so the caller passes a screen already counted from 1.
  return "Screen " + std::to_string(screen) + " of " + std::to_string(screens);
}

std::string NoGameFontMessage(std::string_view folder) {
  return "no font of the game in " + std::string(folder) + ": line widths are measured with the fallback font";
}

std::string NoGameFontWidthsMessage(std::string_view folder) {
  return "no font of the game in " + std::string(folder) + ": widths are the fallback font's";
}

std::string SceneNotInTableMessage(int scene) {
  return "no row of Descent 1's table of briefing screens plays scene " + std::to_string(scene);
}

}  // namespace quillon::words
