// What NEWPAGE (frm_newPage, dialogs/newpage.h) leaves in CodeResult: where
// the new page goes, before or after the current one; the empty string for
// Cancel. The page command reads them in any letter case.
#pragma once

#include <string_view>

namespace quillon::dialogs {

struct NewPageAnswers {
  static constexpr std::string_view Before = "before";
  static constexpr std::string_view After = "after";
};

}  // namespace quillon::dialogs
