/*
 * Looks up the system's message for an errno value and shows it in a box with the error title.
 */
#include "dialogs/failure.h"
#include "words/messages.h"

#include <system_error>

namespace quillon::dialogs {

core::FileFailure SystemFailure(int number) { return {number, std::system_category().message(number)}; }

void ShowOpeningFailure(services::MessageBoxes& messages, int number) {
  messages.Show(words::FailureText(SystemFailure(number)), words::ErrorTitle);
}

}  // namespace quillon::dialogs
