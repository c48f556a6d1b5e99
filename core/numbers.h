// Numbers as the program reads them out of texts.
//
// Every place that takes a number from a text (a scene label, a colour or robot
// code, a typed tab length or level) reads it the same way: the number that
// starts the text, after blanks, tabs and line feeds are taken out of the whole
// text; a leading &H or &O reads a hexadecimal or octal number; a text that does
// not start with a number reads as 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::core {

// The value of the number at the start of `text` (0 when there is none).
// Examples: "12abc" 12, " 1 2" 12, "-5" -5, "4.5" 4.5, "1e3" 1000, "&HFF" 255,
// "&O17" 15, "abc" 0, "" 0.
double ReadLeadingNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2).
double RoundHalfEven(double value);

// The value rounded half to even, when that lies in the 16-bit signed range.
std::optional<std::int16_t> ToInteger16(double value);

// The level a scene-list entry names: its leading number as a 16-bit integer,
// or nothing when that lies outside the 16-bit range.
std::optional<std::int16_t> LevelOfLabel(std::string_view label);

// A number in decimal, preceded by one blank when it is not negative and by its
// minus sign when it is: 45 gives " 45", -5 gives "-5", 4.5 gives " 4.5".
std::string SignedNumberText(double value);

}  // namespace quillon::core
