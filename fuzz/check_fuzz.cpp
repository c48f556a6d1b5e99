// The check fuzzer: any bytes as the file a game reads, checked for both
// games, with the fallback font and with a fixed-width game font.
//
// Every finding stands on a line of the briefing the editor holds: its
// position is the start of one, in the text, and its entry is a label there
// behind a "$S" or "$s"; its page and line are those of
// the page box; its rule applies to the game; the findings come in text
// order, a line's in the order of the rules, each rule once a line. And the
// layout of a whole scene in one pass is the layout of its pages one by one:
// the same characters, at the same places, and the same end.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"
#include "core/layout.h"
#include "core/scene_search.h"
#include "core/model.h"
#include "fuzz/fault.h"

namespace quillon::fuzz {
namespace {

std::size_t Order(core::CheckRule rule) {
  return static_cast<std::size_t>(&core::EntryOf(rule) - core::CheckRules.data());
}

bool Applies(core::CheckRule rule, std::int16_t mode) {
  const core::CodeGame game = core::EntryOf(rule).briefings;
  return game == core::CodeGame::Both || (game == core::CodeGame::Descent1) == (mode == 1);
}

void CheckFindings(std::string_view file, std::int16_t mode, const core::CheckOptions& options) {
  std::string text(file);
  core::StripEndMarkerFrom(text);
  const auto findings = core::CheckFile(file, mode, options);
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const core::Finding& f = findings[i];
    if (f.position < 1 || static_cast<std::size_t>(f.position) > text.size() + 1) {
      Fault("a finding stands outside the briefing", file);
    }
    if (f.page < 1 || f.line < 0) Fault("a finding's page or line is out of range", file);
    // Its entry is told by where the label stands: right behind a "$S" (in
    // either case, as the list takes it), on one line, within the briefing.
    const auto label = f.scene;
    const auto marker = static_cast<std::size_t>(label.start) - 3;
    if (label.start < 3 || label.end < label.start || static_cast<std::size_t>(label.end) > text.size() + 1 ||
        text[marker] != '$' || (text[marker + 1] != 'S' && text[marker + 1] != 's') ||
        core::SceneOf(f, text).find('\r') != std::string_view::npos) {
      Fault("a finding's entry is not a label behind a $S", file);
    }
    if (!Applies(f.rule, mode)) Fault("a finding of a rule of the other game", file);
    // A page's first line may start at its "$P", inside a line; the others
    // start after a line break.
    if (f.line > 1 && text[static_cast<std::size_t>(f.position) - 2] != '\n') {
      Fault("a finding on a page line that does not start a line", file);
    }
    if (i == 0) continue;
    const core::Finding& before = findings[i - 1];
    if (before.position > f.position || (before.position == f.position && Order(before.rule) >= Order(f.rule))) {
      Fault("findings out of order, or a rule twice on a line", file);
    }
  }
}

bool SameCharacters(const core::LaidOutCharacter& a, const core::LaidOutCharacter& b) {
  return a.x == b.x && a.y == b.y && a.offset == b.offset && a.byte == b.byte && a.color == b.color;
}

// The first scene the game's search finds, laid out whole and page by page:
// from page 1's start on (a header line ending in a lone LF leaves text
// before it that only the whole layout shows).
void CheckWholeScene(std::string_view file, std::int16_t mode, const core::GameFont& font) {
  const auto headers = core::GameSceneHeaders(file, mode);
  if (headers.empty()) return;
  core::LayoutRequest request;
  request.sceneText = file.substr(static_cast<std::size_t>(headers.front().at));
  request.editMode = mode;
  request.sceneNumber = headers.front().number;
  request.wholeScene = true;
  core::PageLayout whole = core::LayOutPage(request, font);
  const std::int32_t pageOne = core::FindPage(request.sceneText, 1).start - 1;
  std::erase_if(whole.characters, [&](const core::LaidOutCharacter& c) { return c.offset < pageOne; });
  request.wholeScene = false;
  std::vector<core::LaidOutCharacter> pages;
  std::int32_t sceneEnd = -1;
  const int count = core::CountPagesOf(request.sceneText);
  for (int n = 1; n <= count && sceneEnd < 0; ++n) {
    request.page = n;
    const core::PageLayout page = core::LayOutPage(request, font);
    pages.insert(pages.end(), page.characters.begin(), page.characters.end());
    sceneEnd = page.sceneEnd;
  }
  if (whole.sceneEnd != sceneEnd) Fault("a whole scene ends elsewhere than its pages", file);
  if (!std::equal(whole.characters.begin(), whole.characters.end(), pages.begin(), pages.end(), SameCharacters)) {
    Fault("a whole scene's characters are not its pages'", file);
  }
}

core::GameFont TenWide() {
  core::GameFont font;
  font.width = 10;
  font.height = 6;
  font.firstChar = ' ';
  font.lastChar = '~';
  return font;
}

}  // namespace
}  // namespace quillon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillon;
  // The games' briefings are small; the editor reads at most 65000 bytes.
  if (size > 65000) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  static const core::GameFont ten = fuzz::TenWide();
  for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
    fuzz::CheckFindings(file, mode, {});
    fuzz::CheckFindings(file, mode, {&ten});
    fuzz::CheckWholeScene(file, mode, ten);
  }
  return 0;
}
