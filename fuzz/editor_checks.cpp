/*
 * Works out what the briefing would be if the editor's pending edits were stored now, and holds
 * the document, lists and controls of a headless editor to it after a step. StoredCopy builds that
 * text on copies; CheckEditor tests it and hands it back, so that a caller can compare the states
 * before and after a step. A broken rule goes to Broken, which reports the caller's context with
 * Describe's dump and does not return. Document positions count from 1 with an exclusive end, and
 * a start below 1 means no such range, while the offsets in StoredState count from 0.
 */
#include "fuzz/editor_checks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/codes.h"
#include "core/model.h"
#include "core/text.h"
#include "fuzz/fault.h"

namespace quillon::fuzz {
namespace {

std::string Listed(const std::vector<std::string>& entries) {
  std::string shown = "[";
  for (const std::string& entry : entries) shown += "'" + Escaped(entry, 40) + "' ";
  return shown + "]";
}

}  // namespace

// Prints the document's stored texts and the page box side by side, so an edit that is still
// pending shows as a difference between PageText and the box.
std::string Describe(const editor::HeadlessEditor& h) {
  const core::Document& m = h.document;
  return "BriefingText \"" + Escaped(m.BriefingText(), 400) + "\"\nSceneText [" + std::to_string(m.SceneStart()) +
         ", " + std::to_string(m.SceneEnd()) + ") \"" + Escaped(m.SceneText(), 300) + "\"\nPageText [" +
         std::to_string(m.PageStart()) + ", " + std::to_string(m.PageEnd()) + ") page " +
         std::to_string(m.CurrentPage()) + " \"" + Escaped(m.PageText(), 200) + "\"\npage box \"" +
         Escaped(h.Txt_Edit.Text(), 200) + "\"\nscenes " + Listed(h.Cmb_Scene.Entries()) + " selected " +
         std::to_string(h.Cmb_Scene.Selected()) + ", pages " + Listed(h.Cmb_Page.Entries()) + " selected " +
         std::to_string(h.Cmb_Page.Selected()) + "\n";
}

namespace {

[[noreturn]] void Broken(const editor::HeadlessEditor& h, const std::string& what, std::string_view context) {
  Fault(what, std::string(context) + "---- state:\n" + Describe(h), false);
}

// An exclusive end counted from 1 may be one past the size: in a text of 10 characters [1, 11) is
// all of it and [11, 11) the empty range at its end. Callers have already made sure that both
// positions are at least 1.
void CheckRange(editor::HeadlessEditor& h, std::int32_t start, std::int32_t end, std::size_t size,
                std::string_view what, std::string_view context) {
  if (start > end || static_cast<std::size_t>(end) > size + 1) {
    Broken(h,
           std::string(what) + " [" + std::to_string(start) + ", " + std::to_string(end) +
               ") lies outside its text of " + std::to_string(size) + " characters",
           context);
  }
}

}  // namespace

// The page goes into the scene before the scene goes into the briefing, because the page can
// change the scene's length. With the scene at [5, 15) and an edit that makes it 13 characters
// long, sceneBegin is 4, ten old characters are replaced, and sceneEnd is 17.
StoredState StoredCopy(editor::HeadlessEditor& h, std::string_view context) {
  const core::Document& m = h.document;
  StoredState s;
  s.scene = m.SceneText();
  s.briefing = m.BriefingText();

  // What StorePage writes: PageText once when the one-shot flag asks for it,
  // otherwise the page box behind the marker line it hides.
  const std::string page =
      m.KeepPageText() ? m.PageText() : (m.CurrentPage() == 1 ? std::string() : m.PageMarker()) + h.Txt_Edit.Text();
  s.pageCurrent = m.PageStart() >= 1 && m.PageEnd() >= 1 && m.CurrentPage() != 0;
  if (s.pageCurrent) {
    CheckRange(h, m.PageStart(), m.PageEnd(), s.scene.size(), "the page range", context);
    s.scene.replace(static_cast<std::size_t>(m.PageStart()) - 1, static_cast<std::size_t>(m.PageEnd() - m.PageStart()),
                    page);
  }
  s.sceneCurrent = m.SceneStart() >= 1 && m.SceneEnd() >= 1;
  if (s.sceneCurrent) {
    CheckRange(h, m.SceneStart(), m.SceneEnd(), s.briefing.size(), "the scene range", context);
    s.sceneBegin = static_cast<std::size_t>(m.SceneStart()) - 1;
    // The length replaced is that of the old range in the document; s.scene may already be longer
    // or shorter.
    s.briefing.replace(s.sceneBegin, static_cast<std::size_t>(m.SceneEnd() - m.SceneStart()), s.scene);
    s.sceneEnd = s.sceneBegin + s.scene.size();
    if (s.pageCurrent) {
      // PageStart counts within the scene: a scene at 5 with its page at 7 puts pageBegin at 4 + 7
      // - 1 = 10. The end follows from the new page text, including the marker line that the box
      // hides.
      s.pageBegin = s.sceneBegin + static_cast<std::size_t>(m.PageStart()) - 1;
      s.pageEnd = s.pageBegin + page.size();
    }
  }
  // Without a current page the page range is empty, so a comparison of the text around it covers
  // the whole briefing.
  if (!s.sceneCurrent || !s.pageCurrent) s.pageBegin = s.pageEnd = s.sceneBegin;
  return s;
}

StoredState CheckEditor(editor::HeadlessEditor& h, std::string_view context) {
  const core::Document& m = h.document;
  // Must come before StoredCopy, which would take PageText instead of the page box while the flag
  // is set.
  if (m.KeepPageText()) Broken(h, "KeepPageText is left set after a step", context);
  StoredState s = StoredCopy(h, context);

  // Whatever the page box takes must reach the briefing with the next store,
  // and so must what the controls that edit a page put into it.
  if (!(s.sceneCurrent && s.pageCurrent)) {
    const std::pair<const services::Control*, std::string_view> pageControls[] = {
        {&h.Txt_Edit, "the page box takes edits"}, {&h.Cmb_Page, "the page list takes a selection"},
        {&h.Btn_Insert, "Insert Code is enabled"},  {&h.Btn_Edit, "Edit Code is enabled"},
        {&h.Btn_Page, "the page command is enabled"}};
    for (const auto& [control, what] : pageControls) {
      if (control->Enabled()) Broken(h, std::string(what) + " while no page is current: no store keeps them", context);
    }
  }

  // The store invariant, as the last store or ShowPage left it.
  if (s.pageCurrent && core::Slice(m.SceneText(), m.PageStart(), m.PageEnd()) != m.PageText()) {
    Broken(h, "SceneText[PageStart, PageEnd) is not PageText", context);
  }
  // CheckRange has kept sceneBegin within the text, so substr cannot throw here.
  if (s.sceneCurrent && !core::StartsWithNoCase(std::string_view(s.briefing).substr(s.sceneBegin), "$S")) {
    Broken(h, "the current scene does not start at a scene marker", context);
  }

  // An end marker that the user put into a page (pasted, or as a custom
  // code) ends the listing of the text, while the scene command still lists
  // a scene it adds behind it; the lists are held to the text until then.
  const std::vector<std::string> labels = core::SceneLabels(m.BriefingText());
  // The list is compared with the document's text and not with s.briefing, which already holds
  // edits the list has not seen.
  if (h.Cmb_Scene.Entries() != labels && !HoldsEndMarker(m.BriefingText())) {
    Broken(h, "the scene list " + Listed(h.Cmb_Scene.Entries()) + " is not the labels of the text " + Listed(labels), context);
  }
  // -1 stands for no selection, the one value an empty list can pass with.
  if (h.Cmb_Scene.Selected() < -1 || h.Cmb_Scene.Selected() >= h.Cmb_Scene.Count()) {
    Broken(h, "the scene list selects no entry it has", context);
  }

  // Stays empty when no scene is current, so the page list must then be empty too.
  std::vector<std::string> pages;
  if (s.sceneCurrent) {
    for (int n = 1; n <= core::CountPagesOf(m.SceneText()); ++n) pages.push_back(std::to_string(n));
  }
  if (h.Cmb_Page.Entries() != pages) {
    Broken(h, "the page list " + Listed(h.Cmb_Page.Entries()) + " is not 1 to the number of pages " +
              std::to_string(pages.size()), context);
  }
  if (s.pageCurrent && h.Cmb_Page.Selected() != m.CurrentPage() - 1) {
    Broken(h, "the page list selects entry " + std::to_string(h.Cmb_Page.Selected()) + " while page " +
              std::to_string(m.CurrentPage()) + " is shown", context);
  }
  return s;
}

// Needs a text longer than the one before, or the unsigned difference in length wraps around.
void CheckAddedScene(editor::HeadlessEditor& h, std::string_view was, const StoredState& after,
                     std::string_view context) {
  const std::string_view is = after.briefing;
  if (!after.sceneCurrent) Broken(h, "no scene is current after a scene was added", context);
  // Where the added text can stand: after the longest unchanged start, and
  // before the longest unchanged end, of the text before.
  const std::size_t common =
      static_cast<std::size_t>(std::mismatch(was.begin(), was.end(), is.begin(), is.end()).first - was.begin());
  const std::size_t tail = static_cast<std::size_t>(
      std::mismatch(was.rbegin(), was.rend(), is.rbegin(), is.rend()).first - was.rbegin());
  const std::size_t added = is.size() - was.size();
  // Repeated characters leave the place of the insertion open. Putting "$S2" CR LF between the
  // lines "$S1" and "$S3" gives common 7, tail 7 and added 5, so a start from 3 up to 11 is
  // accepted; the real one is 5.
  const std::size_t earliest = was.size() - std::min(tail, was.size());
  if (after.sceneBegin < earliest || after.sceneBegin >= common + added) {
    Broken(h, "the scene added is not the current scene", context);
  }
  // An end marker ahead of it stops the scene list before it (one pasted
  // into a page): no entry can reach it, in the editor or in the game.
  if (HoldsEndMarker(is.substr(0, after.sceneBegin))) return;
  const auto& entries = h.Cmb_Scene.Entries();
  const bool reached = std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
    const auto scene = core::SceneOfEntry(is, entry);
    return scene && static_cast<std::size_t>(scene->start) == after.sceneBegin + 1;
  });
  if (!reached) Broken(h, "no scene list entry loads the scene added", context);
}

