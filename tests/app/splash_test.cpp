// The splash window: its picture, outline and texts, and the handover to the
// main window by the timer or a click, once. The artwork files as the
// program reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QSet>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "app/artwork/artwork.h"
#include "app/splash.h"
#include "services/shared_state.h"
#include "qt_test_support.h"

namespace quillon::app {
namespace {

// qRgb() sets alpha to 255, and pixel() on a Format_RGB32 image gives alpha 255 too, so both
// constants compare directly with the pixels that Rendered() returns.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Teal = qRgb(0, 128, 128);

// ---- The artwork ------------------------------------------------------------

// The 16 colours of the standard VGA palette of 16-colour icons.
const QSet<QRgb> VgaColours{
    qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

TEST(ArtworkTest, TheSplashPictureIs340By200PixelsIn256Colours) {
  const QImage picture = SplashPicture();
  ASSERT_FALSE(picture.isNull()) << "the resource is missing or unreadable";
  EXPECT_EQ(picture.size(), QSize(340, 200));
  EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
  EXPECT_EQ(picture.depth(), 8);
  EXPECT_EQ(picture.colorCount(), 256);
  // A picture, not a blank: it uses a good part of its palette.
  QSet<int> used;
  // pixelIndex() gives the palette entry and not the colour, so two entries of the same colour
  // count as two. It works on indexed images only, which the format check above covers.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) used.insert(picture.pixelIndex(x, y));
  EXPECT_GT(used.size(), 64);
}

// Reads a little-endian 16-bit number: bytes 0x80 0x01 give 0x80 | 0x01 << 8 = 0x180. The casts to
// quint8 come first because char may be signed, and a negative byte would fill the upper bits with
// ones. The caller makes sure that at + 1 is inside the array.
quint16 Word(const QByteArray& bytes, int at) {
  return static_cast<quint16>(static_cast<quint8>(bytes[at]) |
                              static_cast<quint8>(bytes[at + 1]) << 8);
}

TEST(ArtworkTest, TheIconIs32By32PixelsIn16VgaColours) {
  RegisterArtwork();
  QFile file(QString::fromLatin1(ProgramIconPath));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray ico = file.readAll();
  // 22 bytes are the 6-byte header and one 16-byte directory entry. The test stops here on a
  // shorter file, as the reads below go up to byte 13.
  ASSERT_GE(ico.size(), 22);
  // The icon directory: one icon image, 32 by 32, 16 colours, 4 bits a pixel.
  EXPECT_EQ(Word(ico, 2), 1) << "an icon, not a cursor";
  EXPECT_EQ(Word(ico, 4), 1);
  EXPECT_EQ(static_cast<quint8>(ico[6]), 32);
  EXPECT_EQ(static_cast<quint8>(ico[7]), 32);
  EXPECT_EQ(static_cast<quint8>(ico[8]), 16);
  EXPECT_EQ(Word(ico, 12), 4);

  // ARGB32 keeps the colour apart from the alpha, unlike the premultiplied format, so qAlpha() and
  // the palette lookup below can read the pixel as it is.
  const QImage icon = QImage::fromData(ico, "ICO").convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  QSet<QRgb> colours;
  int transparent = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb pixel = icon.pixel(x, y);
      // The colour value behind a fully transparent pixel is not seen, so it is neither checked
      // against the palette nor counted.
      if (qAlpha(pixel) == 0) {
        ++transparent;
        continue;
      }
      EXPECT_EQ(qAlpha(pixel), 255) << x << "," << y;
      // The OR forces alpha to 255 to match the qRgb() values of the set. A pixel with a wrong
      // alpha then fails the check above but not this one as well.
      EXPECT_TRUE(VgaColours.contains(pixel | 0xFF000000u)) << x << "," << y;
      colours.insert(pixel);
    }
  }
  EXPECT_GT(transparent, 0) << "the corners outside the octagon";
  EXPECT_GT(colours.size(), 4);

  // The window icon is the same picture.
  const QImage png =
      QImage(QString::fromLatin1(ProgramIconPngPath)).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(png, icon) << "quillon.png is not the icon: remake both with scripts/make-artwork";
  const QIcon windowIcon = ProgramIcon();
  ASSERT_FALSE(windowIcon.isNull());
  EXPECT_EQ(windowIcon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32), icon);
}

// ---- The splash -------------------------------------------------------------

// Stands in for the main window and counts how often it is shown.
class MainWindowStandIn : public QWidget {
 public:
  int shows = 0;

