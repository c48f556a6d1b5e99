// The main window's commands on the in-memory services: the headless tests
// and the fuzzers drive the editor through this.
#pragma once

#include "editor/editor.h"
#include "services/memory/memory_services.h"

namespace quillon::editor {

struct HeadlessEditor {
  HeadlessEditor() {
    // As the window starts: the controls that need a document are off.
    for (services::Control* control : {static_cast<services::Control*>(&Txt_Edit),
                                   static_cast<services::Control*>(&Cmb_Scene),
                                   static_cast<services::Control*>(&Cmb_Page)}) {
      control->SetEnabled(false);
    }
  }

  services::SharedState shared;
  services::MemoryTextBox Txt_Edit;
  services::MemoryList Cmb_Scene;
  services::MemoryList Cmb_Page;
  services::MemoryControl Btn_Save{false};
  services::MemoryControl Btn_Scene{false};
  services::MemoryControl Btn_Page{false};
  services::MemoryControl Btn_Insert{false};
  services::MemoryControl Btn_Edit{false};
  services::MemoryCaption caption{"Briefing Editor"};
  services::MemoryCaption lbl_editmode{"Edit Mode:"};
  services::MemoryMessageBoxes messages;
  services::MemoryDialogs dialogs;
  services::MemoryFileDialogs files;
  services::MemoryBusyPointer busy;
  Editor editor{shared,
                MainWindowControls{Txt_Edit, Cmb_Scene, Cmb_Page, Btn_Save, Btn_Scene, Btn_Page, Btn_Insert,
                                   Btn_Edit, caption, lbl_editmode},
                WindowServices{messages, dialogs, files, busy}};
  editor::Navigation& model = editor.navigation;
  const core::Document& document = editor.document;
};

}  // namespace quillon::editor
