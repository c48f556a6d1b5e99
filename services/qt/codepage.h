// The program's 8-bit code page, Windows-1252, as Qt characters.
//
// Briefings are one byte a character and were written on Windows in code page
// 1252. Its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same value, so that every byte has exactly one
// character and every such character exactly one byte: a text goes into a
// widget and comes back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QChar>
#include <QString>
#include <QStringView>

namespace quillon::services {

// The character that `byte` stands for.
QChar CodePageChar(unsigned char byte);
// The byte of `c`, or nothing when the code page cannot hold it.
std::optional<char> CodePageByte(QChar c);
bool IsCodePageChar(QChar c);

QString FromCodePage(std::string_view bytes);
// Characters that the code page cannot hold are left out.
std::string ToCodePage(QStringView text);

}  // namespace quillon::services
