// quillon-cli: the briefing core from the command line, for batch work and for
// checking a briefing the way the editor reads it.
#include <iostream>

#include "cli/commands.h"
#include "words/program.h"

namespace quillon::cli {
namespace {

// One row of the command table. valuedOptions is the list ParseArguments gets: an option missing
// from it is refused as unknown before run is called.
struct Command {
  std::string_view name;
  int (*run)(const Arguments&);
  std::vector<std::string_view> valuedOptions;
};

// A new option must be added to its command's row as well as read by the command: "scenes --mode
// D2" is a usage error because the row of scenes lists none.
const Command Commands[] = {
    {"decode", Decode, {}},
    {"encode", Encode, {}},
    {"scenes", Scenes, {}},
    {"page", Page, {}},
    {"resave", Resave, {}},
    {"check", Check, {"--mode", "--game-data", "--format", "--mission"}},
    {"preview", Preview, {"--mode", "--game-data"}},
    {"layout", Layout, {"--mode", "--game-data"}},
    {"mission", MissionCommand, {"--format", "--game-data"}},
    {"hog", Hog, {}},
};

// The command must be the first word, argv[1]; parsing starts after it, at 2. So --help and
// --version are recognised only in that place, and a reader flag put there is taken for an unknown
// command.
int Run(int argc, char** argv) {
  if (argc < 2) return UsageFailure(words::NoCommandProblem);
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h") {
    std::cout << words::ToolUsage;
    return Success;
  }
  if (name == "--version") {
    std::cout << words::ApplicationTitle << ' ' << words::VersionText << '\n';
    return Success;
  }
  for (const Command& command : Commands) {
    if (command.name != name) continue;
    std::string problem;
    const auto arguments = ParseArguments(argc, argv, 2, problem, command.valuedOptions);
    if (!arguments) return UsageFailure(problem);
    return command.run(*arguments);
  }
  return UsageFailure(words::UnknownCommandProblem(name));
}

}  // namespace
}  // namespace quillon::cli

int main(int argc, char** argv) { return quillon::cli::Run(argc, argv); }
