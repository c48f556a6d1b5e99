/*
 * Checks the whole briefing and shows the result in the window. Prepare snapshots the session, Run
 * checks that snapshot without touching the session, and Take stores the findings and refreshes
 * the count and the page box's marks. The document's version number ties the steps together: Take
 * refuses findings whose version is no longer the document's. Places in the stored findings are
 * read against the text they were found in, so that text is kept beside them.
 */
#include "editor/findings.h"

#include <algorithm>
#include <string_view>

#include "core/game_data.h"
#include "core/text.h"
#include "workflows/briefing.h"
#include "words/findings.h"

namespace quillon::editor {

Findings::Findings(Session& session, services::Caption& count) : session_(session), count_(count) {}

Findings::Request Findings::Prepare() const {
  const core::Document& document = session_.document;
  Request request;
  request.version = document.Version();
  request.editMode = session_.shared.EditMode;
  request.briefingPath = session_.file.CurrentFileName();
  // The bytes Save would write now: the briefing and the end marker Save
  // puts after its last scene.
  if (!document.BriefingText().empty() || document.PageIsCurrent()) {
    // Stays null only when the briefing is empty and no page is current; Run and Take both treat
    // null as nothing to check.
    request.text = std::make_shared<const std::string>(workflows::SavedText(document, document.PageBoxText()));
  }
  if (gameSource_) {
    request.options = gameSource_();
    if (request.options.font != nullptr) {
      request.font = std::make_shared<const core::GameFont>(*request.options.font);
      // The pointer must follow the copy, not the source's font. Copies of the request share that
      // font, so the pointer holds in each of them.
      request.options.font = request.font.get();
    }
  }
  return request;
}

std::vector<core::Finding> Findings::Run(const Request& request) {
  if (!request.text) return {};
  // Looked for here, off the window's thread: it lists the briefing's folder.
  const core::PlayedRules rules = core::PlayedRulesOf(request.briefingPath, request.editMode);
  // A copy, since the request is const. Its font pointer still leads into the request, which must
  // outlive the check.
  core::CheckOptions options = request.options;
  options.descent1MissionInDescent2 = rules.descent1MissionInDescent2;
  return core::CheckFile(*request.text, rules.editMode, options);
}

bool Findings::Take(const Request& request, std::vector<core::Finding> found) {
  // One edit between Prepare and Take is enough: a request of version 7 is refused at version 8,
  // and the earlier findings and marks stay.
  if (request.version != session_.document.Version()) return false;
  all_ = std::move(found);
  checked_ = request.version;
  checkedText_ = request.text;
  if (!request.text) {
    count_.SetText("");
    session_.Controls().Txt_Edit.MarkLines({});
    return true;
  }
  count_.SetText(words::FoundText(all_.size()));
  MarkPage();
  return true;
}

// All three steps on the calling thread, so the caller waits for the folder lookup as well.
void Findings::Check() {
  const Request request = Prepare();
  Take(request, Run(request));
}

std::string Findings::TextOf(const core::Finding& finding) const {
  return words::FindingListText(finding, CheckedText());
}

// Before the first check checked_ is empty, which equals no version, so this is false.
bool Findings::Current() const { return checked_ == session_.document.Version(); }

// A view into checkedText_, not a copy: don't keep it across a Take, which may free that text.
std::string_view Findings::CheckedText() const {
  return checkedText_ ? std::string_view(*checkedText_) : std::string_view();
}

std::string Findings::CurrentLabel() const {
  const int entry = session_.document.CurrentSceneEntry();
  return entry < 0 ? std::string() : session_.Controls().Cmb_Scene.Text(entry);
}

std::vector<core::Finding> Findings::OfCurrentPage() const {
  std::vector<core::Finding> page;
  const int current = session_.document.CurrentPage();
  if (current == 0 || all_.empty()) return page;
  const std::string label = CurrentLabel();
  for (const core::Finding& finding : all_) {
    // The page number alone is not enough, as another scene can have a page of the same number;
    // the scene's label must match too.
    if (finding.page == current && core::SceneOf(finding, CheckedText()) == label) page.push_back(finding);
  }
  return page;
}

void Findings::MarkPage() {
  std::vector<int> lines;
  for (const core::Finding& finding : OfCurrentPage()) {
    // A line the page box does not show is marked on the page's first line,
    // where a jump to it puts the caret. A line's findings come together: it
    // is marked once.
    const int line = std::max(finding.line, 1);
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  session_.Controls().Txt_Edit.MarkLines(lines);
}

bool Findings::Jump(const core::Finding& finding) {
  services::ListControl& scenes = session_.Controls().Cmb_Scene;
  const std::string label(core::SceneOf(finding, CheckedText()));
  if (label != CurrentLabel()) {
    const int entry = scenes.FindExact(label);
    if (entry < 0) return false;
    scenes.Select(entry);
  }
  services::ListControl& pages = session_.Controls().Cmb_Page;
  // Pages count from 1 and list entries from 0, so page 3 is entry 2. The scene goes first, so
  // that the page is looked up in that scene's list.
  if (finding.page != session_.document.CurrentPage() && finding.page <= pages.Count()) pages.Select(finding.page - 1);
  if (!session_.document.PageIsCurrent()) return false;
  services::TextBox& box = session_.Controls().Txt_Edit;
  box.SetSelection(core::LineStartOffset(box.Text(), std::max(finding.line, 1)), 0);
  box.SetFocus();
  return true;
}

}  // namespace quillon::editor
