// The scene and page model on the in-memory services, for the commands that
// look at a briefing without a window.
#pragma once

#include "core/model.h"
#include "services/memory/memory_services.h"

namespace quillon::cli {

struct HeadlessModel {
  services::SharedState shared;
  services::MemoryList sceneList;
  services::MemoryList pageList;
  services::MemoryTextBox pageBox;
  services::MemoryMessageBoxes messages;
  core::Briefing briefing{shared, sceneList, pageList, pageBox, messages};
};

}  // namespace quillon::cli
