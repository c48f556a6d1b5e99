// Frm_Scene: asks whether the scene command adds a scene or deletes the
// current one. Leaves "new", "del" or the empty string in CodeResult.
#pragma once

#include "services/shared_state.h"
#include "support/form.h"

namespace quillon::editor {

class Frm_Scene : public support::FormDialog {
  Q_OBJECT

 public:
  explicit Frm_Scene(services::SharedState& shared, QWidget* parent = nullptr);
};

}  // namespace quillon::editor
