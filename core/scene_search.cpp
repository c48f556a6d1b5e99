/*
 * Walks the text one game character at a time and records each header it meets, with its number
 * and the offset where its scene starts.
 */
#include "core/scene_search.h"

#include "core/game_text.h"

namespace quillon::core {
namespace {

constexpr std::int16_t Descent1 = 1;

}  // namespace

std::vector<GameSceneHeader> GameSceneHeaders(std::string_view text, std::int16_t editMode) {
  const GameText game(text, editMode != Descent1);
  std::vector<GameSceneHeader> headers;
  for (GameChar g = game.At(0); g.c != EndOfText;) {
    if (g.c != '$') {
      g = game.At(g.next);
      continue;
    }
    const GameChar letter = game.At(g.next);
    if (letter.c == '$') {
      g = game.At(letter.next);
      continue;
    }
    if (letter.c != 'S') {
      g = letter;
      continue;
    }
    const Number number = ReadNumberAt(game, letter.next);
    // The line dropped is the one the number ends on: in "$S\n5\nText" the scan starts after the
    // 5, so the scene starts at "Text".
    GameChar rest = game.At(number.found ? number.end : letter.next);
    while (rest.c != EndOfText && rest.c != '\n') rest = game.At(rest.next);
    headers.push_back({static_cast<std::int32_t>(g.at), number.value, static_cast<std::int32_t>(rest.next),
                       rest.c != EndOfText});
    g = game.At(rest.next);
  }
  return headers;
}

}  // namespace quillon::core
