// The byte transform of encoded briefing files (".txb").
//
// The games store each byte other than the line feed rotated and masked; the
// line feed separates lines and is stored as it is. The editor's text ends its
// lines with CR LF, the file with LF alone, so decoding turns every LF into
// CR LF and encoding drops every CR. Both directions accept every byte value.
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
