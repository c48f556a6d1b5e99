// What the layout engine reports, in words: the preview window lists a
// page's events and the command-line tool prints them, both in the checker's
// form "scene LABEL, page N, line L: message". One table beside the engine's
// own list of kinds.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/layout.h"
#include "core/layout_events.h"

namespace quillon::words {

using core::LayoutEvent;
using core::LayoutEventKind;

// What an event's value means in its message: nothing, a count or number, or
// a character.
enum class EventValue { None, Number, Character };

struct LayoutEventEntry {
  LayoutEventKind kind;
  EventValue value;
  // "{}" stands for the value.
  std::string_view message;
};

inline constexpr std::array<LayoutEventEntry, 23> LayoutEventWords{{
    {LayoutEventKind::RightEdgeBreak, EventValue::None,
     "the line passes the box's right edge: the game breaks it here, mid-word, and goes on lower by the "
     "box's top"},
    {LayoutEventKind::PageEndsAtBottom, EventValue::None,
     "a break at the box's right edge passes its bottom: the game waits for a key and shows the rest on a "
     "new screen"},
    {LayoutEventKind::BottomOverprint, EventValue::None,
     "the page is taller than its box: the game goes on at the box's top, over the text already shown"},
    {LayoutEventKind::ReloadFails, EventValue::Number,
     "the picture is reloaded from box slot {}, which holds none: the briefing closes, and nothing after "
     "this line break is shown"},
    {LayoutEventKind::RobotCrashRisk, EventValue::None,
     "the spinning robot's drawing area goes while the robot is still drawn: the game may crash"},
    {LayoutEventKind::CharactersDropped, EventValue::Number,
     "the screen already holds 2048 characters: the game drops {} characters from here on"},
    {LayoutEventKind::TextBeforeZ, EventValue::None,
     "text shown before the scene's first $Z: the game loads a picture of its own for it"},
    {LayoutEventKind::DefaultBox, EventValue::None,
     "no $D or $U before the scene's first text: the game uses its unscaled default box and starts "
     "above it"},
    {LayoutEventKind::CursorOnAtEnd, EventValue::None,
     "the screen ends with the cursor on: the game draws a blinking _ where the text stops"},
    {LayoutEventKind::NumberFromNextLine, EventValue::Number,
     "a code without a number on its line takes the next line's number, {}, and the rest of that line"},
    {LayoutEventKind::PictureNotLoaded, EventValue::Number,
     "$Z name of {} characters is not a base name of up to 8, a full stop and an extension, 13 at most: "
     "nothing loads"},
    {LayoutEventKind::BoxNameTooLong, EventValue::Number,
     "$D picture name of {} characters, more than the game's 12"},
    {LayoutEventKind::SlotOutOfRange, EventValue::Number, "box slot {} is outside the game's slots 0 to 59"},
    {LayoutEventKind::UndefinedSlot, EventValue::Number,
     "$U names box slot {}, which no $D of this scene defines: in a fresh game an empty box at (0, 0) "
     "without a picture"},
    {LayoutEventKind::UnknownCode, EventValue::Character,
     "$ and {} is no code the game knows: both characters vanish"},
    {LayoutEventKind::TimingDependent, EventValue::None,
     "$$ or $; prints one character, but a game not yet ready for it may read the second as the start "
     "of a code"},
    {LayoutEventKind::ReadsIntoNextScene, EventValue::None,
     "a code or comment reads past the scene's end, into the next scene's $S line"},
    {LayoutEventKind::ContinuesScreen, EventValue::Number,
     "this page's $P is not one the game processes: the page goes on the screen before it, after {} "
     "characters"},
    {LayoutEventKind::ColorClamped, EventValue::Number,
     "colour {} is outside the game's colours 1 to 7: the game takes the nearest of them"},
    {LayoutEventKind::Comment, EventValue::None, "the game takes this ; for a comment and hides the rest of its line"},
    {LayoutEventKind::Backslash, EventValue::None,
     "the game never draws a backslash; at the end of a line it joins the line to the next"},
    {LayoutEventKind::BoxLineShape, EventValue::None,
     "the $D line is not a slot number, a blank, a picture name up to a blank and six numbers each after one "
     "character: the game reads its fields from what follows"},
    {LayoutEventKind::RestOfLineDropped, EventValue::None, "the game drops the rest of this line"},
}};
// Every kind of event has its words: a kind added to the engine needs them.
static_assert(LayoutEventWords.size() == static_cast<std::size_t>(LayoutEventKind::RestOfLineDropped) + 1);

const LayoutEventEntry& WordsOf(LayoutEventKind kind);

// The event's message, its value put in.
std::string EventMessage(const LayoutEvent& event);

// "scene LABEL, page N, line L: message", as the checker words a finding.
std::string EventText(std::string_view scene, int page, int line, const LayoutEvent& event);

// EventText for a listed event (core::ListEvents), its count put after it
// when there are more than one: "... (3 times)".
std::string ListedEventText(std::string_view scene, int page, const core::ListedEvent& listed);

}  // namespace quillon::words
