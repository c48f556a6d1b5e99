// What quillon-cli check shares with check --mission: the findings as JSON,
// and the mission's check. The findings' words are in words/findings.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/check.h"

namespace quillon::cli {

// A JSON string of any bytes: valid UTF-8 as it is, every other byte as
// \u00XX, its Latin-1 reading.
std::string JsonString(std::string_view bytes);

// One finding of `briefing` as a JSON object on a line.
std::string JsonLine(const std::string& path, const core::Finding& finding, std::string_view briefing);

// check --mission: the mission file's marks and the screens it lacks, then
// each briefing file it uses with its findings; exit status 1 when there is
// anything to say.
// `playedBy` 2: a Descent 1 mission is checked as Descent 2 plays it.
int CheckMission(const std::string& path, const std::string& gameFolder, bool json, std::int16_t playedBy);

}  // namespace quillon::cli
