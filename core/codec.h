// The byte transform of encoded briefing files (".txb").
//
// The games store each byte other than the line feed rotated and masked; the
// line feed separates lines and is stored as it is. The editor's text ends its
// lines with CR LF, the file with the LF byte alone, so decoding turns every
// LF byte into CR LF and encoding turns every CR LF pair into the LF byte. A
// CR or an LF outside such a pair is a character like any other, stored
// rotated and masked (0xAA and 0x6B), and decoding gives it back as it was:
// the games read both (Descent 1 draws a CR as a narrow blank, both break the
// line at either LF). Both directions accept every byte value.
//
// So encoding undoes decoding for every file without the byte 0xAA right
// before 0x6B (that lone CR and lone LF decode to CR LF, which encodes to the
// one LF byte), and decoding undoes encoding for every text without the
// character 0x8F (it encodes to the LF byte, which decodes to CR LF).
#pragma once

#include <string>
#include <string_view>

namespace quillon::core {

// The editor's text from the bytes of an encoded file.
std::string DecodeBriefing(std::string_view bytes);

// The bytes of an encoded file from the editor's text.
std::string EncodeBriefing(std::string_view text);

// The same two transforms a byte at a time. They are what the forms above do
// on processors without vector instructions, and the reference those forms
// are checked and measured against; for every input both give the same bytes.
std::string DecodeBriefingPlain(std::string_view bytes);
std::string EncodeBriefingPlain(std::string_view text);

}  // namespace quillon::core
