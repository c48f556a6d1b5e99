#include "dialogs/background.h"

#include <algorithm>
#include <utility>

#include "core/codes.h"
#include "core/text.h"

namespace quillon::dialogs {
namespace {

std::string_view WithoutLineBreak(std::string_view line) {
  if (line.ends_with(core::CRLF)) line.remove_suffix(core::CRLF.size());
  return line;
}

// The fields of a margin line, walked by 0-based positions: every field but
// the first begins with the blank that separates it from the one before.
class MarginFields {
 public:
  explicit MarginFields(std::string_view line) : line_(WithoutLineBreak(line)) {}

  // The blank at or after `from`, or npos.
  std::size_t BlankFrom(std::size_t from) const {
    return from >= line_.size() ? std::string_view::npos : line_.find(' ', from);
  }
  // The characters [start, end) without the blank they start with.
  std::string Field(std::size_t start, std::size_t end) const {
    std::string_view field = line_.substr(start, end - start);
    if (field.starts_with(' ')) field.remove_prefix(1);
    return std::string(field);
  }
  std::size_t End() const { return line_.size(); }

 private:
  std::string_view line_;
};

constexpr auto None = std::string_view::npos;

}  // namespace

MarginReading ReadMarginLine(std::string_view marginLine, BackgroundFields initial) {
  MarginReading reading{std::move(initial), false};
  BackgroundFields& fields = reading.fields;
  const MarginFields line(marginLine);
  const auto fail = [&reading] {
    reading.failed = true;
    return reading;
  };

  // "$D1" is known to be there: the name starts with the blank after it.
  std::size_t p = line.BlankFrom(4);
  if (p == None) return fail();
  fields.picture = line.Field(3, p);
  // The two fixed fields.
  for (int skipped = 0; skipped < 2; ++skipped) {
    p = line.BlankFrom(p + 1);
    if (p == None) return fail();
  }
  std::size_t q = line.BlankFrom(p + 1);
  if (q == None) return fail();
  fields.left = line.Field(p, q);
  p = line.BlankFrom(q + 1);
  if (p == None) return fail();
  fields.top = line.Field(q, p);
  q = line.BlankFrom(p + 1);
  if (q == None) return fail();
  fields.right = line.Field(p, q);
  fields.bottom = line.Field(q, line.End());
  return reading;
}

std::string PictureOfLine(std::string_view pictureLine) {
  const std::string_view line = WithoutLineBreak(pictureLine);
  return std::string(line.substr(std::min<std::size_t>(2, line.size())));
}

std::string PictureNameWithExtension(std::string_view name) {
  std::string withExtension(name);
  if (withExtension.find('.') == std::string::npos) withExtension += ".pcx";
  return withExtension;
}

std::string MarginLineOf(const BackgroundFields& fields) {
  return core::WrittenCode('d', " " + fields.picture + " 0 3 " + fields.left + " " + fields.top + " " +
                                    fields.right + " " + fields.bottom);
}

std::string PictureLineOf(std::string_view picture) { return core::WrittenCode('z', picture); }

}  // namespace quillon::dialogs
