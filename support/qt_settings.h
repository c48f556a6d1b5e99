// The settings on Qt: QSettings, in the user's configuration folder
// (~/.config/Quillon/Quillon.conf on Linux), so that they outlive the run.
#pragma once

#include <string>
#include <string_view>

#include "core/services.h"

namespace quillon::support {

class QtSettings : public core::Settings {
 public:
  std::string GameFolder() const override;
  void SetGameFolder(std::string_view folder) override;
};

}  // namespace quillon::support
