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
inline constexpr std::array<PreviewNoteEntry, 5> PreviewNotes{{
    {PreviewNote::FallbackFont,
     "Approximate picture: the game's font is not in the game data, so Quillon's own is drawn; line and page "
     "counts are the game's, line widths only near it"},
    // "{}": the font's file name, then what is wrong with it (FontFaults).
    {PreviewNote::FontUnreadable,
     "Approximate picture: the game's font {} is in the game data but {}, so Quillon's own is drawn; line and "
     "page counts are the game's, line widths only near it"},
    {PreviewNote::PictureMissing,
     "Approximate picture: {} is not in the game data, so the screen is black with the text box outlined"},
    {PreviewNote::PictureUnreadable,
     "Approximate picture: {} could not be read, so the screen is black with the text box outlined"},
    {PreviewNote::NoPicture,
     "Approximate picture: no background picture is loaded here, so the screen is black with the text box "
     "outlined"},
}};

// What is wrong with a font file that is there but does not read.
struct FontFaultEntry {
  core::DataFault fault;
  std::string_view text;
};

inline constexpr std::array<FontFaultEntry, 11> FontFaults{{
    {core::DataFault::NotAFile, "is not a regular file"},
    {core::DataFault::Unreadable, "the system does not let it be read"},
    {core::DataFault::Changed, "its archive changed since it was opened"},
    {core::DataFault::TooLarge, "is larger than a font file can be"},
    {core::DataFault::Truncated, "ends before its header, its tables or its glyphs do"},
    {core::DataFault::WrongSignature, "does not begin as a font file does (\"PSFN\")"},
    {core::DataFault::OutOfBounds, "holds an offset or a length that points outside the file"},
    {core::DataFault::BadDimensions, "holds a size or a range of characters that is empty or too large"},
    {core::DataFault::Inconsistent, "holds header fields that contradict each other"},
    {core::DataFault::Unsupported, "is of a kind of font the game does not read"},
    {core::DataFault::MissingPart, "lacks a part the game needs"},
}};

// The notes that the picture drawn last calls for (core::ApproximationsOf), in words.
std::vector<std::string> ApproximationNotes(const core::PagePreview& preview);

}  // namespace quillon::words
