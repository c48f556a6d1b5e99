// Frm_Scene: asks whether the scene command adds a scene or deletes the
// current one. Leaves "new", "del" or the empty string in CodeResult.
#pragma once

#include "forms/form.h"
#include "services/shared_state.h"

namespace quillon::editor {

class Frm_Scene : public forms::FormDialog {
  Q_OBJECT

 public:
  explicit Frm_Scene(services::SharedState& shared, QWidget* parent = nullptr);
};

}  // namespace quillon::editor
