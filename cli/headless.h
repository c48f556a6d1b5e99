// The scene and page model on the in-memory services, for the commands that
// look at a briefing without a window.
#pragma once

#include "core/model.h"
#include "support/memory_services.h"

namespace quillon::cli {

struct HeadlessModel {
  core::SharedState shared;
  support::MemoryList sceneList;
  support::MemoryList pageList;
  support::MemoryTextBox pageBox;
  support::MemoryMessageBoxes messages;
  core::Briefing briefing{shared, sceneList, pageList, pageBox, messages};
};

}  // namespace quillon::cli
