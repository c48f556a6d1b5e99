#include "core/text.h"

#include <gtest/gtest.h>

#include <random>

namespace quillon::core {
namespace {

// The search as its rule says, one position after another.
std::int32_t ReferenceFind(std::string_view text, std::string_view marker, std::int32_t from) {
  if (marker.empty() || from < 1) return 0;
  for (std::size_t i = static_cast<std::size_t>(from) - 1; i + marker.size() <= text.size(); ++i) {
    if (StartsWithNoCase(text.substr(i), marker)) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

TEST(FindMarker, FindsTheFirstOccurrenceAtOrAfterFromIgnoringCase) {
  const std::string_view text = "ab$s1 $P\r\n$p$P$z";
  EXPECT_EQ(FindMarker(text, "$S"), 3);
  EXPECT_EQ(FindMarker(text, "$P"), 7);
  EXPECT_EQ(FindMarker(text, "$P", 8), 11);
  EXPECT_EQ(FindMarker(text, "$P", 12), 13);
  EXPECT_EQ(FindMarker(text, "$P", 14), 0);
  EXPECT_EQ(FindMarker(text, "$Z"), 15);
  EXPECT_EQ(FindMarker(text, "$z", 16), 0);
  EXPECT_EQ(FindMarker(text, "$D1"), 0);
  EXPECT_EQ(FindMarker("", "$S"), 0);
  EXPECT_EQ(FindMarker("$", "$S"), 0) << "a marker cut off by the end of the text";
}

// Markers at every distance from the start of the search and from each other,
// in any letter case, up to the end of the text.
TEST(FindMarker, AgreesWithThePlainSearch) {
  std::mt19937 random(12022026);
  const std::string_view alphabet = "$$$SsPpZzDd1 x\r\n";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 60, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (const std::string_view marker : {"$S", "$P", "$Z", "$D1", "$S12"}) {
      const auto from = static_cast<std::int32_t>(random() % (text.size() + 3));
      ASSERT_EQ(FindMarker(text, marker, from), ReferenceFind(text, marker, from))
          << '"' << text << "\" " << marker << " from " << from;
    }
  }
}

}  // namespace
}  // namespace quillon::core
