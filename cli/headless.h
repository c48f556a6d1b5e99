// The scene and page model on the in-memory services, for the commands that
// look at a briefing without a window.
#pragma once

#include <cstdint>

#include "core/document.h"
#include "editor/navigation.h"
#include "services/memory/memory_services.h"

namespace quillon::cli {

struct HeadlessModel {
  std::int16_t editMode = 2;
  core::Document document;
  services::MemoryList sceneList;
  services::MemoryList pageList;
  services::MemoryTextBox pageBox;
  services::MemoryMessageBoxes messages;
  editor::Navigation briefing{document, sceneList, pageList, pageBox, messages};
};

}  // namespace quillon::cli
