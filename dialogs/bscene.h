// Frm_Scene: asks whether the scene command adds a scene or deletes the
// current one. Leaves its answer in CodeResult (dialogs/bscene_answers.h).
#pragma once

#include "dialogs/bscene_answers.h"
#include "forms/form.h"
#include "services/shared_state.h"

namespace quillon::dialogs {

class Frm_Scene : public forms::FormDialog {
  Q_OBJECT

 public:
  explicit Frm_Scene(services::SharedState& shared, QWidget* parent = nullptr);
};

}  // namespace quillon::dialogs
