// The checker's findings while the user edits: the briefing as the document
// holds it (every edit of the page box is in it as it is made), checked as a
// whole, its findings counted for
// the window and the lines of the current page that hold one marked in the
// page box; and a jump to any finding, through the lists as the user selects.
//
// Checking is asked for, never run by itself: the Qt window checks once the
// user has stopped typing for a moment, on another thread, from a snapshot
// of the briefing (editor/main_window_findings.h); the headless tests run
// Check when they choose. Findings for a text that has changed since are
// dropped. Between two checks the page box keeps
// its marks with their lines as the text is edited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/check.h"
#include "editor/session.h"
#include "services/services.h"

namespace quillon::editor {

class Findings {
 public:
  // `count` shows the number of findings in the whole briefing.
  Findings(Session& session, services::Caption& count);

  // Checks the briefing, shows the count and marks the current page's lines.
  void Check();

  // A check in three steps, for a checker on another thread: what to check
  // (on the window's thread), the check itself (on any thread), and its
  // findings shown (on the window's thread), or dropped when the briefing
  // has changed since; false when dropped.
  struct Request {
    std::shared_ptr<const std::string> text;  // null: nothing to check
    std::uint64_t version = 0;
    std::int16_t editMode = 1;        // the game chosen
    std::string briefingPath;         // its mission may give it other rules (PlayedRulesOf)
    // The game source's answer; its font is the request's own copy, which
    // the checker's thread reads while the window may load other game data.
    core::CheckOptions options;
    std::shared_ptr<const core::GameFont> font;
  };
  Request Prepare() const;
  static std::vector<core::Finding> Run(const Request& request);
  bool Take(const Request& request, std::vector<core::Finding> found);
  // Marks the current page's lines from the last check, without checking
  // again (a page was shown).
  void MarkPage();
  // The last check was of the briefing as it is now.
  bool Current() const;
  // The findings of the last check, in text order.
  const std::vector<core::Finding>& All() const { return all_; }
  // Those of the current page, line 0 (a line the page box does not show:
  // the scene's "$S" line, the page's hidden "$P" line) included; the page
  // box marks line 0's on its first line.
  std::vector<core::Finding> OfCurrentPage() const;
  // Selects the finding's scene list entry and page as the user would, then
  // puts the caret at the start of its line (line 0: the page's first) and
  // the keyboard in the page box. False when its entry is not in the list.
  bool Jump(const core::Finding& finding);

  // "scene LABEL, page N, line L: message" for one of the findings.
  std::string TextOf(const core::Finding& finding) const;

  // What the check measures with, asked for at each check: the game's font
  // and table when a game folder is chosen (see the preview), so that line
  // widths are the game's and nothing is approximate. None: the program's
  // fallback font, and approximate widths.
  using GameSource = std::function<core::CheckOptions()>;
  void SetGameSource(GameSource source) { gameSource_ = std::move(source); }

 private:
  std::string CurrentLabel() const;
  std::string_view CheckedText() const;

  Session& session_;
  services::Caption& count_;
  std::vector<core::Finding> all_;
  // The version of the briefing they were found in, and its text, where
  // the findings' places stand.
  std::optional<std::uint64_t> checked_;
  std::shared_ptr<const std::string> checkedText_;
  GameSource gameSource_;
};

}  // namespace quillon::editor
