// frm_newPage: where the page command puts a new page. Leaves its answer
// in CodeResult (dialogs/newpage_answers.h); "After Current Page" is
// selected each time it opens, and has the focus.
#pragma once

#include "dialogs/newpage_answers.h"
#include "forms/form.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

class frm_newPage : public forms::FormDialog {
  Q_OBJECT

 public:
  explicit frm_newPage(services::SharedState& shared, QWidget* parent = nullptr);
};

}  // namespace quillon::dialogs
