// The checker's findings in words, as quillon-cli check prints them: the
// words are the checker's own (core/check_messages.h), which the editor shows
// too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/check_messages.h"

namespace quillon::cli {

using core::CheckMessages;
using core::FindingText;
using core::MessageOf;

// A JSON string of any bytes: valid UTF-8 as it is, every other byte as
// \u00XX, its Latin-1 reading.
std::string JsonString(std::string_view bytes);

// One finding as a JSON object on a line.
std::string JsonLine(const std::string& path, const core::Finding& finding);

// check --mission: the mission file's marks and the screens it lacks, then
// each briefing file it uses with its findings; exit status 1 when there is
// anything to say.
// `playedBy` 2: a Descent 1 mission is checked as Descent 2 plays it.
int CheckMission(const std::string& path, const std::string& gameFolder, bool json, std::int16_t playedBy);

}  // namespace quillon::cli
