#include "editor/briefing.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "support/page_edit.h"
#include "support/qt_lists.h"
#include "support/qt_page_box.h"
#include "support/qt_services.h"

namespace quillon::editor {

// The main window's controls and services as the Editor sees them.
struct Frm_Brief::Services {
  explicit Services(Frm_Brief& window)
      : Txt_Edit(*window.Get<support::PageEdit>("Txt_Edit")),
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

  support::QtPageBox Txt_Edit;
  support::QtComboList Cmb_Scene;
  support::QtComboList Cmb_Page;
  support::QtControl Btn_Save;
  support::QtControl Btn_Scene;
  support::QtControl Btn_Page;
  support::QtControl Btn_Insert;
  support::QtControl Btn_Edit;
  support::QtWindowCaption caption;
  support::QtLabelCaption lbl_editmode;
  support::QtMessageBoxes messages;
  support::QtFileDialogs files;
  support::QtBusyPointer busy;
};

Frm_Brief::Frm_Brief(core::SharedState& shared, core::Dialogs& dialogs, core::FileDialogs* files,
                     QWidget* parent)
    : FormWindow(core::Window::Frm_Brief, parent), services_(std::make_unique<Services>(*this)) {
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
  connect(Get<support::PageEdit>("Txt_Edit"), &support::PageEdit::doubleClicked, this,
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
