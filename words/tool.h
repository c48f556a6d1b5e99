// quillon-cli's usage text, and its words for a command line it cannot take:
// the problem is printed, "quillon-cli: " before it, and the usage after it.
#pragma once

#include <string>
#include <string_view>

namespace quillon::words {

extern const std::string_view ToolUsage;

inline constexpr std::string_view ToolName = "quillon-cli";
inline constexpr std::string_view NoCommandProblem = "no command given";
inline constexpr std::string_view EntryAndPageProblem = "ENTRY and PAGE are whole numbers from 1";
inline constexpr std::string_view ModeProblem = "--mode takes D1 or D2";
inline constexpr std::string_view FormatProblem = "--format takes text or json";
inline constexpr std::string_view TranscodeFlagProblem = "decode and encode take no reader flag";
inline constexpr std::string_view MissionTakesNoFile = "check --mission takes no other FILE";

// What the commands take, as their usage names it.
inline constexpr std::string_view InAndOut = "IN and OUT";
inline constexpr std::string_view InAndOutOrFolder = "IN and OUT, or IN... and a FOLDER";
inline constexpr std::string_view OneFile = "one FILE";
inline constexpr std::string_view OneFileOrMore = "one FILE or more";
inline constexpr std::string_view FileEntryAndPage = "FILE, ENTRY and PAGE";
inline constexpr std::string_view FileEntryPageAndOut = "FILE, ENTRY, PAGE and OUT";
inline constexpr std::string_view HogSubcommands = "list, extract or replace";
inline constexpr std::string_view FileAndScene = "FILE and SCENE";
inline constexpr std::string_view SceneNumberProblem = "SCENE is a whole number from 1";

// "COMMAND takes ARGUMENTS": "resave takes IN and OUT".
std::string TakesProblem(std::string_view command, std::string_view arguments);
// "the extension of PATH needs --encoded or --plain".
std::string ReaderFlagProblem(std::string_view path);
std::string UnknownCommandProblem(std::string_view name);
std::string UnknownOptionProblem(std::string_view option);
// "OPTION needs a value".
std::string NeedsValueProblem(std::string_view option);
// "decode of several files takes a FOLDER last: LAST".
std::string FolderLastProblem(std::string_view command, std::string_view last);

// Why a file of decode or encode into a folder was not written: its output
// would replace one of the call's inputs, or the output of an earlier one.
std::string OutputIsAnInputProblem(std::string_view out, std::string_view command);
std::string OutputWrittenTwiceProblem(std::string_view out);

}  // namespace quillon::words
