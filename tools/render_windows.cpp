// quillon-render: draws every window of the program into a PNG file, as the
// user sees it when it opens: the real window classes, loaded as they load,
// with a title bar painted above the client area so that the captions can be
// read too. It needs no display (the offscreen platform does).
//
//   quillon-render FOLDER [--screenshot FILE] [--mission-screenshot FILE]
//
// --screenshot also writes the main window showing a briefing, for the README;
// --mission-screenshot the mission view of a mission made up here.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/splash.h"
#include "core/codec.h"
#include "core/file_writer.h"
#include "dialogs/bbm.h"
#include "dialogs/bcolor.h"
#include "dialogs/bpage.h"
#include "dialogs/bpcx.h"
#include "dialogs/brobots.h"
#include "dialogs/bscene.h"
#include "dialogs/failure.h"
#include "dialogs/input.h"
#include "dialogs/inscode.h"
#include "dialogs/mode.h"
#include "dialogs/newpage.h"
#include "editor/briefing.h"
#include "editor/main_window_mission.h"
#include "forms/look.h"
#include "services/memory/memory_services.h"
#include "services/qt/page_edit.h"
#include "services/qt/qt_services.h"
#include "services/shared_state.h"
#include "words/messages.h"

namespace quillon::tools {
namespace {

// A Descent 2 briefing to show in the screenshot.
constexpr std::string_view Demo =
    "$S1\r\n$D1 descent.pcx 0 3 8 8 300 190\r\n$Zdescent.pcx\r\n\r\n"
    "$C1\r\nWelcome to the Zeta Aquilae mine, pilot.\r\n\r\n"
    "$C2\r\nThe PTMC has lost contact with its\r\nminers. Robots run the place now.\r\n"
    "$T 45\r\nObjective:\tDestroy the reactor\r\n\r\n$F\r\n"
    "$P\r\n$RA\r\nThe BPER: quick, and it comes in packs.\r\n"
    "$S2\r\n$D1 end01.pcx 0 3 20 22 257 177\r\n$Zend01.pcx\r\n\r\nWell done.\r\n$S";

// A mission for the mission view's picture: a Descent 2 mission of four
// levels and a secret level, its briefing in its HOG lacking level 3's scene
// and holding one that no level plays, and a key the game does not read.
constexpr std::string_view DemoMission =
    "name = Zeta Aquilae\r\nnum_levels = 4\r\nzeta01.rl2\r\nzeta02.rl2\r\nzeta03.rl2\r\nzeta04.rl2\r\n"
    "num_secrets = 1\r\nzetas1.rl2,2\r\nhog = aquilae.hog\r\n";
constexpr std::string_view DemoMissionBriefing =
    "$S1\r\n$Zdescent.pcx\r\nWelcome to the Zeta Aquilae mine, pilot.\r\n"
    "$S2\r\n$Zdescent.pcx\r\nThe reactor lies past the red door.\r\n"
    "$S4\r\n$Zdescent.pcx\r\nThe last of the mines.\r\n"
    "$S5\r\n$Zend01.pcx\r\nWell done.\r\n"
    "$S7\r\nAn old draft.\r\n$S";

std::string DemoHog(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string out = "DHF";
  for (const auto& [name, data] : files) {
    std::string field = name;
    field.resize(13, '\0');
    out += field;
    for (int i = 0; i < 4; ++i) out += static_cast<char>(data.size() >> (8 * i) & 0xFF);
    out += data;
  }
  return out;
}

// The window's client area under a title bar in the classic colours: white
// bold type on navy, with the window's caption.
QImage WithTitleBar(QWidget& window, bool hasTitle) {
  window.show();
  QApplication::processEvents();
  const QImage client = window.grab().toImage();
  if (!hasTitle) return client;
  constexpr int TitleHeight = 20;
  constexpr int Border = 3;
  QImage image(client.width() + 2 * Border, client.height() + TitleHeight + 2 * Border, QImage::Format_RGB32);
  image.fill(forms::ButtonFace);
  QPainter painter(&image);
  painter.fillRect(Border, Border, client.width(), TitleHeight - 1, QColor(0, 0, 128));
  painter.setPen(Qt::white);
  painter.setFont(forms::ProgramFont());
  painter.drawText(QRect(Border, Border, client.width(), TitleHeight - 1), Qt::AlignCenter, window.windowTitle());
  painter.drawImage(Border, Border + TitleHeight, client);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
  return image;
}

bool Save(const QImage& image, const QString& path) {
  if (image.save(path)) {
    std::cout << path.toStdString() << '\n';
    return true;
  }
  std::cerr << "quillon-render: cannot write " << path.toStdString() << '\n';
  return false;
}

int Render(const QString& folder, const QString& screenshot, const QString& missionShot) {
  QDir().mkpath(folder);
  services::SharedState shared;
  services::MemoryMessageBoxes messages;  // opening steps that would ask something answer nothing
  services::QtDialogs dialogs;
  bool ok = true;
  const auto save = [&](QWidget& window, const char* name, bool hasTitle = true) {
    ok = Save(WithTitleBar(window, hasTitle), folder + "/" + name + ".png") && ok;
    window.hide();
  };

  editor::Frm_Brief main(shared, dialogs);
  main.Load("");
  save(main, "Frm_Brief");
  {
    app::frm_splash splash(main);
    save(splash, "frm_splash", false);
    main.hide();
  }
  {
    dialogs::frm_mode mode(shared);
    save(mode, "frm_mode");
  }
  shared.EditMode = 2;
  shared.CodeResult = "$C8";
  {
    dialogs::FRm_Color color(shared, messages);
    save(color, "FRm_Color");
  }
  shared.CodeResult = "$RW";
  {
    dialogs::Frm_Robots robots(shared, messages);
    save(robots, "Frm_Robots");
  }
  shared.CodeResult.clear();
  {
    dialogs::Frm_BBM bitmaps(shared, messages);
    save(bitmaps, "Frm_BBM");
  }
  shared.BackgroundCode.MarginLine = "$D1 descent.pcx 0 3 8 8 300 190\r\n";
  shared.BackgroundCode.PictureLine = "$Zdescent.pcx\r\n";
  {
    dialogs::Frm_BPCXEDit picture(shared, messages);
    save(picture, "Frm_BPCXEDit");
  }
  shared.BackgroundCode.Clear();
  {
    dialogs::FRm_BInsert chooser(shared, dialogs, messages);
    save(chooser, "FRm_BInsert");
  }
  {
    // As PromptForText shows it for a new Descent 2 scene.
    dialogs::Frm_Input prompt;
    prompt.setWindowTitle(QString::fromLatin1(words::NewSceneTitle));
    prompt.Get<QLabel>("Caption")->setText(QString::fromLatin1(words::LevelPrompt));
    prompt.Get<QLineEdit>("Txt_Input")->setText("");
    save(prompt, "Frm_Input");
  }
  {
    dialogs::Frm_Scene scene(shared);
    save(scene, "Frm_Scene");
  }
  {
    dialogs::frm_Page page(shared, messages, dialogs, 2);
    save(page, "frm_Page");
  }
  {
    dialogs::frm_newPage newPage(shared);
    save(newPage, "frm_newPage");
  }

  if (!screenshot.isEmpty()) {
    const std::string path = QDir::temp().filePath("quillon-demo.txb").toStdString();
    if (const auto failure = core::WriteEncodedBriefing(path, Demo)) {
      std::cerr << "quillon-render: " << words::FailureText(*failure) << '\n';
      return 1;
    }
    editor::Frm_Brief shown(shared, dialogs);
    shown.Load(path);
    auto* box = shown.Get<services::PageEdit>("Txt_Edit");
    QTextCursor caret = box->textCursor();
    caret.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 4);
    caret.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    box->setTextCursor(caret);
    box->setFocus();
    shown.setWindowTitle(QString::fromStdString(words::FileCaption("C:\\DESCENT\\MISSIONS\\AQUILAE.TXB")));
    ok = Save(WithTitleBar(shown, true), screenshot) && ok;
    QFile::remove(QString::fromStdString(path));
  }
  if (!missionShot.isEmpty()) {
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString();
    const std::string briefing = core::EncodeBriefing(DemoMissionBriefing);
    const bool written =
        !core::WriteFileSafely(dir + "/aquilae.mn2", DemoMission) &&
        !core::WriteFileSafely(dir + "/aquilae.hog",
                               DemoHog({{"zeta01.rl2", "1"}, {"zeta02.rl2", "2"}, {"zeta03.rl2", "3"},
                                        {"zeta04.rl2", "4"}, {"zetas1.rl2", "s"}, {"AQUILAE.TXB", briefing}})) &&
        !core::WriteFileSafely(dir + "/aquilae.txb", briefing);
    if (!written) {
      std::cerr << "quillon-render: cannot write the demonstration mission\n";
      return 1;
    }
    editor::Frm_Brief shown(shared, dialogs);
    shown.Load(dir + "/aquilae.txb");
    editor::MainWindowMission mission(shown, {}, [] { return std::string(); });
    mission.Open();
    ok = Save(WithTitleBar(mission.Window(), true), missionShot) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace quillon::tools

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  quillon::forms::ApplyProgramLook(application);
  const QStringList args = QApplication::arguments();
  QString screenshot, missionShot;
  bool usage = args.size() < 2 || args.size() % 2 != 0;
  for (qsizetype i = 2; !usage && i + 1 < args.size(); i += 2) {
    if (args[i] == "--screenshot") {
      screenshot = args[i + 1];
    } else if (args[i] == "--mission-screenshot") {
      missionShot = args[i + 1];
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::cerr << "Usage: quillon-render FOLDER [--screenshot FILE] [--mission-screenshot FILE]\n";
    return 2;
  }
  return quillon::tools::Render(args[1], screenshot, missionShot);
}
