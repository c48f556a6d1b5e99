// The picture of one screen of a laid-out page, as the game shows it once all
// of its text is out: the background stretched over the screen, the stored
// characters drawn at (x + 1, y) in their colours, and the cursor "_" where a
// screen ends with it on. Without a background picture the screen is black
// with the text box outlined, so that a page can be judged against its box
// without the game's data.
//
// The picture is 8-bit indices and the palette they stand for, as on the
// game's screen; the preview window and the command-line tool turn it into
// their own images. The marks say where on it each event of the page stands,
// for a window to draw over the picture; they are not drawn into it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game_font.h"
#include "core/indexed_image.h"
#include "core/layout.h"
#include "core/palette.h"

namespace quillon::core {

enum class MarkKind {
  Box,        // the text box in force at the page's end
  Line,       // the line that a break at the right edge ends, up to the character that broke it
  Overprint,  // a run of characters on one line, drawn over earlier text after a bottom reload
  Dropped,    // where the characters the game drops would have gone: from the pen to the box's edge
  Cursor,     // the cursor "_"
  Character,  // the one character an event stands at
};

struct PictureMark {
  MarkKind kind = MarkKind::Box;
  BriefingBox area;  // in screen pixels
  int event = -1;    // index into PageLayout::events; -1 for the box
};

// Which kind of mark an event gets; an event without a place on the screen
// gets none.
struct EventMarkEntry {
  LayoutEventKind kind;
  MarkKind mark;
};
inline constexpr std::array<EventMarkEntry, 6> EventMarks{{
    {LayoutEventKind::RightEdgeBreak, MarkKind::Line},
    {LayoutEventKind::PageEndsAtBottom, MarkKind::Line},
    {LayoutEventKind::BottomOverprint, MarkKind::Overprint},
    {LayoutEventKind::CharactersDropped, MarkKind::Dropped},
    {LayoutEventKind::CursorOnAtEnd, MarkKind::Cursor},
    {LayoutEventKind::TextBeforeZ, MarkKind::Character},
}};

// The palette of a screen without a background picture: entry 0 black,
// entries 1 to 7 the game's seven text colours exactly, entry 8 the outline
// of the box, the rest black.
inline constexpr std::uint8_t OutlineEntry = 8;
Palette PlainPalette(std::int16_t editMode);

struct PictureRequest {
  const PageLayout* layout = nullptr;
  const GameFont* font = nullptr;
  // The background picture, or none: black, the box outlined.
  const IndexedImage* background = nullptr;
  std::int16_t editMode = 2;
  std::size_t screen = 0;  // which of the layout's game screens
  // The screen laid out on, as the layout's request gave it.
  int width = DesignWidth;
  int height = DesignHeight;
};

struct PagePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height palette indices, top row first
  Palette palette{};
  std::vector<PictureMark> marks;  // the box first, then the events' in their order
  bool plain = false;              // drawn without a background picture

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// Draws the screen into `picture`, whose vectors keep their room.
void DrawPagePicture(const PictureRequest& request, PagePicture& picture);
PagePicture DrawPagePicture(const PictureRequest& request);

// For each of the layout's events, the game screen of the page it happened on.
std::vector<std::size_t> EventScreens(const PageLayout& layout);

// The game screen that shows the text at `offset` of the scene: the last one
// that starts at or before it (0 when none does).
std::size_t ScreenAtOffset(const PageLayout& layout, std::int32_t offset);

// A 6-bit palette colour as a display shows it, 8 bits a channel: v * 255 / 63,
// rounded, as the game's OpenGL renderer maps 0..63 onto 0..1.
struct Rgb8Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb8Color&, const Rgb8Color&) = default;
};
Rgb8Color DisplayColor(Rgb6 color);

// The picture as 8-bit RGB triplets, row by row.
std::vector<std::uint8_t> PictureRgb(const PagePicture& picture);

}  // namespace quillon::core
