// Taking a file path apart, as the Open command chooses its reader by the
// extension of the chosen name.
#pragma once

#include <string>
#include <string_view>

namespace quillon::core {

// The text after the last path separator of `path` ("/" on this system, and
// "\" as well, so that Windows paths typed by hand come apart the same way).
// A path that ends in a separator gives the empty string; a drive prefix
// without a separator (C:NAME.TXB) stays part of the name.
std::string FileNamePart(std::string_view path);

// The up to three characters that follow the first "." of `name`, or its first
// three characters when it has no ".". MY.BRIEF.TXB gives BRI, README gives
// REA, NAME. gives the empty string. Returned as they are; callers compare
// them without regard to case.
std::string FileExtension(std::string_view name);

}  // namespace quillon::core
