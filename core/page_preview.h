// A page shown as the game shows it, from the user's game data or without:
// the one path from a scene's text to the laid-out page and its picture that
// the preview window and the command-line tool both take.
//
// It is made for one game folder, one briefing and one game, and keeps what
// it read from them: the font, and each background picture once loaded. A
// layout and a picture are redone into the same buffers on each call, so
// that a page can follow the user's typing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_result.h"
#include "core/game_data.h"
#include "core/game_font.h"
#include "core/indexed_image.h"
#include "core/layout.h"
#include "core/page_picture.h"

namespace quillon::core {

// The background picture of a screen as the game data gave it.
struct BackgroundPicture {
  std::string name;  // the name the layout asked for; empty: none was asked for
  std::string file;  // the file tried: the first of PictureCandidates the data holds, else the name
  DataFault fault = DataFault::Missing;
  std::optional<IndexedImage> image;
};

class PagePreview {
 public:
  // `editMode` and `descent1MissionInDescent2`: the rules the page is laid
  // out and drawn by (PlayedRulesOf).
  PagePreview(GameData data, std::int16_t editMode, bool descent1MissionInDescent2 = false);
  // It points into itself: the background drawn last.
  PagePreview(const PagePreview&) = delete;
  PagePreview& operator=(const PagePreview&) = delete;

  const GameData& data() const { return data_; }
  std::int16_t editMode() const { return editMode_; }
  // The game's small font, else the program's fallback font.
  const GameFont& font() const { return font_; }
  // Why the game's font did not load (None when it did).
  DataFault fontFault() const { return fontFault_; }
  bool shareware() const { return shareware_; }
  bool descent1MissionInDescent2() const { return descent1MissionInDescent2_; }

  // Lays out page `page` of the scene (the request's game and shareware
  // table are this preview's), then draws the screen of it that shows the
  // text at `offset` (its first screen for a negative one).
  void Show(std::string_view sceneText, int page, int sceneNumber, std::int32_t offset = -1);
  // Draws screen `screen` of the page laid out last.
  void Draw(std::size_t screen);

  const PageLayout& layout() const { return layout_; }
  const PagePicture& picture() const { return picture_; }
  std::size_t screen() const { return screen_; }
  // The background of the screen drawn last.
  const BackgroundPicture& background() const;
  // The picture differs from the game's: drawn with the fallback font, or
  // without the background picture.
  bool approximate() const { return font_.approximate || picture_.plain; }

 private:
  const BackgroundPicture& Load(const Background& background);

  GameData data_;
  std::int16_t editMode_;
  GameFont font_;
  DataFault fontFault_ = DataFault::None;
  bool shareware_ = false;
  bool descent1MissionInDescent2_ = false;
  std::map<std::string, BackgroundPicture> pictures_;  // by the name the layout asked for
  BackgroundPicture none_;
  const BackgroundPicture* background_ = &none_;
  PageLayout layout_;
  PagePicture picture_;
  std::size_t screen_ = 0;
};

// Why a picture is not the game's (worded in words/preview.h).
enum class PreviewNote { FallbackFont, FontUnreadable, PictureMissing, PictureUnreadable, NoPicture };

// The notes that the picture drawn last calls for, in the order above; the
// picture's file is the preview's background().file, the font's fault its
// fontFault().
std::vector<PreviewNote> ApproximationsOf(const PagePreview& preview);

}  // namespace quillon::core
