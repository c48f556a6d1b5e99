// frm_newPage: where the page command puts a new page. Leaves "before",
// "after" or the empty string in CodeResult; "After Current Page" is
// selected each time it opens, and has the focus.
#pragma once

#include "forms/form.h"
#include "services/shared_state.h"

namespace quillon::editor {

class frm_newPage : public forms::FormDialog {
  Q_OBJECT

 public:
  explicit frm_newPage(services::SharedState& shared, QWidget* parent = nullptr);
};

}  // namespace quillon::editor
