// The report of a failure that a code dialog meets while it opens: "Error #",
// the number the system gives that kind of failure, ", " and the system's
// description of it, in a box titled "Error" with an OK button. The dialog
// then goes on opening with its next step.
#pragma once

#include "services/services.h"

namespace quillon::dialogs {

// `number` is an errno value: ERANGE for a number outside the list it should
// pick from, EINVAL for a code or line too short or of another shape to read.
void ShowOpeningFailure(services::MessageBoxes& messages, int number);

}  // namespace quillon::dialogs
