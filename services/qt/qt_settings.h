// The settings on Qt: QSettings, in the user's configuration folder
// (~/.config/Quillon/Quillon.conf on Linux), so that they outlive the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/services.h"

namespace quillon::services {

class QtSettings : public Settings {
 public:
  std::string GameFolder() const override;
  void SetGameFolder(std::string_view folder) override;
  std::optional<WindowSize> MainWindowSize() const override;
  void SetMainWindowSize(WindowSize size) override;
  std::optional<int> PageTypePixels() const override;
  void SetPageTypePixels(int pixels) override;
  std::optional<WindowPosition> PreviewPosition() const override;
  void SetPreviewPosition(WindowPosition position) override;
};

}  // namespace quillon::services
