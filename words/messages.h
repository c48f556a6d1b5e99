// The messages of the editor and of quillon-cli, each written once: the
// texts and titles of the main window's and the dialogs' message boxes and
// prompts, the main window's caption and game label, and what the tool
// prints. The texts are the program's own, misspellings included, as users
// and their scripts know them. A CR in a text breaks its line.
//
// The labels of the windows' controls and the windows' design captions are
// not here: they are part of each window's layout (forms/window_layouts.cpp),
// as the controls themselves are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_result.h"
#include "core/file_writer.h"
#include "core/files.h"

namespace quillon::words {

// ---- Titles --------------------------------------------------------------------

// The main window's caption before the file's name, and the title of the
// messages of the findings and the preview.
inline constexpr std::string_view ProgramName = "Quillon";
inline constexpr std::string_view ErrorTitle = "Error";
// Edit Code's and its refusal's title.
inline constexpr std::string_view EditErrorTitle = "Error!";
inline constexpr std::string_view LoadErrorTitle = "Load Error";
inline constexpr std::string_view WarningTitle = "Warning";
inline constexpr std::string_view QuestionTitle = "Question";
// The commands that ask about unsaved changes title the question with their names.
inline constexpr std::string_view OpenTitle = "Open";
inline constexpr std::string_view NewTitle = "New";
inline constexpr std::string_view ExitTitle = "Exit";
inline constexpr std::string_view LoadFileTitle = "Load File";
inline constexpr std::string_view SaveFileTitle = "Save File";
inline constexpr std::string_view NewSceneTitle = "New Scene";
inline constexpr std::string_view DeleteSceneTitle = "Delete Scene";
inline constexpr std::string_view DeleteErrorTitle = "Delete Error";
inline constexpr std::string_view DeleteTitle = "Delete";

// ---- Failures -------------------------------------------------------------------

// "Error #", the system's number, ", " and its description.
std::string FailureText(const core::FileFailure& failure);

// ---- Open, Save, New and the start --------------------------------------------------

// The file dialogs' kinds of file, "name|pattern" pairs joined by "|".
inline constexpr std::string_view OpenFileTypes =
    "All Files (*.*)|*.*|Text Files (*.TXT)|*.txt|Encoded Files (*.TXB)|*.txb";
inline constexpr std::string_view SaveFileTypes = "All Files (*.*)|*.*|Encoded Files (*.TXB)|*.txb";
inline constexpr std::string_view UnknownExtensionQuestion =
    "Unkown file extension\rLoad as Encoded Text?\r(Click No to load as plain ASCII)";
inline constexpr std::string_view TooLargeMessage = "This file is too large to edit";
// A HOG's briefing entries to choose from, in a list.
inline constexpr std::string_view NoHogBriefingMessage = "This HOG file holds no briefing";
inline constexpr std::string_view ChooseHogEntryPrompt = "Briefings in this HOG file:";
inline constexpr std::string_view ChooseHogEntryTitle = "Open from HOG";
inline constexpr std::string_view NotABriefingMessage = "This does not appear to be a valid briefing file";
inline constexpr std::string_view DataAfterEndMarkerMessage =
    "Warning:  Data has been found after the end of the briefing.  Including it in last scene.";
inline constexpr std::string_view FileNotFoundMessage = "File not found";
inline constexpr std::string_view NotAFileMessage = "Cannot save to a pipe or a device: choose a file";
// Save's refusal when another file took the name of the one it opened.
inline constexpr std::string_view MovedMessage =
    "Not saved: the file was moved or replaced while it was being saved; it is left as it is";
// Why a save did not write: the two refusals above, or the system's failure.
std::string WriteFailureText(const core::WriteOutcome& outcome);
inline constexpr std::string_view OverwriteQuestion = "File already exists. Overwrite?";
inline constexpr std::string_view SaveChangesQuestion = "Briefing not saved\rSave Changes?";

// The main window's caption: "Quillon [FILE]" ("Quillon [FILE: ENTRY]" for
// an entry of a HOG), "Quillon [untitled]" after New, "Quillon [none]" with
// no briefing at the start.
std::string FileCaption(std::string_view fileName, std::string_view hogEntry = {});
std::string UntitledCaption();
std::string NoFileCaption();

// The game label: "Edit Mode: D1" or "Edit Mode: D2".
std::string_view EditModeText(std::int16_t editMode);

// ---- Scenes and pages ------------------------------------------------------------

inline constexpr std::string_view SceneNotLoadedMessage = "Error loading scene";
inline constexpr std::string_view PageOutOfRangeMessage = "Page number out of range";
inline constexpr std::string_view NoNextLevelMessage =
    "The last scene has no level number to count on from, so no next scene can be added";
// "Generating next scene #" and the label.
std::string GeneratingSceneMessage(std::string_view label);
inline constexpr std::string_view LevelPrompt = "Please enter the level number for scene";
inline constexpr std::string_view SceneExistsMessage = "Scene already exists";
// Shown at the caret when the page box discards a typed "$".
inline constexpr std::string_view DiscardedDollarHint = "Codes come from Insert Code (Alt+I)";
inline constexpr std::string_view SceneExtentsMessage = "Error Retrieving Extents of Scene";
inline constexpr std::string_view LevelNumberMessage =
    "The level number must be a whole number from 1 to 32767, without a leading 0; a blank and a comment may "
    "follow it, but not one that goes on with the number (3 2x reads as level 32)";
inline constexpr std::string_view ConsecutiveScenesMessage =
    "Descent 1 requires all scenes to be consecutive\rCannot delete this scene";
inline constexpr std::string_view DeleteSceneQuestion = "Are you sure?";
// "Delete Page N?".
std::string DeletePageQuestion(int page);

// ---- Codes ---------------------------------------------------------------------

inline constexpr std::string_view Descent1CodeWarning = "This is a Descent 1 code. May cause Descent 2 to crash.";
inline constexpr std::string_view Descent2CodeWarning = "This is a Descent 2 code. May cause Descent 1 to crash.";
// Edit Code's prompt for a tab length, and the insert-code chooser's: the
// two differ in one letter's case.
inline constexpr std::string_view EditTabLengthPrompt = "Please enter the Tab Length";
inline constexpr std::string_view TabCodeTitle = "Tab Code";
inline constexpr std::string_view NewTabLengthPrompt = "Please enter the Tab length";
inline constexpr std::string_view NewTabTitle = "New Tab";
inline constexpr std::string_view FlashingCursorQuestion =
    "Flashing Cursor has no attributes to edit\rDelete from Briefing?";
inline constexpr std::string_view FlashingCursorTitle = "Flashing Cursor";
inline constexpr std::string_view UnknownAttributesQuestion =
    "I'm not entirely sure what this code does.\rIt has no attributes to edit\rDelete from Briefing?";
inline constexpr std::string_view PageBreakQuestion = "Remove Page Break?";
inline constexpr std::string_view PageBreakTitle = "Page Break";
inline constexpr std::string_view SceneMarkerRefusal =
    "You cannot edit this code\rIn fact you shouldn't even be able to see it!";
inline constexpr std::string_view UnknownCodePrompt =
    "This is an unkown code. If you know what it does, Please contact me";
inline constexpr std::string_view UnknownCodeTitle = "Unkown Code";
inline constexpr std::string_view TexturePrompt =
    "Please enter the name of an animated texture. (Note: Door13 is the only one that turns out right)";
inline constexpr std::string_view TextureTitle = "Animated Texture";
inline constexpr std::string_view CustomCodePrompt = "Enter the custom code in the format $XX";
inline constexpr std::string_view CustomCodeTitle = "Custom Code";
inline constexpr std::string_view InvalidCustomCodeMessage = "Invalid code\rDoes not follow the $XX format";
inline constexpr std::string_view InvalidColorMessage = "Error, Invalid color code";
inline constexpr std::string_view MonitorMarginsQuestion =
    "Would you like to set the margins so they fit the monitor in this bitmap?";

// ---- The preview window ---------------------------------------------------------

// Its caption with no page to show, and with one: "Preview: scene LABEL, page N".
inline constexpr std::string_view PreviewTitle = "Preview";
std::string PreviewCaption(std::string_view label, int page);
// The game folder's line: "Game folder: " and the folder, or none.
inline constexpr std::string_view GameFolderLabel = "Game folder: ";
// The title of the dialog that chooses the game folder.
inline constexpr std::string_view GameFolderTitle = "Game folder";
inline constexpr std::string_view NoGameFolderText = "Game folder: none chosen";
// "Screen N of M", for a page the game shows on several screens.
std::string ScreenText(std::size_t screen, std::size_t screens);

// ---- Game data and HOG archives ---------------------------------------------------

// "PATH: " and what a reader of game data reports: "no such file", "not a HOG
// archive", ...; for a file that cannot be read, the system's failure
// (`error`, an errno value, 0 for none) after it.
std::string DataFaultText(std::string_view path, core::DataFault fault, int error);

// ---- quillon-cli ------------------------------------------------------------------

inline constexpr std::string_view StandardOutputFailure = "Error writing to standard output";
inline constexpr std::string_view PngFailure = "Error making the PNG picture";
// decode's and encode's refusal of a file over their limit.
inline constexpr std::string_view TooLargeToDecodeMessage = "This file is too large to decode (over 16 MiB)";
inline constexpr std::string_view TooLargeToEncodeMessage = "This file is too large to encode (over 16 MiB)";
// check --game-data with a folder that holds no font of the game; the same
// for layout, which speaks of widths only.
std::string NoGameFontMessage(std::string_view folder);
std::string NoGameFontWidthsMessage(std::string_view folder);
// layout of a Descent 1 scene that no row of the game's table plays.
std::string SceneNotInTableMessage(int scene);

}  // namespace quillon::words
