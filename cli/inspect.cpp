// decode, encode, scenes and page: looking at a briefing as the editor reads it.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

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

// One file, IN to OUT: nothing when it was written, else why not.
std::optional<std::string> TranscodeFile(const std::string& in, const std::string& out, bool decode) {
  const core::ReadOutcome read = core::ReadWholeFile(in, TranscodeLimit);
  if (read.status == core::ReadOutcome::Status::TooLarge) {
    return std::string(decode ? words::TooLargeToDecodeMessage : words::TooLargeToEncodeMessage);
  }
  if (read.status != core::ReadOutcome::Status::Read) return words::FailureText(read.failure);
  const std::string result = decode ? core::DecodeBriefing(read.text) : core::EncodeBriefing(read.text);
  if (const auto failure = core::WriteFileSafely(out, result)) return words::FailureText(*failure);
  return std::nullopt;
}

// Files written at once. Each write waits for its file to reach the disk
// before it replaces the old one; a file system joins the waits that come
// together into one flush, so that many files take little longer than one.
constexpr unsigned MostWriters = 8;

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The file a path names, to tell when two paths are one file.
std::optional<std::pair<dev_t, ino_t>> Identity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::pair{info.st_dev, info.st_ino};
}

// IN... into FOLDER: each under its own name with the extension of what it
// becomes, txt for a decoded text and txb for an encoded file. A file whose
// output would be one of the inputs of the same call, or the output of an
// earlier input, is refused: either would lose a file the user has. The
// others are done all the same; each failure is printed after the name of
// its file, in the order the files were given.
int TranscodeIntoFolder(const std::vector<std::string>& ins, const std::string& folder, bool decode) {
  std::set<std::pair<dev_t, ino_t>> inputs;
  for (const std::string& in : ins) {
    if (const auto identity = Identity(in)) inputs.insert(*identity);
  }
  // What becomes of each file: its OUT, or why it is not written.
  struct Job {
    std::string out;
    std::optional<std::string> problem;
  };
  std::vector<Job> jobs(ins.size());
  std::set<std::string> written;
  for (std::size_t i = 0; i < ins.size(); ++i) {
    const std::filesystem::path name = std::filesystem::path(ins[i]).filename();
    Job& job = jobs[i];
    job.out = (std::filesystem::path(folder) / name).replace_extension(decode ? ".txt" : ".txb").string();
    const auto identity = Identity(job.out);
    if (identity && inputs.contains(*identity)) {
      job.problem = words::OutputIsAnInputProblem(job.out, decode ? "decode" : "encode");
    } else if (!written.insert(job.out).second) {
      job.problem = words::OutputWrittenTwiceProblem(job.out);
    }
  }
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      if (!jobs[i].problem) jobs[i].problem = TranscodeFile(ins[i], jobs[i].out, decode);
    }
  };
  const std::size_t writers =
      std::min<std::size_t>({jobs.size(), MostWriters, std::max(1u, std::thread::hardware_concurrency())});
  {
    std::vector<std::jthread> pool;
    for (std::size_t w = 1; w < writers; ++w) pool.emplace_back(work);
    work();
  }
  bool failed = false;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!jobs[i].problem) continue;
    PrintMessage(ins[i] + ": " + *jobs[i].problem);
    failed = true;
  }
  return failed ? Failure : Success;
}

int Transcode(const Arguments& arguments, bool decode) {
  if (arguments.reader != Reader::ByExtension) return UsageFailure(words::TranscodeFlagProblem);
  const auto& args = arguments.positional;
  const std::string_view command = decode ? "decode" : "encode";
  if (args.size() < 2) return UsageFailure(words::TakesProblem(command, words::InAndOutOrFolder));
  const std::string& last = args.back();
  if (IsFolder(last)) return TranscodeIntoFolder({args.begin(), args.end() - 1}, last, decode);
  if (args.size() > 2) return UsageFailure(words::FolderLastProblem(command, last));
  if (const auto problem = TranscodeFile(args[0], args[1], decode)) return Fail(*problem);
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
