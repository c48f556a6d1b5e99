// The three-dimensional frames, pixel for pixel: the rings drawn on an image,
// and the frames of every window where its controls are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/frames.h"
#include "forms/look.h"

namespace quillon::forms {
namespace {

using services::Window;

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(192, 192, 192);

// A run of pixels in one column (rows from..to) or one row (columns from..to).
struct Span {
  QRgb colour;
  bool column;
  int at, from, to;
};

QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Grey);
  return image;
}

QImage Expected(int width, int height, std::initializer_list<Span> spans) {
  QImage image = Canvas(width, height);
  for (const Span& s : spans)
    for (int i = s.from; i <= s.to; ++i)
      image.setPixel(s.column ? s.at : i, s.column ? i : s.at, s.colour);
  return image;
}

// Every pixel that differs, as "x,y", up to a handful.
std::string Differences(const QImage& actual, const QImage& expected) {
  std::string out;
  int shown = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y) && shown++ < 12)
        out += std::to_string(x) + "," + std::to_string(y) + " ";
  return out;
}

QImage Rings(int width, int height, int x, int y, int w, int h, int style, int depth) {
  QImage image = Canvas(width, height);
  QPainter painter(&image);
  DrawFrameRings(painter, x, y, w, h, style, depth);
  painter.end();
  return image;
}

TEST(FrameRings, SunkenDepthTwoAroundARectangle) {
  // The rectangle x 10, y 10, w 100, h 20 covers columns 10 to 109, rows 10 to 29.
  const QImage expected = Expected(130, 50, {
      {Black, true, 9, 10, 31},   {Black, false, 9, 9, 110},
      {Black, true, 8, 9, 32},    {Black, false, 8, 8, 111},
      {White, true, 111, 9, 30},  {White, false, 31, 10, 111},
      {White, true, 112, 8, 31},  {White, false, 32, 9, 112},
  });
  const QImage actual = Rings(130, 50, 10, 10, 100, 20, Sunken, 2);
  EXPECT_EQ(Differences(actual, expected), "");
  // Column 110 and row 30, between the rectangle and the first ring, stay untouched.
  for (int y = 10; y <= 30; ++y) EXPECT_EQ(actual.pixel(110, y), Grey) << y;
  for (int x = 10; x <= 110; ++x) EXPECT_EQ(actual.pixel(x, 30), Grey) << x;
}

TEST(FrameRings, RaisedSwapsTheColoursOfSunken) {
  const QImage expected = Expected(130, 50, {
      {White, true, 9, 10, 31},   {White, false, 9, 9, 110},
      {White, true, 8, 9, 32},    {White, false, 8, 8, 111},
      {Black, true, 111, 9, 30},  {Black, false, 31, 10, 111},
      {Black, true, 112, 8, 31},  {Black, false, 32, 9, 112},
  });
  EXPECT_EQ(Differences(Rings(130, 50, 10, 10, 100, 20, Raised, 2), expected), "");
}

// Two-tone rings around x 5, y 5, w 4, h 3: ring 1 runs along columns 4 and
// 10 and rows 4 and 9, ring 2 along 3 and 11, 3 and 10, ring 3 along 2 and
// 12, 2 and 11. Their bottom left corners go to the right and bottom colour.
TEST(FrameRings, EtchedWithDepthOneDrawsTwoRings) {
  const QImage expected = Expected(16, 16, {
      // inner ring: light on the left and top
      {White, true, 4, 5, 8},   {White, false, 4, 4, 9},
      {Black, true, 10, 4, 8},  {Black, false, 9, 4, 10},
      // outer ring: dark on the left and top
      {Black, true, 3, 4, 9},   {Black, false, 3, 3, 10},
      {White, true, 11, 3, 9},  {White, false, 10, 3, 11},
  });
  EXPECT_EQ(Differences(Rings(16, 16, 5, 5, 4, 3, Etched, 1), expected), "");
  EXPECT_EQ(Differences(Rings(16, 16, 5, 5, 4, 3, Etched, 2), expected), "");
}

TEST(FrameRings, RidgeIsAnEtchedFrameTurnedInsideOut) {
  const QImage expected = Expected(16, 16, {
      {Black, true, 4, 5, 8},   {Black, false, 4, 4, 9},
      {White, true, 10, 4, 8},  {White, false, 9, 4, 10},
      {White, true, 3, 4, 9},   {White, false, 3, 3, 10},
      {Black, true, 11, 3, 9},  {Black, false, 10, 3, 11},
  });
  EXPECT_EQ(Differences(Rings(16, 16, 5, 5, 4, 3, Ridge, 2), expected), "");
}

