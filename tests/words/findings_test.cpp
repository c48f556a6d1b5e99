// The words of the checker's findings as the tool prints them and as the
// editor's lists show them.
#include "words/findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check.h"

namespace quillon::words {
namespace {

// A scene's label runs to its line's end: the lists cut a long one, the tool
// prints it whole, and both say the same of the place and the rule.
TEST(FindingWords, TheListsCutALongLabelAndKeepTheRest) {
  struct Case {
    std::string label;
    std::string shown;  // in the lists
  };
  const std::string longest = "1 " + std::string(WindowLabelLength - 2, 'a');
  const Case cases[] = {
      {"1", "1"},
      {"1 " + std::string(WindowLabelLength - 2, 'b'), "1 " + std::string(WindowLabelLength - 2, 'b')},
      {longest + "z", longest + "..."},
      {"1 " + std::string(65000 - 40, 'c'), "1 " + std::string(WindowLabelLength - 2, 'c') + "..."},
  };
  for (const Case& c : cases) {
    const std::string briefing = "$S" + c.label + "\r\nHello\r\n$T 45";
    const std::vector<core::Finding> findings = core::CheckBriefing(briefing, 2);
    ASSERT_FALSE(findings.empty()) << c.label.size();
    for (const core::Finding& finding : findings) {
      const std::string whole = FindingText(finding, briefing);
      const std::string listed = FindingListText(finding, briefing);
      ASSERT_EQ(whole.rfind("scene " + c.label + ", ", 0), 0u);
      const std::string rest = whole.substr(6 + c.label.size());
      EXPECT_EQ(listed, "scene " + c.shown + rest) << c.label.size();
    }
  }
}

}  // namespace
}  // namespace quillon::words
