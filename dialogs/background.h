// The Descent 2 background pair as text: reading the fields of a margin line
// and writing the two lines back, without the window that edits them.
//
// A margin line is "$D1", the picture file name, the two fixed fields "0" and
// "3", then the left, top, right and bottom margins, separated by single
// blanks and ended by CR LF: $D1 descent.pcx 0 3 8 8 300 190. The picture
// line is "$Z" and the same file name: $Zdescent.pcx.
#pragma once

#include <string>
#include <string_view>

namespace quillon::dialogs {

// What the background picture dialog edits: the picture name and the four
// margins, each the text of its field as typed.
struct BackgroundFields {
  std::string picture;
  std::string left, top, right, bottom;

  friend bool operator==(const BackgroundFields&, const BackgroundFields&) = default;
};

struct MarginReading {
  BackgroundFields fields;
  // A blank that separates two fields was missing: the fields from there on
  // keep the values they had before reading.
  bool failed = false;
};

// Reads a margin line field by field from its blanks: the picture name ends
// at the first blank from the fifth character on, the two fields after it
// are skipped (whatever they hold), the next three fields end at their
// blanks, and the bottom margin runs to the line's end, its CR LF excluded.
// Each field is taken without the blank that separates it from the one
// before. Fields the line does not reach keep their values in `initial`.
MarginReading ReadMarginLine(std::string_view marginLine, BackgroundFields initial);

// The picture name of a "$Z" line: the text after "$Z", its CR LF excluded.
std::string PictureOfLine(std::string_view pictureLine);

// The name as the picture line writes it: a name with no full stop gets the
// extension ".pcx"; one with a full stop anywhere is taken as having one.
std::string PictureNameWithExtension(std::string_view name);

// The lines the dialog writes, each ended by CR LF; the fixed fields are
// always written as "0" and "3".
std::string MarginLineOf(const BackgroundFields& fields);
std::string PictureLineOf(std::string_view picture);

}  // namespace quillon::dialogs
