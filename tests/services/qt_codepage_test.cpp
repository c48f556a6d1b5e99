/*
 * Checks the conversion between the program's bytes and Qt's characters in both directions: as a
 * whole over the 256 byte values, on chosen pairs, and for characters that have no byte. The round
 * trip must lose nothing, while characters without a byte are dropped and not replaced.
 */
#include "services/qt/codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillon::services {
namespace {

TEST(CodePage, EveryByteHasItsOwnCharacterAndComesBack) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const QString text = FromCodePage(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(std::set<char16_t>(text.utf16(), text.utf16() + text.size()).size(), 256u) << "one to one";
  EXPECT_EQ(ToCodePage(text), all);
}

TEST(CodePage, HoldsWindows1252) {
  const struct {
    unsigned char byte;
    char16_t character;
  } cases[] = {
      {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
      {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019},
      {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  // Each pair is tried both ways, so a table that is right in one direction alone fails.
  for (const auto& [byte, character] : cases) {
    EXPECT_EQ(CodePageChar(byte), QChar(character)) << int(byte);
    EXPECT_EQ(CodePageByte(QChar(character)), static_cast<char>(byte)) << int(byte);
  }
}

TEST(CodePage, CharactersOutsideItAreLeftOut) {
  // U+0080 and U+009F are C1 controls that 1252 puts other characters in place of.
  for (const char16_t outside : {u'\u0080', u'\u009F', u'\u0101', u'\u2400', u'\u4E2D', u'\uFFFD'}) {
    EXPECT_FALSE(IsCodePageChar(QChar(outside))) << int(outside);
  }
  // The literal is split because "\x80b" would be read as a single, longer hex escape.
  EXPECT_EQ(ToCodePage(QStringLiteral(u"a\u4E2D\u20ACb\U0001F600")), "a\x80"
                                                                    "b");
}

}  // namespace
}  // namespace quillon::services
