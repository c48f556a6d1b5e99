// The program's start: the splash window, then the main window, loaded while
// the splash shows, with every other window registered for the commands to
// show modally.
#pragma once

namespace quillon::app {

// main() of the editor: `quillon [FILE]`, `--help`, `--version`.
int RunProgram(int argc, char** argv);

}  // namespace quillon::app
