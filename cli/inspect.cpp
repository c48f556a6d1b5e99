// decode, encode, scenes and page: looking at a briefing as the editor reads it.
#include <cstddef>

#include "cli/commands.h"
#include "core/codec.h"
#include "core/file_writer.h"
#include "core/files.h"

namespace quillon::cli {
namespace {

// decode and encode work on files beyond the editor's limit (a decoded text
// is longer than its file), but not on anything that will not end, such as
// /dev/zero: far more than any briefing the games read, and still little to
// hold in memory together with the result.
constexpr std::size_t TranscodeLimit = 16 * 1024 * 1024;

int Transcode(const Arguments& arguments, bool decode) {
  if (arguments.reader != Reader::ByExtension) return UsageFailure(words::TranscodeFlagProblem);
  const auto& args = arguments.positional;
  if (args.size() != 2) return UsageFailure(words::TakesProblem(decode ? "decode" : "encode", words::InAndOut));
  const core::ReadOutcome read = core::ReadWholeFile(args[0], TranscodeLimit);
  if (read.status == core::ReadOutcome::Status::TooLarge) {
    return Fail(decode ? words::TooLargeToDecodeMessage : words::TooLargeToEncodeMessage);
  }
  if (read.status != core::ReadOutcome::Status::Read) return Fail(words::FailureText(read.failure));
  const std::string out = decode ? core::DecodeBriefing(read.text) : core::EncodeBriefing(read.text);
  if (const auto failure = core::WriteFileSafely(args[1], out)) return Fail(words::FailureText(*failure));
  return Success;
}

}  // namespace

int Decode(const Arguments& arguments) { return Transcode(arguments, true); }
int Encode(const Arguments& arguments) { return Transcode(arguments, false); }

int Scenes(const Arguments& arguments) {
  if (arguments.positional.size() != 1) return UsageFailure(words::TakesProblem("scenes", words::OneFile));
  const std::string& path = arguments.positional[0];
  const auto reader = ChooseReader(path, arguments.reader);
  if (!reader) return UsageFailure(words::ReaderFlagProblem(path));
  Briefing briefing;
  if (const auto failed = LoadBriefing(briefing, path, *reader)) return *failed;
  std::string out = briefing.editMode == 1 ? "D1\n" : "D2\n";
  for (int entry = 0; entry < static_cast<int>(briefing.scenes.size()); ++entry) {
    out += briefing.scenes[static_cast<std::size_t>(entry)];
    out += '\t';
    out += SelectScene(briefing, entry) ? std::to_string(briefing.document.CountPages()) : "-";
    out += '\n';
  }
  return WriteStdout(out) ? Success : Fail(words::StandardOutputFailure);
}

int Page(const Arguments& arguments) {
  if (arguments.positional.size() != 3) return UsageFailure(words::TakesProblem("page", words::FileEntryAndPage));
  const std::string& path = arguments.positional[0];
  const auto entry = PositiveNumber(arguments.positional[1]);
  const auto page = PositiveNumber(arguments.positional[2]);
  if (!entry || !page) return UsageFailure(words::EntryAndPageProblem);
  const auto reader = ChooseReader(path, arguments.reader);
  if (!reader) return UsageFailure(words::ReaderFlagProblem(path));
  Briefing briefing;
  if (const auto failed = LoadEntry(briefing, path, *reader, *entry)) return *failed;
  core::Document& document = briefing.document;
  if (workflows::SelectPage(document, *page) != workflows::PageSelection::Shown) {
    return Fail(words::PageOutOfRangeMessage);
  }
  return WriteStdout(document.PageBoxText()) ? Success : Fail(words::StandardOutputFailure);
}

}  // namespace quillon::cli