TEST(FrameRings, OfAnOddDepthTheInnerHalfTakesTheSmallerShare) {
  const QImage expected = Expected(16, 16, {
      {White, true, 4, 5, 8},   {White, false, 4, 4, 9},
      {Black, true, 10, 4, 8},  {Black, false, 9, 4, 10},
      {Black, true, 3, 4, 9},   {Black, false, 3, 3, 10},
      {White, true, 11, 3, 9},  {White, false, 10, 3, 11},
      {Black, true, 2, 3, 10},  {Black, false, 2, 2, 11},
      {White, true, 12, 2, 10}, {White, false, 11, 2, 12},
  });
  EXPECT_EQ(Differences(Rings(16, 16, 5, 5, 4, 3, Etched, 3), expected), "");
}

TEST(FrameRings, SimpleStylesDrawAsManyRingsAsTheDepth) {
  const QImage expected = Expected(16, 16, {
      {Black, true, 4, 5, 9},   {Black, false, 4, 4, 9},
      {White, true, 10, 4, 8},  {White, false, 9, 5, 10},
  });
  EXPECT_EQ(Differences(Rings(16, 16, 5, 5, 4, 3, Sunken, 1), expected), "");
  EXPECT_EQ(Differences(Rings(16, 16, 5, 5, 4, 3, Sunken, 0), Canvas(16, 16)), "");
}

// ---- The windows' frames ----------------------------------------------------

class WindowFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ApplyProgramLook(*qobject_cast<QApplication*>(qApp)); }
};

std::unique_ptr<QWidget> Build(Window window) {
  if (window == Window::Frm_Brief || window == Window::frm_splash)
    return std::make_unique<FormWindow>(window);
  return std::make_unique<FormDialog>(window);
}

