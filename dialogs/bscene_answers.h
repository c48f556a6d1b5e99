// What BSCENE (Frm_Scene, dialogs/bscene.h) leaves in CodeResult for the
// scene command: its New or its Delete button; the empty string for Cancel.
// The command reads them in any letter case.
#pragma once

#include <string_view>

namespace quillon::dialogs {

struct SceneAnswers {
  static constexpr std::string_view New = "new";
  static constexpr std::string_view Delete = "del";
};

}  // namespace quillon::dialogs
