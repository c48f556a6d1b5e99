/*
 * Each button stores its own text in CodeResult and then accepts, Cancel included, so only that
 * text tells the answers apart.
 */
#include "dialogs/bscene.h"

#include <QPushButton>

namespace quillon::dialogs {

Frm_Scene::Frm_Scene(services::SharedState& shared, QWidget* parent)
    : FormDialog(services::Window::Frm_Scene, parent) {
  // Capturing the view is enough, since every answer is a string literal.
  const auto answer = [this, &shared](std::string_view button, std::string_view result) {
    connect(Get<QPushButton>(button), &QPushButton::clicked, this, [this, &shared, result] {
      shared.CodeResult = std::string(result);
      accept();
    });
  };
  answer("Btn_Delete", SceneAnswers::Delete);
  answer("Btn_New", SceneAnswers::New);
  answer("Btn_Cancel", "");
}

}  // namespace quillon::dialogs
