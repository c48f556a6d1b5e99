// The program's start: the splash window, then the main window, loaded while
// the splash shows, with every other window registered for the commands to
// show modally.
#pragma once

#include <functional>

class QWidget;

namespace quillon::app {

// Sees the splash and the main window once both are made, before the splash
// shows: a tool that watches the start (tools/startup_probe.cpp) hooks in here.
using StartWatcher = std::function<void(QWidget& splash, QWidget& main)>;

// main() of the editor: `quillon [FILE]`, `--help`, `--version`.
int RunProgram(int argc, char** argv, const StartWatcher& watch = {});

}  // namespace quillon::app
