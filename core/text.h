// Small helpers over the briefing text. Positions here are 1-based and ranges
// [start, end) exclude their end, as the model's positions are; 0 stands for
// "not found".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::core {

inline constexpr std::string_view CRLF = "\r\n";

// The first occurrence of `marker` at or after `from`, ignoring the case of
// ASCII letters; not bound to line starts. 0 when there is none.
std::int32_t FindMarker(std::string_view text, std::string_view marker, std::int32_t from = 1);

// The first occurrence of `needle` at or after `from`, exactly. 0 when none.
std::int32_t FindExact(std::string_view text, std::string_view needle, std::int32_t from = 1);

// The characters [start, end).
std::string_view Slice(std::string_view text, std::int32_t start, std::int32_t end);

// Replaces [start, end) with `replacement`.
void Splice(std::string& text, std::int32_t start, std::int32_t end, std::string_view replacement);

// True when `text` starts with `prefix`, ignoring the case of ASCII letters.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The 0-based offset of the start of line `line` (from 1) of `text`, lines
// separated by CR LF, as a text box counts its lines; the end of the text for
// a line beyond its last.
int LineStartOffset(std::string_view text, int line);

}  // namespace quillon::core
