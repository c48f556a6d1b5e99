/*
 * Ties each button to a fixed answer, stored before the dialog closes.
 */
#include "editor/bscene.h"

#include <QPushButton>

namespace quillon::editor {

Frm_Scene::Frm_Scene(services::SharedState& shared, QWidget* parent)
    : FormDialog(services::Window::Frm_Scene, parent) {
  // Each click handler keeps the bare result pointer, so the text must outlive the window, as
  // string literals do.
  const auto answer = [this, &shared](std::string_view button, const char* result) {
    connect(Get<QPushButton>(button), &QPushButton::clicked, this, [this, &shared, result] {
      shared.CodeResult = result;
      accept();
    });
  };
  answer("Btn_Delete", "del");
  answer("Btn_New", "new");
  answer("Btn_Cancel", "");
}

}  // namespace quillon::editor
