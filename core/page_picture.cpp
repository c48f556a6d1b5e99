#include "core/page_picture.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/briefing_colors.h"

namespace quillon::core {
namespace {

constexpr Rgb6 OutlineColor{40, 40, 40};
constexpr std::uint8_t CursorCharacter = '_';
// A dropped run is marked at least this wide, so that it shows when the pen
// stands at the box's edge already.
constexpr int MinimumDroppedWidth = 2;

const std::vector<std::uint8_t>* GlyphOf(const GameFont& font, std::uint8_t c) {
  if (c < font.firstChar || c > font.lastChar) return nullptr;
  const std::size_t i = c - font.firstChar;
  return i < font.glyphs.size() ? &font.glyphs[i] : nullptr;
}

class Painter {
 public:
  Painter(const PictureRequest& request, PagePicture& picture)
      : request_(request), layout_(*request.layout), font_(*request.font), picture_(picture) {}

  void Run() {
    picture_.width = std::max(request_.width, 0);
    picture_.height = std::max(request_.height, 0);
    picture_.pixels.assign(static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height), 0);
    picture_.marks.clear();
    const IndexedImage* background = request_.background;
    picture_.plain = background == nullptr || background->width <= 0 || background->height <= 0 ||
                     background->pixels.size() <
                         static_cast<std::size_t>(background->width) * static_cast<std::size_t>(background->height);
    if (picture_.plain) {
      picture_.palette = PlainPalette(request_.editMode);
      Outline(layout_.box.box);
    } else {
      picture_.palette = background->palette;
      Stretch(*background);
    }
    colors_ = BriefingColorEntries(picture_.palette, request_.editMode);
    const auto [first, last] = ScreenCharacters();
    for (auto c = first; c != last; ++c) Glyph(c->byte, std::int64_t{c->x} + 1, c->y, c->color);
    const BriefingBox& box = layout_.box.box;
    Mark(MarkKind::Box, box.x, box.y, std::int64_t{box.x} + box.w, std::int64_t{box.y} + box.h, -1);
    const std::vector<std::size_t> screens = EventScreens(layout_);
    for (std::size_t i = 0; i < layout_.events.size(); ++i) {
      if (screens[i] != request_.screen) continue;
      if (layout_.events[i].kind == LayoutEventKind::CursorOnAtEnd) CursorGlyph(layout_.events[i], first, last);
      EventMark(i, first, last);
    }
  }

 private:
  using Characters = std::vector<LaidOutCharacter>::const_iterator;

  // The background stretched over the whole screen, pixel for nearest pixel.
  void Stretch(const IndexedImage& image) {
    const auto width = static_cast<std::size_t>(picture_.width);
    // The picture's column of each screen column, found once for all rows.
    columns_.resize(width);
    for (std::size_t x = 0; x < width; ++x) {
      columns_[x] = static_cast<std::size_t>(static_cast<std::int64_t>(x) * image.width / picture_.width);
    }
    for (int y = 0; y < picture_.height; ++y) {
      const auto sy = static_cast<std::size_t>(std::int64_t{y} * image.height / picture_.height);
      const std::uint8_t* from = image.pixels.data() + sy * static_cast<std::size_t>(image.width);
      std::uint8_t* to = picture_.pixels.data() + static_cast<std::size_t>(y) * width;
      for (std::size_t x = 0; x < width; ++x) to[x] = from[columns_[x]];
    }
  }

  // The box's edges: the pen's range, x from left to left + w and line
  // starts from top to top + h.
  void Outline(const BriefingBox& box) {
    const std::int64_t right = std::int64_t{box.x} + box.w;
    const std::int64_t bottom = std::int64_t{box.y} + box.h;
    // Only the edges' pixels on the screen are visited, however large the box.
    const auto from = [](std::int64_t v) { return std::max<std::int64_t>(v, 0); };
    for (std::int64_t x = from(box.x), to = std::min<std::int64_t>(right, picture_.width - 1); x <= to; ++x) {
      Put(x, box.y, OutlineEntry);
      Put(x, bottom, OutlineEntry);
    }
    for (std::int64_t y = from(box.y), to = std::min<std::int64_t>(bottom, picture_.height - 1); y <= to; ++y) {
      Put(box.x, y, OutlineEntry);
      Put(right, y, OutlineEntry);
    }
  }