QImage Render(QWidget& form) { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST_F(WindowFrames, TheMainWindowIsRaisedAlongItsEdgeAndSunkenAroundItsPageBox) {
  FormWindow brief(Window::Frm_Brief);
  const QImage image = Render(brief);
  ASSERT_EQ(image.size(), QSize(595, 378));
  // The page box covers columns 96 to 584 and rows 8 to 368.
  const std::initializer_list<Span> spans = {
      // client frame, raised, depth 2: the outer ring on columns 0 and 594, rows 0 and 377
      {White, true, 0, 1, 377},    {White, false, 0, 0, 593},
      {Black, true, 594, 0, 376},  {Black, false, 377, 1, 594},
      {White, true, 1, 2, 376},    {White, false, 1, 1, 592},
      {Black, true, 593, 1, 375},  {Black, false, 376, 2, 593},
      // Txt_Edit, sunken, depth 2
      {Black, true, 95, 8, 370},   {Black, false, 7, 95, 585},
      {Black, true, 94, 7, 371},   {Black, false, 6, 94, 586},
      {White, true, 586, 7, 369},  {White, false, 370, 96, 586},
      {White, true, 587, 6, 370},  {White, false, 371, 95, 587},
  };
  for (const Span& s : spans)
    for (int i = s.from; i <= s.to; ++i) {
      const int x = s.column ? s.at : i;
      const int y = s.column ? i : s.at;
      ASSERT_EQ(image.pixel(x, y), s.colour) << x << "," << y;
    }
  // Untouched: the column and row between each rectangle and its first ring.
  for (int y = 8; y <= 369; ++y) EXPECT_EQ(image.pixel(585, y), Grey) << y;
  for (int x = 96; x <= 585; ++x) EXPECT_EQ(image.pixel(x, 369), Grey) << x;
  for (int y = 2; y <= 375; ++y) EXPECT_EQ(image.pixel(592, y), Grey) << y;
  for (int x = 2; x <= 592; ++x) EXPECT_EQ(image.pixel(x, 375), Grey) << x;
}

struct ExpectedFrame {
  Window window;
  const char* control;  // empty: along the client area's edge
  int style, depth;
};

const ExpectedFrame ExpectedFrames[] = {
    {Window::Frm_Brief, "Txt_Edit", Sunken, 2},     {Window::Frm_Brief, "Cmb_Scene", Sunken, 2},
    {Window::Frm_Brief, "Cmb_Page", Sunken, 2},     {Window::Frm_Brief, "", Raised, 2},
    {Window::Frm_BBM, "Cmb_BBM", Sunken, 3},        {Window::Frm_BPCXEDit, "Shape1", Etched, 2},
    {Window::Frm_BPCXEDit, "Txt_Left", Sunken, 2},  {Window::Frm_BPCXEDit, "Txt_Right", Sunken, 2},
    {Window::Frm_BPCXEDit, "Txt_Top", Sunken, 2},   {Window::Frm_BPCXEDit, "Txt_Bottom", Sunken, 2},
    {Window::Frm_Robots, "Lbl_Robot", Sunken, 2},   {Window::Frm_Robots, "Lst_Bots", Sunken, 2},
    {Window::Frm_Scene, "Shape1", Sunken, 3},       {Window::FRm_BInsert, "Pic_d1", Etched, 2},
    {Window::FRm_BInsert, "Pic_D2", Etched, 2},     {Window::Frm_Input, "", Raised, 3},
    {Window::Frm_Input, "Txt_Input", Sunken, 2},    {Window::Frm_Input, "Shape1", Etched, 2},
    {Window::frm_mode, "shp_frame", Sunken, 2},     {Window::frm_Page, "shp_frame", Sunken, 3},
    {Window::frm_newPage, "shp_border", Ridge, 2},  {Window::frm_newPage, "shp_opt", Etched, 2},
};

// The colour of ring i (from 1, counting outwards) on the left and top side.
QRgb LeftTopOf(int style, int ring, int depth) {
  switch (style) {
    case Sunken: return Black;
    case Raised: return White;
    case Etched: return ring <= depth / 2 ? White : Black;
    default: return ring <= depth / 2 ? Black : White;
  }
}

// Checks the middle pixel of each side of every ring around `r`, and that
// nothing is drawn just outside the outer ring where there is room.
void ExpectRingsAround(const QImage& image, QRect r, int style, int depth, bool roomOutside = true) {
  const int midX = r.x() + r.width() / 2;
  const int midY = r.y() + r.height() / 2;
  for (int i = 1; i <= depth; ++i) {
    const QRgb leftTop = LeftTopOf(style, i, depth);
    const QRgb rightBottom = leftTop == White ? Black : White;
    EXPECT_EQ(image.pixel(r.x() - i, midY), leftTop) << "left of ring " << i;
    EXPECT_EQ(image.pixel(midX, r.y() - i), leftTop) << "top of ring " << i;
    EXPECT_EQ(image.pixel(r.x() + r.width() + i, midY), rightBottom) << "right of ring " << i;
    EXPECT_EQ(image.pixel(midX, r.y() + r.height() + i), rightBottom) << "bottom of ring " << i;
  }
  if (!roomOutside) return;
  EXPECT_EQ(image.pixel(r.x() - depth - 1, midY), Grey) << "nothing outside the rings";
  EXPECT_EQ(image.pixel(r.x() + r.width() + depth + 1, midY), Grey) << "nothing outside the rings";
}

TEST_F(WindowFrames, EveryWindowDrawsItsFramesWhereItsControlsAre) {
  for (const ExpectedFrame& frame : ExpectedFrames) {
    const std::unique_ptr<QWidget> form = Build(frame.window);
    SCOPED_TRACE(form->objectName().toStdString() + " " + frame.control);
    const QImage image = Render(*form);
    QRect r;
    if (*frame.control == '\0') {
      r = QRect(frame.depth, frame.depth, form->width() - 2 * frame.depth - 1,
                form->height() - 2 * frame.depth - 1);
      ExpectRingsAround(image, r, frame.style, frame.depth, false);
      // The outer ring lies on the first and last columns and rows.
      const QRgb outer = LeftTopOf(frame.style, frame.depth, frame.depth);
      const QRgb rightBottom = outer == White ? Black : White;
      EXPECT_EQ(image.pixel(0, form->height() / 2), outer);
      EXPECT_EQ(image.pixel(form->width() / 2, 0), outer);
      EXPECT_EQ(image.pixel(form->width() - 1, form->height() / 2), rightBottom);
      EXPECT_EQ(image.pixel(form->width() / 2, form->height() - 1), rightBottom);
      continue;
    }
    QWidget* control = FindControl(*form, frame.control);
    ASSERT_NE(control, nullptr);
    ExpectRingsAround(image, control->geometry(), frame.style, frame.depth);
  }
}

TEST_F(WindowFrames, WindowsWithoutFramesDrawNone) {
  for (const Window window : {Window::FRm_Color, Window::frm_splash}) {
    const std::unique_ptr<QWidget> form = Build(window);
    const QImage image = Render(*form);
    const QRgb surface = window == Window::frm_splash ? Black : Grey;
    for (int y = 4; y < form->height() - 4; ++y) {
      EXPECT_EQ(image.pixel(0, y), surface) << y;
      EXPECT_EQ(image.pixel(form->width() - 1, y), surface) << y;
    }
  }
}

TEST_F(WindowFrames, FramesFollowTheirControlsOnEveryRepaint) {
  FormDialog picture(Window::Frm_BPCXEDit);
  QWidget* left = picture.Get("Txt_Left");
  const QRect before = left->geometry();
  ExpectRingsAround(Render(picture), before, Sunken, 2);
  left->move(before.x() + 5, before.y() - 4);
  const QImage moved = Render(picture);
  ExpectRingsAround(moved, left->geometry(), Sunken, 2);
  EXPECT_EQ(moved.pixel(before.x() - 2, before.y() + before.height() / 2 + 6), Grey)
      << "the old frame is gone";
}

}  // namespace
}  // namespace quillon::forms
