// The settings on Qt: QSettings, in the user's configuration folder
// (~/.config/Quillon/Quillon.conf on Linux), so that they outlive the run.
#pragma once

#include <string>
#include <string_view>

#include "services/services.h"

namespace quillon::services {

class QtSettings : public Settings {
 public:
  std::string GameFolder() const override;
  void SetGameFolder(std::string_view folder) override;
};

}  // namespace quillon::services
