#include "app/startup.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QIcon>

#include "app/artwork/artwork.h"
#include "app/splash.h"
#include "dialogs/bbm.h"
#include "dialogs/bcolor.h"
#include "dialogs/bpage.h"
#include "dialogs/bpcx.h"
#include "dialogs/brobots.h"
#include "dialogs/bscene.h"
#include "dialogs/input.h"
#include "dialogs/inscode.h"
#include "dialogs/mode.h"
#include "dialogs/newpage.h"
#include "editor/briefing.h"
#include "editor/main_window_findings.h"
#include "editor/main_window_mission.h"
#include "editor/main_window_preview.h"
#include "forms/look.h"
#include "services/qt/qt_services.h"
#include "services/qt/qt_settings.h"
#include "services/shared_state.h"
#include "words/program.h"

namespace quillon::app {
namespace {

// Qt gives up with its own words when there is no display; say how to get one.
bool HasDisplay() {
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Every window but the main one, shown modally over the active window and
// discarded when it closes, so that nothing of one use survives into the next.
void RegisterWindows(services::QtDialogs& dialogs, services::SharedState& shared, services::MessageBoxes& messages,
                     editor::Frm_Brief& main) {
  using services::Window;
  const auto owner = [] { return QApplication::activeWindow(); };
  dialogs.Register(Window::FRm_Color, [&, owner] { dialogs::FRm_Color(shared, messages, owner()).exec(); });
  dialogs.Register(Window::Frm_Robots, [&, owner] { dialogs::Frm_Robots(shared, messages, owner()).exec(); });
  dialogs.Register(Window::Frm_BBM, [&, owner] { dialogs::Frm_BBM(shared, messages, owner()).exec(); });
  dialogs.Register(Window::Frm_BPCXEDit, [&, owner] { dialogs::Frm_BPCXEDit(shared, messages, owner()).exec(); });
  dialogs.Register(Window::FRm_BInsert,
                   [&, owner] { dialogs::FRm_BInsert(shared, dialogs, messages, owner()).exec(); });
  dialogs.Register(Window::Frm_Scene, [&, owner] { dialogs::Frm_Scene(shared, owner()).exec(); });
  dialogs.Register(Window::frm_Page, [&, owner] {
    dialogs::frm_Page(shared, messages, dialogs, main.editor().document.CurrentPage(), owner()).exec();
  });
  dialogs.Register(Window::frm_newPage, [&, owner] { dialogs::frm_newPage(shared, owner()).exec(); });
  dialogs.Register(Window::frm_mode, [&, owner] { dialogs::frm_mode(shared, owner()).exec(); });
  dialogs.RegisterPrompt([owner](std::string_view prompt, std::string_view title, std::string_view defaultText) {
    return dialogs::PromptForText(prompt, title, defaultText, owner());
  });
}

}  // namespace

int RunProgram(int argc, char** argv, const StartWatcher& watch) {
  std::string file;
  std::string gameFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--game-data") {
      if (i + 1 >= argc) {
        std::cerr << words::EditorName << ": " << words::GameDataNeedsFolder << "\n\n" << words::EditorUsage;
        return 2;
      }
      gameFolder = argv[++i];
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      std::cout << words::EditorUsage;
      return 0;
    }
    if (argument == "--version") {
      std::cout << words::ApplicationTitle << ' ' << words::VersionText << '\n';
      return 0;
    }
    if ((argument.size() > 1 && argument[0] == '-') || !file.empty()) {
      std::cerr << words::EditorName << ": " << words::UnexpectedArgument << argument << "\n\n" << words::EditorUsage;
      return 2;
    }
    file = argument;
  }
  if (!HasDisplay()) {
    std::cerr << words::EditorName << ": " << words::NoDisplayMessage;
    return 1;
  }

  // The system's font configuration takes as long to load as the window
  // system takes to connect, and the first text drawn waits for it: load it
  // meanwhile. Qt finds it loaded when it sets up its fonts.
  std::thread fontConfiguration([] { FcInit(); });
  QApplication application(argc, argv);
  fontConfiguration.join();
  QApplication::setApplicationName("Quillon");
  QApplication::setApplicationVersion(QString::fromUtf8(words::VersionText.data(),
                                                        static_cast<qsizetype>(words::VersionText.size())));
  QApplication::setWindowIcon(ProgramIcon());
  forms::ApplyProgramLook(application);

  services::SharedState shared;
  services::QtDialogs dialogs;
  services::QtMessageBoxes messages;
  services::QtSettings settings;
  editor::Frm_Brief main(shared, dialogs);
  main.RememberSettings(settings);
  RegisterWindows(dialogs, shared, messages, main);
  // The findings first: the preview lists them, and they outlive it.
  editor::MainWindowFindings findings(main);
  editor::MainWindowPreview preview(main, settings, gameFolder);
  preview.ShowFindings(findings.Found());
  findings.SetCheckedHandler([&preview] { preview.ScheduleRefresh(); });
  preview.SetGameFolderHandler([&findings] { findings.Check(); });
  editor::MainWindowMission mission(main, gameFolder);

  frm_splash splash(main);
  if (watch) watch(splash, main);
  splash.show();
  // The main window loads behind the splash; its messages appear over it.
  main.Load(file);
  return application.exec();
}

}  // namespace quillon::app
