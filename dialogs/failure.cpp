#include "dialogs/failure.h"

#include <system_error>

#include "core/files.h"

namespace quillon::dialogs {

void ShowOpeningFailure(services::MessageBoxes& messages, int number) {
  messages.Show(core::FileFailure{number, std::system_category().message(number)}.Message(), "Error");
}

}  // namespace quillon::dialogs
