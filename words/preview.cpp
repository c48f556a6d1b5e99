#include "words/preview.h"

#include <algorithm>

namespace quillon::words {

std::vector<std::string> ApproximationNotes(const core::PagePreview& preview) {
  std::vector<std::string> texts;
  for (const PreviewNote note : core::ApproximationsOf(preview)) {
    const auto entry = std::find_if(PreviewNotes.begin(), PreviewNotes.end(),
                                    [note](const PreviewNoteEntry& e) { return e.note == note; });
    std::string text(entry->text);
    if (const std::size_t mark = text.find("{}"); mark != std::string::npos) {
      text.replace(mark, 2, preview.background().file);
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace quillon::words
