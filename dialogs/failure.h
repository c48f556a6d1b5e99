// How the program reports a failure the system met: "Error #", the
// failure's number, ", " and its description. The commands show it when a
// failure ends them; a code dialog shows it, in a box titled "Error" with an
// OK button, when a code it opens on cannot be read, and then goes on
// opening with its next step.
#pragma once

#include <string>

#include "core/files.h"
#include "services/services.h"

namespace quillon::dialogs {

std::string FailureText(const core::FileFailure& failure);

// The failure the system gives the errno value `number`.
core::FileFailure SystemFailure(int number);

// `number` is an errno value: ERANGE for a number outside the list it should
// pick from, EINVAL for a code or line too short or of another shape to read.
void ShowOpeningFailure(services::MessageBoxes& messages, int number);

}  // namespace quillon::dialogs
