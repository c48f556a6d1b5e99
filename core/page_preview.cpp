/*
 * Turns a scene's text into a laid-out page and its picture, then names where that picture departs
 * from the game's. Show fills layout_ and passes a screen number to Draw, which gets the
 * background through Load and draws into picture_. Draw can be called again alone for another
 * screen of the same layout. ApproximationsOf reads what the last Draw left behind.
 */
#include "core/page_preview.h"

#include <algorithm>

#include "core/fallback_font.h"

namespace quillon::core {

// data_ is declared before shareware_ and so initialised first; the shareware check reads the
// member because the parameter has already been moved from.
PagePreview::PagePreview(GameData data, std::int16_t editMode, bool descent1MissionInDescent2)
    : data_(std::move(data)), editMode_(editMode), shareware_(editMode == 1 && IsSharewareGame(data_)),
      descent1MissionInDescent2_(descent1MissionInDescent2) {
  // The font read once: the game's, or the fallback and why.
  auto font = data_.LoadFont();
  fontFault_ = font.fault;
  font_ = font ? std::move(*font.value) : FallbackFont();
}

void PagePreview::Show(std::string_view sceneText, int page, int sceneNumber, std::int32_t offset) {
  LayoutRequest request;
  request.sceneText = sceneText;
  request.page = page;
  request.editMode = editMode_;
  request.sceneNumber = sceneNumber;
  request.shareware = shareware_;
  request.descent1MissionInDescent2 = descent1MissionInDescent2_;
  LayOutPage(request, font_, layout_);
  Draw(offset < 0 ? 0 : ScreenAtOffset(layout_, offset));
}

void PagePreview::Draw(std::size_t screen) {
  // Clamped to the last screen: with 3 screens, a request for 5 draws screen 2. The empty case is
  // taken first because size() - 1 would wrap around there.
  screen_ = layout_.screens.empty() ? 0 : std::min(screen, layout_.screens.size() - 1);
  background_ = &Load(layout_.background);
  PictureRequest request;
  request.layout = &layout_;
  request.font = &font_;
  request.background = background_->image ? &*background_->image : nullptr;
  request.editMode = editMode_;
  request.screen = screen_;
  DrawPagePicture(request, picture_);
}

const BackgroundPicture& PagePreview::background() const { return *background_; }

const BackgroundPicture& PagePreview::Load(const Background& background) {
  if (background.name.empty()) return none_;
  // Failures are kept too, so a picture found missing or unreadable is not looked for again. Map
  // elements stay in place as others are added, which keeps background_ valid.
  const auto known = pictures_.find(background.name);
  if (known != pictures_.end()) return known->second;
  BackgroundPicture picture;
  picture.name = background.name;
  picture.file = background.name;
  // The game takes the first of its candidates that exists; one that exists
  // but does not read leaves the screen without a picture.
  for (const std::string& candidate : PictureCandidates(editMode_, background.name, layout_.highResolution)) {
    if (!data_.Find(candidate)) continue;
    picture.file = candidate;
    DataResult<IndexedImage> read = data_.LoadPicture(candidate);
    picture.fault = read.fault;
    picture.image = std::move(read.value);
    break;
  }
  return pictures_.emplace(background.name, std::move(picture)).first->second;
}

std::vector<PreviewNote> ApproximationsOf(const PagePreview& preview) {
  std::vector<PreviewNote> notes;
  if (preview.font().approximate) {
    const bool there = preview.fontFault() != DataFault::Missing && preview.fontFault() != DataFault::None;
    notes.push_back(there ? PreviewNote::FontUnreadable : PreviewNote::FallbackFont);
  }
  if (preview.picture().plain) {
    const BackgroundPicture& background = preview.background();
    // The empty name is tested first because none_ also carries the default fault, Missing.
    notes.push_back(background.name.empty()                   ? PreviewNote::NoPicture
                    : background.fault == DataFault::Missing ? PreviewNote::PictureMissing
                                                              : PreviewNote::PictureUnreadable);
  }
  return notes;
}

}  // namespace quillon::core