  void Put(std::int64_t x, std::int64_t y, std::uint8_t entry) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    picture_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) +
                    static_cast<std::size_t>(x)] = entry;
  }

  void Glyph(std::uint8_t c, std::int64_t left, std::int64_t top, std::uint8_t color) {
    const std::vector<std::uint8_t>* glyph = GlyphOf(font_, c);
    if (glyph == nullptr || font_.height <= 0) return;
    const std::uint8_t entry = colors_[static_cast<std::size_t>(std::clamp<int>(color, 1, 7) - 1)];
    const auto height = static_cast<std::int64_t>(font_.height);
    const auto width = static_cast<std::int64_t>(glyph->size()) / height;
    // Only the glyph's rows and columns on the screen are visited.
    const std::int64_t y0 = std::max<std::int64_t>(0, -top), y1 = std::min(height, picture_.height - top);
    const std::int64_t x0 = std::max<std::int64_t>(0, -left), x1 = std::min(width, picture_.width - left);
    for (std::int64_t y = y0; y < y1; ++y) {
      for (std::int64_t x = x0; x < x1; ++x) {
        if ((*glyph)[static_cast<std::size_t>(y * width + x)] != 0) Put(left + x, top + y, entry);
      }
    }
  }

  // The characters of the screen asked for, which lie together in the
  // layout's list.
  std::pair<Characters, Characters> ScreenCharacters() const {
    const auto& all = layout_.characters;
    const auto first = std::find_if(all.begin(), all.end(),
                                    [&](const LaidOutCharacter& c) { return c.screen == request_.screen; });
    const auto last = std::find_if(first, all.end(),
                                   [&](const LaidOutCharacter& c) { return c.screen != request_.screen; });
    return {first, last};
  }

  static Characters CharacterAt(Characters first, Characters last, std::int32_t offset) {
    const auto c = std::lower_bound(first, last, offset,
                                    [](const LaidOutCharacter& l, std::int32_t o) { return l.offset < o; });
    return c != last && c->offset == offset ? c : last;
  }

  std::int64_t Left(const LaidOutCharacter& c) const { return std::int64_t{c.x} + 1; }
  std::int64_t Right(const LaidOutCharacter& c) const { return Left(c) + CharWidth(font_, c.byte); }

  // A mark over [left, right) x [top, bottom), kept to the screen and a
  // pixel round it: a place far off the screen is marked at its edge.
  void Mark(MarkKind kind, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
            std::int32_t event) {
    const auto keep = [](std::int64_t v, int size) { return static_cast<int>(std::clamp<std::int64_t>(v, -1, size + 1)); };
    const int x0 = keep(left, picture_.width);
    const int y0 = keep(top, picture_.height);
    const int x1 = std::max(keep(right, picture_.width), x0);
    const int y1 = std::max(keep(bottom, picture_.height), y0);
    picture_.marks.push_back({kind, {x0, y0, x1 - x0, y1 - y0}, event});
  }
  // A mark one text line high.
  void LineMark(MarkKind kind, std::int64_t left, std::int64_t top, std::int64_t right, std::int32_t event) {
    Mark(kind, left, top, right, top + font_.height, event);
  }

  void EventMark(std::size_t index, Characters first, Characters last) {
    const LayoutEvent& event = layout_.events[index];
    const auto rule = std::find_if(EventMarks.begin(), EventMarks.end(),
                                   [&](const EventMarkEntry& e) { return e.kind == event.kind; });
    if (rule == EventMarks.end()) return;
    const auto i = static_cast<std::int32_t>(index);
    const BriefingBox& box = layout_.box.box;
    switch (rule->mark) {
      case MarkKind::Line: {
        const Characters c = CharacterAt(first, last, event.offset);
        if (c != last) LineMark(MarkKind::Line, box.x, c->y, Right(*c), i);
        break;
      }
      case MarkKind::Character: {
        const Characters c = CharacterAt(first, last, event.offset);
        if (c != last) LineMark(MarkKind::Character, Left(*c), c->y, Right(*c), i);
        break;
      }
      case MarkKind::Dropped: {
        const std::int64_t left = std::int64_t{event.x} + 1;
        const std::int64_t right = std::int64_t{box.x} + box.w + 1;
        LineMark(MarkKind::Dropped, left, event.y, std::max(right, left + MinimumDroppedWidth), i);
        break;
      }
      case MarkKind::Cursor:
        LineMark(MarkKind::Cursor, event.x, event.y, std::int64_t{event.x} + CharWidth(font_, CursorCharacter), i);
        break;
      case MarkKind::Overprint:
        OverprintMarks(index, first, last);
        break;
      case MarkKind::Box:
        break;
    }
  }

  // The cursor as the game draws it at a screen's end, in the colour then in
  // force: the page's last colour on its last screen, else that of the
  // character whose break ended the screen.
  void CursorGlyph(const LayoutEvent& event, Characters first, Characters last) {
    const bool lastScreen = layout_.screens.empty() || request_.screen + 1 >= layout_.screens.size();
    const std::uint8_t color = lastScreen || first == last ? layout_.cursor.color : std::prev(last)->color;
    Glyph(CursorCharacter, event.x, event.y, color);
  }

  // The characters a bottom reload draws over the text already shown: those
  // after its line break up to the next reload, one mark for each run of
  // them on one line.
  void OverprintMarks(std::size_t index, Characters first, Characters last) {
    const std::int32_t from = layout_.events[index].offset;
    std::int32_t to = std::numeric_limits<std::int32_t>::max();
    for (std::size_t j = index + 1; j < layout_.events.size(); ++j) {
      if (layout_.events[j].kind == LayoutEventKind::BottomOverprint) {
        to = layout_.events[j].offset;
        break;
      }
    }
    const auto after = [](std::int32_t o, const LaidOutCharacter& c) { return o < c.offset; };
    for (Characters c = std::upper_bound(first, last, from, after); c != last && c->offset < to;) {
      Characters end = c;
      while (end != last && end->offset < to && end->y == c->y) ++end;
      LineMark(MarkKind::Overprint, Left(*c), c->y, Right(*std::prev(end)), static_cast<std::int32_t>(index));
      c = end;
    }
  }

  const PictureRequest& request_;
  const PageLayout& layout_;
  const GameFont& font_;
  PagePicture& picture_;
  std::array<std::uint8_t, 7> colors_{};
  std::vector<std::size_t> columns_;
};

}  // namespace

