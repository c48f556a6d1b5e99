/*
 * Words the notes on why a picture is approximate, in the order core::ApproximationsOf gives them,
 * filling each "{}" with a file name or a font fault.
 */
#include "words/preview.h"

#include <algorithm>

namespace quillon::words {

std::vector<std::string> ApproximationNotes(const core::PagePreview& preview) {
  std::vector<std::string> texts;
  for (const PreviewNote note : core::ApproximationsOf(preview)) {
    const auto entry = std::find_if(PreviewNotes.begin(), PreviewNotes.end(),
                                    [note](const PreviewNoteEntry& e) { return e.note == note; });
    std::vector<std::string_view> fills{preview.background().file};
    // This text has two marks, so the fills must stand in its order: the font's name, then its
    // fault.
    if (note == PreviewNote::FontUnreadable) {
      const auto fault = std::find_if(FontFaults.begin(), FontFaults.end(),
                                      [&](const FontFaultEntry& e) { return e.fault == preview.fontFault(); });
      fills = {core::SmallFontName, fault == FontFaults.end() ? std::string_view("does not read") : fault->text};
    }
    std::string text(entry->text);
    std::size_t from = 0;
    for (const std::string_view fill : fills) {
      const std::size_t mark = text.find("{}", from);
      if (mark == std::string::npos) break;
      text.replace(mark, 2, fill);
      // Searching on after the inserted text keeps a "{}" inside a file name from being taken for
      // the next mark.
      from = mark + fill.size();
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace quillon::words
