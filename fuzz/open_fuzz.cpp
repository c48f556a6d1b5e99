// The open fuzzer: any bytes opened as an encoded file and as a plain one,
// through the Open command of a headless editor; then every scene and every
// page selected in turn, and the briefing saved and opened again.
//
// Open takes on exactly the text the reader gives with its end markers gone,
// or refuses a text without scenes; selecting never changes the briefing nor
// marks it modified; after every selection the model's invariants hold; the
// saved file ends its briefing with an end marker; and a text the format can
// hold comes back from the file as it was saved.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/codec.h"
#include "core/files.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text.h"
#include "fuzz/editor_checks.h"
#include "fuzz/fault.h"
#include "fuzz/fuzz_folder.h"
#include "tests/headless_editor.h"

namespace quillon::fuzz {
namespace {

// A plain file as the editor reads it: CR LF, and an LF or a CR alone, is a
// line break, CR LF; every other byte stays as it is.
std::string PlainAsRead(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      text += "\r\n";
      if (bytes.compare(i, 2, "\r\n") == 0) ++i;
    } else {
      text += bytes[i];
    }
  }
  return text;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// Whether the text, in lower case, holds a scene that the entry `label`
// names: "$s" and the label's level, then a CR or a blank.
bool HoldsSceneOf(std::string_view lower, std::string_view label) {
  const auto level = core::LevelOfLabel(label);
  if (!level) return false;
  const std::string key = "$s" + std::to_string(*level);
  for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
    const std::size_t after = at + key.size();
    if (after < lower.size() && (lower[after] == '\r' || lower[after] == ' ')) return true;
  }
  return false;
}

// An encoded file that ends with a line break and "$S", holds no other end
// marker and no 0xAA right before 0x6B (which reads as a line break) is saved
// byte for byte as it was read.
bool ComesBackAsItWas(std::string_view bytes) {
  static const std::string ending = "\n" + core::EncodeBriefing("$S");
  if (!bytes.ends_with(ending) || bytes.find("\xAA\x6B") != std::string_view::npos) return false;
  return !HoldsEndMarker(core::DecodeBriefing(bytes.substr(0, bytes.size() - 2)));
}

constexpr int MaxEntriesVisited = 64;

void CheckSelected(editor::HeadlessEditor& h, const std::string& original, const std::string& context) {
  CheckNoFailureShown(h, 0, context);
  const StoredState stored = CheckEditor(h, context);
  CheckShownPage(h, context);
  if (stored.briefing != original) Fault("selecting changed the briefing", context);
}

void OpenSelectAndSave(const FuzzFolder& folder, std::string_view bytes, bool encoded) {
  const std::string reader = encoded ? "encoded" : "plain";
  const std::string path = folder.Write(encoded ? "brief.txb" : "brief.txt", bytes);

  editor::HeadlessEditor h;
  h.files.ScriptPath(path);
  h.editor.Open();
  CheckNoFailureShown(h, 0, "open " + reader);

  std::string read = encoded ? core::DecodeBriefing(bytes) : PlainAsRead(bytes);
  core::StripEndMarkerFrom(read);
  const bool acceptable = bytes.size() <= core::MaxBriefingFileSize && !core::SceneLabels(read).empty();
  if (h.editor.file.CurrentFileName().empty() == acceptable) {
    Fault(acceptable ? "Open refused a briefing with scenes (" + reader + ")"
                     : "Open took on a file it should refuse (" + reader + ")",
          read);
  }
  if (!acceptable) {
    if (h.Txt_Edit.Enabled() || h.Cmb_Scene.Count() != 0 || !h.document.BriefingText().empty()) {
      Fault("a refused file left a document behind (" + reader + ")", read);
    }
    return;
  }
  if (h.document.BriefingText() != read) Fault("Open did not take on the text as read (" + reader + ")", read);
  if (HoldsEndMarker(h.document.BriefingText())) {
    Fault("an end-of-briefing marker is left in the opened text (" + reader + ")", h.document.BriefingText());
  }

  const std::string original = h.document.BriefingText();
  const std::string lower = LowerCase(original);
  CheckSelected(h, original, "opened " + reader);
  // Each selection is checked over the whole text: of thousands of entries,
  // a spread of at most MaxEntriesVisited (the first and the last among
  // them) keeps a briefing of the size limit within the fuzzer's time limit.
  const int entries = h.Cmb_Scene.Count();
  const int visits = std::min(entries, MaxEntriesVisited);
  for (int visit = 0; visit < visits; ++visit) {
    const int scene = entries <= MaxEntriesVisited ? visit : static_cast<int>(
        static_cast<long long>(visit) * (entries - 1) / (MaxEntriesVisited - 1));
    const std::size_t logged = h.messages.Log().size();
    // Selecting the entry already selected runs nothing.
    const bool selects = h.Cmb_Scene.Selected() != scene;
    h.Cmb_Scene.Select(scene);
    const std::string at = reader + ", scene entry " + std::to_string(scene);
    CheckSelected(h, original, at);
    const auto& log = h.messages.Log();
    const bool failed = std::any_of(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end(),
                                    [](const auto& message) { return message.text == "Error loading scene"; });
    if (selects && failed == HoldsSceneOf(lower, h.Cmb_Scene.Text(scene))) {
      Fault(failed ? "a scene the text holds did not load (" + at + ")"
                   : "an entry loaded a scene the text does not hold (" + at + ")",
            original);
    }
    for (int page = 0; page < h.Cmb_Page.Count(); ++page) {
      h.Cmb_Page.Select(page);
      CheckSelected(h, original, at + ", page entry " + std::to_string(page));
    }
  }
  if (h.editor.file.Modified()) Fault("selecting marked the briefing modified (" + reader + ")", original);

  const std::string saved = folder / "saved.txb";
  std::filesystem::remove(saved);
  h.files.ScriptPath(saved);
  const std::size_t shown = h.messages.Log().size();
  if (!h.editor.Save()) Fault("Save did not write the briefing (" + reader + ")", original);
  CheckNoFailureShown(h, shown, "save " + reader);
  CheckEditor(h, "saved " + reader);
  // Save may end the last line before it appends the marker; that line break
  // stays in memory, nothing else changes.
  const std::string after = h.document.BriefingText();
  if (after != original && after != original + "\r\n") Fault("Save changed the text in memory (" + reader + ")", after);

  const std::string savedBytes = FuzzFolder::Read(saved);
  const std::string file = core::DecodeBriefing(savedBytes);
  if (!EndsWithEndMarker(file)) Fault("the saved file does not end with an end marker (" + reader + ")", file);
  if (encoded && ComesBackAsItWas(bytes) && savedBytes != bytes) {
    Fault("an unedited encoded file did not come back byte for byte", bytes);
  }
  // Save adds the end marker: a briefing near the size limit may come out
  // longer than the editor opens.
  if (SurvivesSaving(after) && savedBytes.size() <= core::MaxBriefingFileSize) {
    editor::HeadlessEditor again;
    again.files.ScriptPath(saved);
    again.editor.Open();
    if (again.document.BriefingText() != after) Fault("the saved file opens as another text (" + reader + ")", after);
    if (again.Cmb_Scene.Entries() != h.Cmb_Scene.Entries()) {
      Fault("the saved file opens with other scenes (" + reader + ")", after);
    }
  }
}

}  // namespace
}  // namespace quillon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quillon::fuzz::FuzzFolder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  quillon::fuzz::OpenSelectAndSave(folder, bytes, true);
  quillon::fuzz::OpenSelectAndSave(folder, bytes, false);
  return 0;
}
