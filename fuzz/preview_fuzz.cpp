// The preview fuzzer: any bytes as the current scene, every page of it laid
// out for each game with the fallback font and a fixed-width font, its first
// game screens drawn on black, the first also over a small picture stretched
// to the screen.
//
// A picture is the screen's size, its pixels all there, its marks on the
// screen or a pixel round it and each naming an event of the page; every
// event has a game screen of the page, a line of the page box from 0 to the
// box's last line, and words with its value put in.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fallback_font.h"
#include "core/layout_events.h"
#include "words/layout_events.h"
#include "core/model.h"
#include "core/page_picture.h"
#include "core/text.h"
#include "fuzz/fault.h"

namespace quillon::fuzz {
namespace {

// Enough pages and screens to reach every rule; a scene of thousands of
// pages would only repeat them.
constexpr int MaxPages = 6;
constexpr std::size_t MaxScreens = 3;

void CheckPicture(std::string_view scene, const core::PageLayout& layout, const core::PagePicture& picture) {
  if (picture.width != core::DesignWidth || picture.height != core::DesignHeight ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height)) {
    Fault("a picture not of the screen's size", scene);
  }
  if (picture.marks.empty() || picture.marks.front().kind != core::MarkKind::Box) Fault("a picture without its box", scene);
  for (const core::PictureMark& mark : picture.marks) {
    const core::BriefingBox& a = mark.area;
    if (a.w < 0 || a.h < 0 || a.x < -1 || a.y < -1 || a.x + a.w > picture.width + 1 || a.y + a.h > picture.height + 1) {
      Fault("a mark off the screen", scene);
    }
    if (mark.event < -1 || mark.event >= static_cast<int>(layout.events.size())) Fault("a mark of no event", scene);
  }
}

void CheckPage(std::string_view scene, int page, std::int16_t mode, const core::GameFont& font,
               const core::IndexedImage& background) {
  core::LayoutRequest request;
  request.sceneText = scene;
  request.page = page;
  request.editMode = mode;
  const core::PageLayout layout = core::LayOutPage(request, font);

  const std::vector<std::size_t> screens = core::EventScreens(layout);
  if (screens.size() != layout.events.size()) Fault("events without their screens", scene);
  const core::PageBoxLines lines(scene, page);
  const core::TextRange range = core::FindPage(scene, page);
  const core::PageView view = core::ViewOfPage(core::Slice(scene, range.start, range.end), page);
  const int boxLines = 1 + static_cast<int>(std::count(view.shown.begin(), view.shown.end(), '\n'));
  for (std::size_t i = 0; i < layout.events.size(); ++i) {
    if (screens[i] >= std::max<std::size_t>(layout.screens.size(), 1)) Fault("an event on no screen", scene);
    const int line = lines.LineOf(layout.events[i].offset);
    if (line < 0 || line > boxLines) Fault("an event on no line of the page box", scene);
    const std::string message = words::EventMessage(layout.events[i]);
    if (message.empty() || message.find("{}") != std::string::npos) Fault("an event without its words", scene);
  }

  core::PictureRequest picture;
  picture.layout = &layout;
  picture.font = &font;
  picture.editMode = mode;
  core::PagePicture drawn;
  const std::size_t count = std::min(std::max<std::size_t>(layout.screens.size(), 1), MaxScreens);
  for (std::size_t screen = 0; screen < count; ++screen) {
    picture.screen = screen;
    core::DrawPagePicture(picture, drawn);
    CheckPicture(scene, layout, drawn);
  }
  // Once over the picture, whose every pixel the stretch visits.
  picture.screen = 0;
  picture.background = &background;
  core::DrawPagePicture(picture, drawn);
  CheckPicture(scene, layout, drawn);
  if (core::PictureRgb(drawn).size() != drawn.pixels.size() * 3) Fault("a picture's colours not its pixels'", scene);
}

core::GameFont TenWide() {
  core::GameFont font;
  font.width = 10;
  font.height = 6;
  font.firstChar = ' ';
  font.lastChar = '~';
  font.proportional = false;
  font.glyphs.assign(font.lastChar - font.firstChar + 1, std::vector<std::uint8_t>(60, 1));
  return font;
}

// Three by two pixels, stretched over the screen.
core::IndexedImage SmallPicture() {
  core::IndexedImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0, 1, 2, 3, 4, 5};
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    image.palette[i] = {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i / 4) % 64), 63};
  }
  return image;
}

}  // namespace
}  // namespace quillon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillon;
  // The editor holds at most 65000 bytes.
  if (size > 65000) return 0;
  const std::string_view scene(reinterpret_cast<const char*>(data), size);
  static const core::GameFont fallback = core::FallbackFont();
  static const core::GameFont ten = fuzz::TenWide();
  static const core::IndexedImage background = fuzz::SmallPicture();
  const int pages = std::min(core::CountPagesOf(scene), fuzz::MaxPages);
  for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
    for (int page = 1; page <= pages; ++page) {
      fuzz::CheckPage(scene, page, mode, fallback, background);
      fuzz::CheckPage(scene, page, mode, ten, background);
    }
  }
  return 0;
}
