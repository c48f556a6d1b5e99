// layout: a scene as the game lays it out, one JSON object a line: each
// character the game stores for drawing and each event, in the order of the
// file, so that a script can hold this program's layout against any other.
#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "core/codec.h"
#include "core/fallback_font.h"
#include "core/files.h"
#include "core/game_data.h"
#include "core/layout.h"
#include "core/scene_search.h"

namespace quillon::cli {
namespace {

// The text the engine reads and, for each of its bytes, the offset of the
// byte of the file it comes from. A plain file is read as its bytes are; an
// encoded one decoded, where each LF byte becomes the CR LF pair of the
// editor's text.
struct GameFileText {
  std::string text;
  std::vector<std::int32_t> fileOffset;
};

GameFileText TextOfFile(std::string_view bytes, bool plain) {
  GameFileText result;
  if (plain) {
    result.text.assign(bytes);
    result.fileOffset.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) result.fileOffset[i] = static_cast<std::int32_t>(i);
    return result;
  }
  result.text = core::DecodeBriefing(bytes);
  result.fileOffset.reserve(result.text.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    result.fileOffset.push_back(static_cast<std::int32_t>(i));
    if (bytes[i] == '\n') result.fileOffset.push_back(static_cast<std::int32_t>(i));
  }
  return result;
}

std::string CharacterLine(const core::LaidOutCharacter& c, std::int32_t offset) {
  return "{\"char\": " + std::to_string(c.byte) + ", \"screen\": " + std::to_string(c.screen) +
         ", \"x\": " + std::to_string(c.x) + ", \"y\": " + std::to_string(c.y) +
         ", \"colour\": " + std::to_string(c.color) + ", \"offset\": " + std::to_string(offset) + "}\n";
}

std::string EventLine(const core::LayoutEvent& e, std::int32_t offset) {
  return "{\"event\": \"" + std::string(core::LayoutEventName(e.kind)) + "\", \"offset\": " + std::to_string(offset) +
         ", \"x\": " + std::to_string(e.x) + ", \"y\": " + std::to_string(e.y) +
         ", \"value\": " + std::to_string(e.value) + "}\n";
}

}  // namespace

int Layout(const Arguments& arguments) {
  if (arguments.positional.size() != 2) return UsageFailure(words::TakesProblem("layout", words::FileAndScene));
  const std::string& path = arguments.positional[0];
  const auto scene = PositiveNumber(arguments.positional[1]);
  if (!scene) return UsageFailure(words::SceneNumberProblem);
  const auto options = PageOptionsOf(arguments);
  if (!options) return UsageFailure(words::ModeProblem);
  const std::optional<std::string>& gameFolder = options->gameFolder;
  const auto reader = ChooseReader(path, arguments.reader);
  if (!reader) return UsageFailure(words::ReaderFlagProblem(path));
  // The file's own bytes, as the game reads them, read once (FILE may be a
  // pipe); the game is detected as Open detects it.
  const core::ReadOutcome read = core::ReadWholeFile(path);
  if (read.status == core::ReadOutcome::Status::TooLarge) return Fail(words::TooLargeMessage);
  if (read.status != core::ReadOutcome::Status::Read) return Fail(words::FailureText(read.failure));
  const bool plain = *reader == core::Reader::Plain;
  const GameFileText file = TextOfFile(read.text, plain);
  core::Document document;
  document.Take(plain ? core::NormalizeLineEnds(read.text) : file.text);
  const std::int16_t editMode = options->mode.value_or(document.DetectEditMode());

  const std::vector<core::GameSceneHeader> headers = core::GameSceneHeaders(file.text, editMode);
  const auto header = std::find_if(headers.begin(), headers.end(),
                                   [&](const core::GameSceneHeader& h) { return h.number == *scene; });
  if (header == headers.end() || !header->lineEnds) return Fail(words::SceneNotLoadedMessage);

  core::LayoutRequest request;
  const auto at = static_cast<std::size_t>(header->at);
  request.sceneText = std::string_view(file.text).substr(at);
  request.editMode = editMode;
  request.sceneNumber = *scene;
  request.wholeScene = true;
  request.plainFile = plain;
  core::GameFont font = core::FallbackFont();
  if (gameFolder) {
    const core::GameData data = core::GameData::Open(*gameFolder, path, editMode);
    font = data.BriefingFont();
    request.shareware = editMode == 1 && core::IsSharewareGame(data);
    if (font.approximate) PrintMessage(words::NoGameFontWidthsMessage(*gameFolder));
  }
  if (editMode == 1 && !core::D1RowOfScene(request.shareware, *scene)) {
    return Fail(words::SceneNotInTableMessage(*scene));
  }
  const core::PageLayout layout = core::LayOutPage(request, font);

  // Characters and events in the order of the file; at one offset the
  // character first, as the game stores it before it looks at the edges.
  const auto fileOffset = [&](std::int32_t offset) {
    return file.fileOffset[at + static_cast<std::size_t>(offset)];
  };
  ChunkedStdout lines;
  std::size_t e = 0;
  for (const core::LaidOutCharacter& c : layout.characters) {
    for (; e < layout.events.size() && layout.events[e].offset < c.offset; ++e) {
      lines.Add(EventLine(layout.events[e], fileOffset(layout.events[e].offset)));
    }
    lines.Add(CharacterLine(c, fileOffset(c.offset)));
  }
  for (; e < layout.events.size(); ++e) lines.Add(EventLine(layout.events[e], fileOffset(layout.events[e].offset)));
  return lines.Flush() ? Success : Fail(words::StandardOutputFailure);
}

}  // namespace quillon::cli
