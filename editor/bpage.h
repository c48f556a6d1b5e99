// frm_Page: asks whether the page command deletes the current page or adds
// one (then frm_newPage asks where). Leaves "delete", "before", "after" or
// the empty string in CodeResult.
#pragma once

#include "forms/form.h"
#include "services/services.h"
#include "services/shared_state.h"

namespace quillon::editor {

class frm_Page : public forms::FormDialog {
  Q_OBJECT

 public:
  // `currentPage` is the number the delete question names; `dialogs` shows
  // the placement dialog.
  frm_Page(services::SharedState& shared, services::MessageBoxes& messages, services::Dialogs& dialogs, int currentPage,
           QWidget* parent = nullptr);
};

}  // namespace quillon::editor
