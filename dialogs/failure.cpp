/*
 * Turns an errno value into a message: ShowOpeningFailure has SystemFailure find the description,
 * FailureText join it to the number, and a box show both.
 */
#include "dialogs/failure.h"

#include <system_error>

namespace quillon::dialogs {

std::string FailureText(const core::FileFailure& failure) {
  return "Error #" + std::to_string(failure.number) + ", " + failure.description;
}

core::FileFailure SystemFailure(int number) { return {number, std::system_category().message(number)}; }

void ShowOpeningFailure(services::MessageBoxes& messages, int number) {
  messages.Show(FailureText(SystemFailure(number)), "Error");
}

}  // namespace quillon::dialogs
