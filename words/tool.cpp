/*
 * Holds the command-line tool's usage text and builds its complaints about arguments. The
 * functions just compose words: they neither test the arguments nor print, so the caller finds the
 * problem, picks the matching function and decides what follows. Their results are new strings
 * that own their text and stay valid after the arguments are gone. They end without a newline,
 * unlike the usage text, which ends with one, so a caller that prints both has to treat them
 * differently.
 */
#include "words/tool.h"

namespace quillon::words {

const std::string_view ToolUsage =
    "Usage: quillon-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  decode IN OUT      write the text of the encoded file IN to OUT\n"
    "  encode IN OUT      write the encoded bytes of the text file IN to OUT\n"
    "                     (IN, which may be a pipe, holds at most 16 MiB)\n"
    "  decode IN... FOLDER, encode IN... FOLDER\n"
    "                     the same for each IN, written into the folder FOLDER\n"
    "                     under its name with the extension txt (decode) or txb\n"
    "                     (encode); an IN whose result would replace one of the\n"
    "                     INs, or another IN's result, is not written\n"
    "  scenes FILE [--encoded|--plain]\n"
    "                     print D1 or D2, then each scene list entry, a tab and\n"
    "                     the number of pages it loads (- when it fails to load)\n"
    "  page FILE ENTRY PAGE [--encoded|--plain]\n"
    "                     write the text the editor shows for page PAGE of scene\n"
    "                     list entry ENTRY (both counted from 1)\n"
    "  resave IN OUT [--encoded|--plain]\n"
    "                     open IN as the editor's Open command does, select every\n"
    "                     scene and page, and save it to OUT as Save does (encoded,\n"
    "                     with the end marker); a flag names the reader, as with\n"
    "                     every command\n"
    "  check FILE... [--encoded|--plain] [--mode D1|D2] [--game-data DIR]\n"
    "        [--format text|json]\n"
    "                     print what the games will misread, one finding a line\n"
    "                     (scene, page, line as the editor shows them), then the\n"
    "                     number of findings; with several files, each file's\n"
    "                     findings under its name and a summary line at the end;\n"
    "                     the game is detected unless --mode names it; DIR is the\n"
    "                     game's folder, whose font measures line widths (without\n"
    "                     it they are approximate); --format json prints one JSON\n"
    "                     object a finding (file, scene, page, line, rule,\n"
    "                     message; bytes that are not UTF-8 as \\u00XX, their\n"
    "                     Latin-1 reading); exit status 1 when there are findings\n"
    "  preview FILE ENTRY PAGE OUT.png [--game-data DIR] [--encoded|--plain]\n"
    "          [--mode D1|D2]\n"
    "                     write page PAGE of scene list entry ENTRY as the game\n"
    "                     shows it, a 320 x 200 PNG picture, from the game's data\n"
    "                     in DIR (and a mission HOG beside FILE); print what the\n"
    "                     game does with the page, one event a line, as check does\n"
    "  layout FILE SCENE [--game-data DIR] [--mode D1|D2] [--encoded|--plain]\n"
    "                     lay out scene SCENE as the game plays it, from the\n"
    "                     game's own $S<SCENE> header to where the game stops,\n"
    "                     and print one JSON object a line: {\"char\": BYTE,\n"
    "                     \"screen\": N, \"x\": X, \"y\": Y, \"colour\": C,\n"
    "                     \"offset\": O} for each character the game stores (screen\n"
    "                     from 0 within the scene, colour the $C number 1 to 7,\n"
    "                     offset the byte of the file from 0) and {\"event\":\n"
    "                     KIND, \"offset\": O, \"x\": X, \"y\": Y, \"value\": V} for\n"
    "                     each event, in the order of the file\n"
    "  mission FILE [--game-data DIR] [--format text|json]\n"
    "                     print every briefing screen of the mission file FILE\n"
    "                     (.msn or .mn2) in the game's order: where it plays, the\n"
    "                     scene, found or why not, its first line; then the scenes\n"
    "                     no level plays and the mission file's mistakes\n"
    "  check --mission FILE [--game-data DIR] [--format text|json] [--mode D1|D2]\n"
    "                     check the mission file and every briefing it uses;\n"
    "                     --mode D2 checks a .msn mission as Descent 2 plays it\n"
    "  hog list HOG       print each entry of the HOG archive and its length\n"
    "  hog extract HOG ENTRY [FILE]\n"
    "                     write the entry to FILE or to standard output\n"
    "  hog replace HOG ENTRY FILE\n"
    "                     replace the entry with FILE's bytes, every other entry\n"
    "                     kept; the archive is written as Save writes a file\n"
    "  --help             show this text\n"
    "  --version          show the program's name and version\n"
    "\n"
    "FILE is read as the editor's Open command reads it: encoded when its\n"
    "extension is txb, plain when it is txt; any other extension needs --encoded\n"
    "or --plain, and either flag overrides the extension.\n"
    "Exit status: 0 done, 1 the briefing could not be read, shown or saved, 2 usage.\n";

std::string TakesProblem(std::string_view command, std::string_view arguments) {
  // The views are copied into strings because std::string and std::string_view have no + between
  // them before C++26. With "decode" and "IN OUT" this reads "decode takes IN OUT".
  return std::string(command) + " takes " + std::string(arguments);
}

std::string ReaderFlagProblem(std::string_view path) {
  // The whole path is named, not the extension cut out of it, so the message also reads well for a
  // file that has no extension.
  return "the extension of " + std::string(path) + " needs --encoded or --plain";
}

std::string FolderLastProblem(std::string_view command, std::string_view last) {
  // The argument found in the folder's place ends the message: "decode of several files takes a
  // FOLDER last: c.txt" when the last one is c.txt.
  return std::string(command) + " of several files takes a FOLDER last: " + std::string(last);
}

// The output comes first here and the command second, the reverse of FolderLastProblem. Both are
// string views, so swapped arguments would compile and merely read wrongly. With "a.txb" and
// "encode" it gives "a.txb is one of the files to encode: not written".
std::string OutputIsAnInputProblem(std::string_view out, std::string_view command) {
  return std::string(out) + " is one of the files to " + std::string(command) + ": not written";
}

// Names the result, not the input that was passed over. Two inputs a/x.txb and b/x.txb decoded
// into one folder share the result x.txt, which is the kind of clash these words describe.
std::string OutputWrittenTwiceProblem(std::string_view out) {
  return std::string(out) + " is written already from another file: not written";
}

// The name is added without quotes, so an empty one leaves the message ending in a blank.
std::string UnknownCommandProblem(std::string_view name) { return "unknown command " + std::string(name); }

std::string UnknownOptionProblem(std::string_view option) { return "unknown option " + std::string(option); }

// The option is expected with its dashes, as typed: "--mode" gives "--mode needs a value".
std::string NeedsValueProblem(std::string_view option) { return std::string(option) + " needs a value"; }

}  // namespace quillon::words
