// The checker's findings in words, as quillon-cli check prints them: the
// words are the checker's own (core/check_messages.h), which the editor shows
// too.
#pragma once

#include "core/check_messages.h"

namespace quillon::cli {

using core::CheckMessages;
using core::FindingText;
using core::MessageOf;

}  // namespace quillon::cli
