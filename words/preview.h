// Why a picture is not the game's, in the words the preview window and the
// command-line tool both show.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/page_preview.h"

namespace quillon::words {

using core::PreviewNote;

struct PreviewNoteEntry {
  PreviewNote note;
  std::string_view text;
};

// One text for each note; "{}" stands for the picture's file name.
inline constexpr std::array<PreviewNoteEntry, 4> PreviewNotes{{
    {PreviewNote::FallbackFont,
     "Approximate picture: the game's font is not in the game data, so Quillon's own is drawn; line and page "
     "counts are the game's, line widths only near it"},
    {PreviewNote::PictureMissing,
     "Approximate picture: {} is not in the game data, so the screen is black with the text box outlined"},
    {PreviewNote::PictureUnreadable,
     "Approximate picture: {} could not be read, so the screen is black with the text box outlined"},
    {PreviewNote::NoPicture,
     "Approximate picture: no background picture is loaded here, so the screen is black with the text box "
     "outlined"},
}};

// The notes that the picture drawn last calls for (core::ApproximationsOf), in words.
std::vector<std::string> ApproximationNotes(const core::PagePreview& preview);

}  // namespace quillon::words