Palette PlainPalette(std::int16_t editMode) {
  Palette palette{};
  const auto targets = BriefingColorTargets(editMode);
  std::copy(targets.begin(), targets.end(), palette.begin() + 1);
  palette[OutlineEntry] = OutlineColor;
  return palette;
}

void DrawPagePicture(const PictureRequest& request, PagePicture& picture) { Painter(request, picture).Run(); }

PagePicture DrawPagePicture(const PictureRequest& request) {
  PagePicture picture;
  DrawPagePicture(request, picture);
  return picture;
}

std::vector<std::size_t> EventScreens(const PageLayout& layout) {
  // A screen ends at a break that passes the box's bottom; the cursor the
  // game draws there is reported right after it and belongs to it too.
  std::vector<std::size_t> screens(layout.events.size(), 0);
  const std::size_t lastScreen = layout.screens.empty() ? 0 : layout.screens.size() - 1;
  std::size_t screen = 0;
  for (std::size_t i = 0; i < layout.events.size(); ++i) {
    const LayoutEventKind kind = layout.events[i].kind;
    const bool cursorOfBreak = kind == LayoutEventKind::CursorOnAtEnd && i > 0 &&
                               layout.events[i - 1].kind == LayoutEventKind::PageEndsAtBottom;
    screens[i] = std::min(cursorOfBreak ? screens[i - 1] : screen, lastScreen);
    if (kind == LayoutEventKind::PageEndsAtBottom) ++screen;
  }
  return screens;
}

std::size_t ScreenAtOffset(const PageLayout& layout, std::int32_t offset) {
  std::size_t screen = 0;
  for (std::size_t i = 0; i < layout.screens.size(); ++i) {
    if (layout.screens[i].offset <= offset) screen = i;
  }
  return screen;
}

Rgb8Color DisplayColor(Rgb6 color) {
  const auto eight = [](std::uint8_t v) {
    return static_cast<std::uint8_t>((std::min<int>(v, 63) * 255 + 31) / 63);
  };
  return {eight(color.r), eight(color.g), eight(color.b)};
}

std::vector<std::uint8_t> PictureRgb(const PagePicture& picture) {
  std::array<Rgb8Color, 256> colors{};
  for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = DisplayColor(picture.palette[i]);
  std::vector<std::uint8_t> rgb(picture.pixels.size() * 3);
  std::uint8_t* out = rgb.data();
  for (const std::uint8_t p : picture.pixels) {
    *out++ = colors[p].r;
    *out++ = colors[p].g;
    *out++ = colors[p].b;
  }
  return rgb;
}

}  // namespace quillon::core
