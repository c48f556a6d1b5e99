#include "editor/briefing.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "services/qt/page_edit.h"
#include "services/qt/qt_lists.h"
#include "services/qt/qt_page_box.h"
#include "services/qt/qt_services.h"

namespace quillon::editor {

// The main window's controls and services as the Editor sees them.
struct Frm_Brief::Services {
  explicit Services(Frm_Brief& window)
      : Txt_Edit(*window.Get<services::PageEdit>("Txt_Edit")),
        Cmb_Scene(*window.Get<QComboBox>("Cmb_Scene")),
        Cmb_Page(*window.Get<QComboBox>("Cmb_Page")),
        Btn_Save(*window.Get<QPushButton>("Btn_Save")),
        Btn_Scene(*window.Get<QPushButton>("Btn_Scene")),
        Btn_Page(*window.Get<QPushButton>("Btn_Page")),
        Btn_Insert(*window.Get<QPushButton>("Btn_Insert")),
        Btn_Edit(*window.Get<QPushButton>("Btn_Edit")),
        caption(window),
        lbl_editmode(*window.Get<QLabel>("lbl_editmode")),
        messages(&window),
        files(&window) {}

  services::QtPageBox Txt_Edit;
  services::QtComboList Cmb_Scene;
  services::QtComboList Cmb_Page;
  services::QtControl Btn_Save;
  services::QtControl Btn_Scene;
  services::QtControl Btn_Page;
  services::QtControl Btn_Insert;
  services::QtControl Btn_Edit;
  services::QtWindowCaption caption;
  services::QtLabelCaption lbl_editmode;
  services::QtMessageBoxes messages;
  services::QtFileDialogs files;
  services::QtBusyPointer busy;
};

Frm_Brief::Frm_Brief(services::SharedState& shared, services::Dialogs& dialogs, services::FileDialogs* files,
                     QWidget* parent)
    : FormWindow(services::Window::Frm_Brief, parent), services_(std::make_unique<Services>(*this)) {
  Services& s = *services_;
  editor_ = std::make_unique<Editor>(
      shared,
      MainWindowControls{s.Txt_Edit, s.Cmb_Scene, s.Cmb_Page, s.Btn_Save, s.Btn_Scene, s.Btn_Page, s.Btn_Insert,
                         s.Btn_Edit, s.caption, s.lbl_editmode},
      WindowServices{s.messages, dialogs, files != nullptr ? *files : s.files, s.busy});

  const auto onClick = [this](std::string_view button, void (Editor::*command)()) {
    connect(Get<QPushButton>(button), &QPushButton::clicked, this, [this, command] { (editor_.get()->*command)(); });
  };
  onClick("btn_new", &Editor::New);
  onClick("Btn_open", &Editor::Open);
  onClick("Btn_Scene", &Editor::SceneCommand);
  onClick("Btn_Page", &Editor::PageCommand);
  onClick("Btn_Insert", &Editor::InsertCode);
  onClick("Btn_Edit", &Editor::EditCodeButton);
  connect(Get<QPushButton>("Btn_Save"), &QPushButton::clicked, this, [this] { editor_->Save(); });
  connect(Get<QPushButton>("Btn_done"), &QPushButton::clicked, this, &QWidget::close);
  connect(Get<services::PageEdit>("Txt_Edit"), &services::PageEdit::doubleClicked, this,
          [this] { editor_->EditCode(); });
}

Frm_Brief::~Frm_Brief() {
  // The Editor holds references to the services: it goes first.
  editor_.reset();
}

void Frm_Brief::Load(std::string_view commandLine) { editor_->Load(commandLine); }

void Frm_Brief::closeEvent(QCloseEvent* event) {
  if (editor_->CloseRequested()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace quillon::editor
