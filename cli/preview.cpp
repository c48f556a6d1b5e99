// preview: a page of a briefing as the game shows it, written as a 320 x 200
// PNG file, and what the game will do with it, one event a line in the
// checker's form.
#include <iostream>

#include "cli/commands.h"
#include "cli/png_file.h"
#include "core/file_writer.h"
#include "core/layout_events.h"
#include "words/layout_events.h"
#include "words/preview.h"
#include "core/numbers.h"
#include "core/page_preview.h"

namespace quillon::cli {

// The page is drawn and the PNG written before the first event line goes out, so a run that fails
// at either step prints no events.
int Preview(const Arguments& arguments) {
  if (arguments.positional.size() != 4) return UsageFailure(words::TakesProblem("preview", words::FileEntryPageAndOut));
  const std::string& path = arguments.positional[0];
  const auto entry = PositiveNumber(arguments.positional[1]);
  const auto page = PositiveNumber(arguments.positional[2]);
  const std::string& out = arguments.positional[3];
  if (!entry || !page) return UsageFailure(words::EntryAndPageProblem);
  const auto options = PageOptionsOf(arguments);
  if (!options) return UsageFailure(words::ModeProblem);
  const auto reader = ChooseReader(path, arguments.reader);
  if (!reader) return UsageFailure(words::ReaderFlagProblem(path));
  Briefing briefing;
  if (const auto failed = LoadEntry(briefing, path, *reader, *entry)) return *failed;
  const core::Document& document = briefing.document;
  // The page count comes from the scene LoadEntry has put into the document, so this check cannot
  // move above the load.
  if (*page > document.CountPages()) return Fail(words::PageOutOfRangeMessage);

  // Entries count from 1 and the list from 0: entry 3 is scenes[2]. The index is not checked here,
  // so LoadEntry must have succeeded first.
  const std::string& label = briefing.scenes[static_cast<std::size_t>(*entry - 1)];
  const std::string& scene = document.SceneText();
  const std::int16_t editMode = options->mode.value_or(briefing.editMode);
  // The same edit mode goes to the game data and to the preview, so both work for one game; a mode
  // given as an option wins over the briefing's own.
  core::PagePreview preview(core::GameData::Open(options->gameFolder.value_or(std::string()), path, editMode), editMode);
  preview.Show(scene, *page, core::LevelOfLabel(label).value_or(0));

  const core::PagePicture& picture = preview.picture();
  // PngBytes gives nothing unless the buffer holds exactly width x height x 3 bytes, 192000 for
  // 320 x 200.
  const auto png = PngBytes(picture.width, picture.height, core::PictureRgb(picture));
  if (!png) return Fail(words::PngFailure);
  if (const auto failure = core::WriteFileSafely(out, *png)) return Fail(words::FailureText(*failure));
  for (const std::string& note : words::ApproximationNotes(preview)) PrintMessage(note);

  ChunkedStdout lines;
  const core::PageBoxLines pageLines(scene, *page);
  for (const core::ListedEvent& listed : core::ListEvents(preview.layout().events, pageLines)) {
    // A refused line ends the listing early, and Flush below decides the exit status.
    if (!lines.Add(words::ListedEventText(label, *page, listed) + '\n')) break;
  }
  return lines.Flush() ? Success : Fail(words::StandardOutputFailure);
}

}  // namespace quillon::cli
