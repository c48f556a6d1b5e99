// What BPAGE (frm_Page, dialogs/bpage.h) leaves in CodeResult for the page
// command: Delete, when the user confirmed it; after its New button, what
// NEWPAGE leaves (dialogs/newpage_answers.h); the empty string for Cancel.
// The command reads them in any letter case.
#pragma once

#include <string_view>

namespace quillon::dialogs {

struct PageAnswers {
  static constexpr std::string_view Delete = "delete";
};

}  // namespace quillon::dialogs