// Holds only right after a page was loaded, since later typing changes the box but not PageText.
void CheckShownPage(editor::HeadlessEditor& h, std::string_view context) {
  const core::Document& m = h.document;
  if (m.PageStart() < 1 || m.CurrentPage() == 0) return;
  const core::TextRange range = core::FindPage(m.SceneText(), m.CurrentPage());
  if (range.start != m.PageStart() || range.end != m.PageEnd()) {
    Broken(h, "the page range is not where page " + std::to_string(m.CurrentPage()) + " of the scene stands", context);
  }
  if (h.Txt_Edit.Text() != core::ViewOfPage(m.PageText(), m.CurrentPage()).shown) {
    Broken(h, "the page box does not show the current page", context);
  }
}

// `from` is the log's length before the step, so older messages are not judged again. Other
// messages pass, "Error loading scene" among them.
void CheckNoFailureShown(const editor::HeadlessEditor& h, std::size_t from, std::string_view context) {
  const auto& log = h.messages.Log();
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].text.starts_with("Error #") || log[i].text == "Page number out of range") {
      Broken(h, "the editor reported \"" + log[i].text + "\" titled \"" + log[i].title + "\"", context);
    }
  }
}

// Only the last "$S" counts, whatever text follows it. In "$S1" CR LF "$S" it stands at position
// 6, so the character after it would be at offset 7, the end of the text, and the answer is true.
// A text without "$S" gives false.
bool EndsWithEndMarker(std::string_view text) {
  std::int32_t last = 0;
  for (std::int32_t p = core::FindMarker(text, "$S"); p > 0; p = core::FindMarker(text, "$S", p + 1)) last = p;
  if (last == 0) return false;
  const std::size_t after = static_cast<std::size_t>(last) + 1;
  return after >= text.size() || text[after] < '1' || text[after] > '9';
}

// Unlike EndsWithEndMarker, one end marker anywhere is enough: "$S1", "$S" and "$S2" on three
// lines give true here and false there.
bool HoldsEndMarker(std::string_view text) {
  for (std::int32_t p = core::FindMarker(text, "$S"); p > 0; p = core::FindMarker(text, "$S", p + 1)) {
    const std::size_t after = static_cast<std::size_t>(p) + 1;
    if (after >= text.size() || text[after] < '1' || text[after] > '9') return true;
  }
  return false;
}

// 0x8F rotated right by two bits is 0xE3, and masked with 0xE9 it is 0x0A, the LF byte, which is
// read back as CR LF.
bool SurvivesSaving(std::string_view text) {
  return !HoldsEndMarker(text) && text.find('\x8F') == std::string_view::npos;
}

}  // namespace quillon::fuzz