 protected:
  // Qt sends a show event when a hidden widget becomes visible; show() on a window already visible
  // sends none. The tests therefore hide the main window before they try a second handover, or a
  // repeated show would go uncounted.
  void showEvent(QShowEvent* event) override {
    ++shows;
    QWidget::showEvent(event);
  }
};

// A missing timer is recorded with EXPECT and null is returned, because the ASSERT macros work
// only in functions that return void.
QTimer* Timer1(const frm_splash& splash) {
  auto* timer = splash.findChild<QTimer*>("Timer1");
  EXPECT_NE(timer, nullptr);
  return timer;
}

// grab() paints the widget with its children even while it is hidden, so tests of the look need
// not show the window. RGB32 gives the images one format to compare in.
QImage Rendered(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Takes the text out of the picture so that the rest can be compared pixel by pixel. A test that
// needs the image with its texts renders it before this call, as nothing shows the labels again.
void HideTexts(frm_splash& splash) {
  for (const char* label : {"lbl_ver", "label1", "label2"}) splash.Get(label)->hide();
}

// At 96 dots an inch a pixel is 15 twips: 5115 / 15 = 341 and 3015 / 15 = 201, one pixel more each
// way than the picture.
TEST(SplashTest, IsABorderlessBlackWindowOf5115By3015Twips) {
  MainWindowStandIn main;
  frm_splash splash(main);
  EXPECT_EQ(splash.size(), QSize(341, 201));
  EXPECT_TRUE(splash.isWindow());
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(splash.windowType(), Qt::Window) << "a window of its own, not a dialog or tool";
  EXPECT_TRUE(splash.autoFillBackground());
  EXPECT_EQ(splash.palette().color(splash.backgroundRole()), QColor(Black));

  // Beyond the picture's 340 by 200 pixels the surface shows.
  HideTexts(splash);
  // The black outline covers column 340 and row 200. Left visible, it would make the loops below
  // pass whatever colour the surface had.
  splash.Get("Shape1")->hide();
  const QImage shown = Rendered(splash);
  ASSERT_EQ(shown.size(), QSize(341, 201));
  for (int y = 0; y < 201; ++y) EXPECT_EQ(shown.pixel(340, y), Black) << y;
  for (int x = 0; x < 341; ++x) EXPECT_EQ(shown.pixel(x, 200), Black) << x;
}

TEST(SplashTest, DrawsThePictureFromTheTopLeftInsideAThreePixelBlackOutline) {
  MainWindowStandIn main;
  frm_splash splash(main);
  HideTexts(splash);
  const QImage picture = SplashPicture().convertToFormat(QImage::Format_RGB32);
  const QImage shown = Rendered(splash);
  ASSERT_EQ(shown.size(), QSize(341, 201));

  constexpr int Outline = 3;
  bool pictureHasColourUnderTheOutline = false;
  // Wrong pixels are collected and reported once; an EXPECT for each of the 341 * 201 = 68541
  // pixels could flood the log.
  std::vector<std::string> wrong;
  for (int y = 0; y < 201; ++y) {
    for (int x = 0; x < 341; ++x) {
      const bool onOutline = x < Outline || y < Outline || x >= 341 - Outline || y >= 201 - Outline;
      // The picture is read only inside the outline, where x is at most 337 and y at most 197, so
      // the read stays within its 340 by 200 pixels.
      const QRgb expected = onOutline ? Black : picture.pixel(x, y);
      // Looks for a picture pixel that is not black under the outline. If there were none, a
      // missing outline would look the same as a drawn one. The bounds are needed because the
      // window is one pixel larger than the picture.
      if (onOutline && x < 340 && y < 200 && picture.pixel(x, y) != Black)
        pictureHasColourUnderTheOutline = true;
      if (shown.pixel(x, y) != expected)
        wrong.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels differ, the first at " << wrong.front();
  EXPECT_TRUE(pictureHasColourUnderTheOutline) << "the outline check could not fail";
}

TEST(SplashTest, ShowsTheVersionAndTwoNoticeLinesInTransparentTeal) {
  MainWindowStandIn main;
  frm_splash splash(main);
  EXPECT_EQ(splash.Get<QLabel>("lbl_ver")->text(), "Version 1.02");
  EXPECT_TRUE(splash.Get<QLabel>("label1")->text().contains("Quillon"))
      << "the first notice line names the program";
  EXPECT_FALSE(splash.Get<QLabel>("label2")->text().isEmpty());

  // Two renderings of the same window, with and without the labels; the pixels that differ are
  // what the labels paint. This one has to come before HideTexts().
  const QImage withTexts = Rendered(splash);
  HideTexts(splash);
  const QImage without = Rendered(splash);
  QRegion labels;
  for (const char* name : {"lbl_ver", "label1", "label2"}) {
    SCOPED_TRACE(name);
    auto* label = splash.Get<QLabel>(name);
    labels += label->geometry();
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
        << "the text is cut off";
    int teal = 0;
    const QRect area = label->geometry();
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) teal += withTexts.pixel(x, y) == Teal;
    EXPECT_GT(teal, 10) << "no teal text";
  }
  // Transparent labels: the picture shows everywhere but in the strokes of
  // the texts, and nothing is drawn outside the labels.
  int changedInside = 0;
  int changedOutside = 0;
  for (int y = 0; y < withTexts.height(); ++y) {
    for (int x = 0; x < withTexts.width(); ++x) {
      if (withTexts.pixel(x, y) == without.pixel(x, y)) continue;
      ++(labels.contains(QPoint(x, y)) ? changedInside : changedOutside);
    }
  }
  EXPECT_EQ(changedOutside, 0);
  int labelArea = 0;
  // A QRegion is made of rectangles that do not overlap, so an area shared by two labels is
  // counted once.
  for (const QRect& r : labels) labelArea += r.width() * r.height();
  EXPECT_LT(changedInside, labelArea / 3) << "the labels paint their background";
}

TEST(SplashTest, TheTimerHandsOverThreeSecondsAfterTheLoad) {
  MainWindowStandIn main;
  // Started before the splash is built, since the timer already runs from its constructor; the
  // measured time then covers the timer's whole run.
  QElapsedTimer clock;
  clock.start();
  frm_splash splash(main);
  QTimer* timer = Timer1(splash);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 3000);
  EXPECT_TRUE(timer->isActive()) << "it runs from the load, before the window is shown";
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  EXPECT_EQ(main.shows, 0);

  // Runs the event loop while it waits, so that the timer can fire, and gives up after twice the
  // interval.
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.shows > 0; }, 6000));
  EXPECT_GE(clock.elapsed(), 3000);
  EXPECT_EQ(main.shows, 1);
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(main.isModal());
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(timer->isActive()) << "the timer no longer runs";

  // A click after the handover does nothing.
  main.hide();
  QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(170, 100));
  EXPECT_EQ(main.shows, 1);
}

