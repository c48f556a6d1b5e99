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

// The text up to and including the last path separator of `path`: its folder
// as written, empty for a bare name. FolderPart(p) + FileNamePart(p) is p.
std::string FolderPart(std::string_view path);

// The up to three characters that follow the first "." of `name`, or its first
// three characters when it has no ".". MY.BRIEF.TXB gives BRI, README gives
// REA, NAME. gives the empty string. Returned as they are; callers compare
// them without regard to case.
std::string FileExtension(std::string_view name);

// `path` under a name that Open reads as encoded again, for Save to propose:
// unchanged when the name's extension is txb in any letter case; otherwise
// everything after the name's first "." becomes txb (brief.txt gives
// brief.txb, my.brief.txb gives my.txb, since Open goes by the first "."),
// and a name without "." gets ".txb". The new extension is TXB when the name
// is written in capitals (capital letters and no small ones, as DOS names
// are), txb otherwise. A path without a name is returned as it is.
std::string WithEncodedExtension(std::string_view path);

}  // namespace quillon::core
