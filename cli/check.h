// The checker's findings in words, as quillon-cli check prints them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/check.h"

namespace quillon::cli {

// One message for each rule of core::CheckRules.
inline constexpr std::array<std::pair<core::CheckRule, std::string_view>, 18> CheckMessages{{
    {core::CheckRule::Descent1Code, "Descent 1 code, which Descent 2 does not know"},
    {core::CheckRule::Descent2Code, "Descent 2 code, which Descent 1 does not know"},
    {core::CheckRule::ColorNumber, "colour number outside the game's colours"},
    {core::CheckRule::RobotIdentifier, "robot identifier outside the game's robot table"},
    {core::CheckRule::TabWithoutNumber, "tab length without a number"},
    {core::CheckRule::MarginWithoutPicture, "$D line without a $Z line directly below it"},
    {core::CheckRule::PictureWithoutMargin, "$Z line without its $D line directly above it"},
    {core::CheckRule::TextBeforePicture,
     "text shown before the scene's $Z line: the game falls back to another picture"},
    {core::CheckRule::PictureName, "$Z name is not a base name of up to 8 characters, a full stop and an extension, "
                                  "13 characters at most"},
    {core::CheckRule::BitmapNameLength, "$B name longer than 27 characters"},
    {core::CheckRule::TextureNameLength, "$N name longer than 27 characters"},
    {core::CheckRule::MarginPictureNameLength, "$D picture name longer than 12 characters"},
    {core::CheckRule::PageLength,
     "more than 2048 shown characters on the page: the game drops the rest from here on"},
    {core::CheckRule::SceneInsideLine,
     "$S does not start a line: the game finds scenes by $S and a number anywhere"},
    {core::CheckRule::LineBreakCharacter, "character 0x8F, which an encoded file turns into a line break"},
    {core::CheckRule::DeletedCharacter,
     "character 0x93, which an encoded file holds as byte 13, deleted by Descent 2"},
    {core::CheckRule::SceneNumberGap,
     "scene number after a gap: the game stops at the first missing number"},
    {core::CheckRule::CodeLineWithoutLineBreak, "code line ends the file without a line break"},
}};

std::string_view MessageOf(core::CheckRule rule);

// "scene LABEL, page N, line L: message".
std::string FindingText(const core::Finding& finding);

}  // namespace quillon::cli