struct ClickCase {
  const char* control;  // empty: the window itself
  QPoint at;            // in the window, or in the control
};

const ClickCase ClickCases[] = {
    {"", {170, 110}},
    {"", {1, 1}},  // on the outline, which lets clicks through
    {"lbl_ver", {10, 6}},
    {"label1", {10, 6}},
    {"label2", {250, 6}},
};

// Each case builds a new pair of windows, because a splash hands over once. The click must have
// its effect before mouseClick() returns: nothing waits between it and the checks.
TEST(SplashTest, AClickHandsOverAtOnceAndOnlyOnce) {
  for (const ClickCase& c : ClickCases) {
    SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.at.x()) + "," +
                 std::to_string(c.at.y()));
    MainWindowStandIn main;
    frm_splash splash(main);
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QWidget* target = *c.control ? splash.Get(c.control) : &splash;
    // Through the window, so that the click lands on whatever lies at that point.
    QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, {}, target->mapTo(&splash, c.at));
    EXPECT_EQ(main.shows, 1);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(splash.isVisible());
    QTimer* timer = Timer1(splash);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    // Neither a later tick nor a later click shows the main window again.
    main.hide();
    // Restarts the stopped timer with no delay, and the wait runs the event loop to deliver its
    // ticks. This proves that the handover itself refuses a second run, and not merely that the
    // timer was stopped.
    timer->start(0);
    QTest::qWait(20);
    // Sent straight to the widget this time, as the splash window is hidden by now.
    QTest::mouseClick(target, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(main.shows, 1);
    EXPECT_FALSE(main.isVisible());
  }
}

TEST(SplashTest, OnlyTheLeftButtonClicks) {
  MainWindowStandIn main;
  frm_splash splash(main);
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
    QTest::mouseClick(splash.windowHandle(), button, {}, QPoint(170, 110));
  EXPECT_EQ(main.shows, 0);
  EXPECT_TRUE(splash.isVisible());
  // The other buttons must not stop the countdown either, or the splash would stay up until a left
  // click.
  EXPECT_TRUE(Timer1(splash)->isActive());
}

}  // namespace
}  // namespace quillon::app
