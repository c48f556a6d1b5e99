// The main window's commands on the in-memory services: the command-line tool
// and the headless tests drive the editor through this.
#pragma once

#include "editor/editor.h"
#include "support/memory_services.h"

namespace quillon::editor {

struct HeadlessEditor {
  HeadlessEditor() {
    // As the window starts: the controls that need a document are off.
    for (core::Control* control : {static_cast<core::Control*>(&Txt_Edit),
                                   static_cast<core::Control*>(&Cmb_Scene),
                                   static_cast<core::Control*>(&Cmb_Page)}) {
      control->SetEnabled(false);
    }
  }

  core::SharedState shared;
  support::MemoryTextBox Txt_Edit;
  support::MemoryList Cmb_Scene;
  support::MemoryList Cmb_Page;
  support::MemoryControl Btn_Save{false};
  support::MemoryControl Btn_Scene{false};
  support::MemoryControl Btn_Page{false};
  support::MemoryControl Btn_Insert{false};
  support::MemoryControl Btn_Edit{false};
  support::MemoryCaption caption{"Briefing Editor"};
  support::MemoryCaption lbl_editmode{"Edit Mode:"};
  support::MemoryMessageBoxes messages;
  support::MemoryDialogs dialogs;
  support::MemoryFileDialogs files;
  support::MemoryBusyPointer busy;
  Editor editor{shared,
                MainWindowControls{Txt_Edit, Cmb_Scene, Cmb_Page, Btn_Save, Btn_Scene, Btn_Page, Btn_Insert,
                                   Btn_Edit, caption, lbl_editmode},
                WindowServices{messages, dialogs, files, busy}};
  core::Briefing& model = editor.Model();
};

}  // namespace quillon::editor
