// frm_Page: asks whether the page command deletes the current page or adds
// one (then frm_newPage asks where). Leaves its answer in CodeResult
// (dialogs/bpage_answers.h).
#pragma once

#include "dialogs/bpage_answers.h"
#include "forms/form.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

class frm_Page : public forms::FormDialog {
  Q_OBJECT

 public:
  // `currentPage` is the number the delete question names; `dialogs` shows
  // the placement dialog.
  frm_Page(services::SharedState& shared, services::MessageBoxes& messages, services::Dialogs& dialogs, int currentPage,
           QWidget* parent = nullptr);
};

}  // namespace quillon::dialogs
