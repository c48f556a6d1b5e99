// The failures the system meets, as the commands and the dialogs report them
// (in words::FailureText's words): a code dialog shows one, in a box titled
// "Error" with an OK button, when a code it opens on cannot be read, and then
// goes on opening with its next step.
#pragma once

#include <string>

#include "core/files.h"
#include "services/services.h"

namespace quillon::dialogs {

// The failure the system gives the errno value `number`.
core::FileFailure SystemFailure(int number);

// `number` is an errno value: ERANGE for a number outside the list it should
// pick from, EINVAL for a code or line too short or of another shape to read.
void ShowOpeningFailure(services::MessageBoxes& messages, int number);

}  // namespace quillon::dialogs
