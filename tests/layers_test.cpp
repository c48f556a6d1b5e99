// The rooms of the house and the way their includes run: each room may
// include only from itself and the rooms below it, so that no include runs
// from a lower layer up to a higher one and no two rooms lean on each other.
//
//   core <- workflows <- words <- services <- services/qt, services/memory
//        <- forms <- dialogs <- editor <- app, with cli beside services on
//        core, the workflows and the words, and the tools beside app.
//
// Reads every source of the rooms as it stands in the tree, so that a wrong
// include fails here as soon as it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {
namespace {

struct Room {
  std::string_view folder;
  std::vector<std::string_view> mayInclude;  // besides itself
  bool withoutQt;                            // no Qt header at all
};

const std::vector<Room> Rooms{
    {"core", {}, true},
    {"workflows", {"core"}, true},
    {"words", {"core", "workflows"}, true},
    {"services", {"core", "workflows", "words"}, true},
    {"services/memory", {"core", "workflows", "words", "services"}, true},
    {"services/qt", {"core", "workflows", "words", "services"}, false},
    {"forms", {"core", "workflows", "words", "services", "services/qt"}, false},
    {"dialogs", {"core", "workflows", "words", "services", "services/qt", "forms"}, false},
    {"editor", {"core", "workflows", "words", "services", "services/qt", "forms", "dialogs"}, false},
    {"app", {"core", "workflows", "words", "services", "services/qt", "forms", "dialogs", "editor"}, false},
    {"cli", {"core", "workflows", "words"}, true},
    {"tools",
     {"core", "workflows", "words", "services", "services/qt", "services/memory", "forms", "dialogs", "editor", "app"},
     false},
    {"packaging", {}, false},
};

// The room a path inside the tree belongs to: the one with the longest
// folder that the path starts with; null for none (tests, fuzz, bench).
const Room* RoomOf(std::string_view path) {
  const Room* found = nullptr;
  for (const Room& room : Rooms) {
    const bool inside = path.size() > room.folder.size() && path.starts_with(room.folder) &&
                        path[room.folder.size()] == '/';
    if (inside && (found == nullptr || room.folder.size() > found->folder.size())) found = &room;
  }
  return found;
}

bool MayInclude(const Room& from, const Room& to) {
  return &from == &to || std::find(from.mayInclude.begin(), from.mayInclude.end(), to.folder) != from.mayInclude.end();
}

struct Include {
  std::string file;  // relative to the tree
  int line;
  std::string target;
  bool angled;
};

// Every #include line of the file, "..." and <...>.
std::vector<Include> IncludesOf(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text.compare(start, 8, "#include") != 0) continue;
    const auto open = text.find_first_of("\"<", start + 8);
    if (open == std::string::npos) continue;
    const auto close = text.find(text[open] == '"' ? '"' : '>', open + 1);
    if (close == std::string::npos) continue;
    includes.push_back({std::filesystem::relative(file, root).generic_string(), line,
                        text.substr(open + 1, close - open - 1), text[open] == '<'});
  }
  return includes;
}

// The includes of every source of the rooms that break the rule.
std::vector<std::string> WrongIncludes(const std::filesystem::path& root) {
  std::vector<std::string> wrong;
  for (const Room& room : Rooms) {
    const std::filesystem::path folder = root / std::string(room.folder);
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      for (const Include& include : IncludesOf(root, entry.path())) {
        // A file of a room within this one (services/qt within services) is
        // checked with that room.
        const Room* from = RoomOf(include.file);
        if (from != &room) continue;
        const std::string where = include.file + ":" + std::to_string(include.line) + ": ";
        if (include.angled) {
          if (room.withoutQt && include.target.starts_with('Q')) {
            wrong.push_back(where + std::string(room.folder) + "/ is plain C++ but includes <" + include.target + ">");
          }
          continue;
        }
        const Room* to = RoomOf(include.target);
        if (to == nullptr) {
          wrong.push_back(where + "\"" + include.target + "\" names no room (write the path from the tree's top)");
        } else if (!MayInclude(room, *to)) {
          wrong.push_back(where + std::string(room.folder) + "/ may not include from " + std::string(to->folder) +
                          "/: \"" + include.target + "\"");
        }
      }
    }
  }
  return wrong;
}

TEST(Layers, NoIncludeRunsUpOrAcross) {
  const std::filesystem::path root = QUILLON_SOURCE_DIR;
  ASSERT_TRUE(std::filesystem::is_regular_file(root / "core" / "document.h")) << root;
  std::string report;
  for (const std::string& wrong : WrongIncludes(root)) report += wrong + "\n";
  EXPECT_EQ(report, "");
}

// The rule itself, on the rooms' own names.
TEST(Layers, EachRoomLeansOnlyOnTheRoomsBelowIt) {
  struct Case {
    std::string_view from, to;
    bool allowed;
  };
  const Case cases[] = {
      {"core/model.cpp", "core/text.h", true},
      {"core/model.cpp", "services/services.h", false},
      {"core/model.cpp", "editor/editor.h", false},
      {"services/services.h", "core/files.h", true},
      {"services/services.h", "services/qt/qt_lists.h", false},
      {"services/qt/qt_lists.cpp", "services/services.h", true},
      {"services/qt/qt_lists.cpp", "services/memory/memory_services.h", false},
      {"services/qt/qt_lists.cpp", "forms/form.h", false},
      {"services/memory/memory_services.cpp", "services/qt/codepage.h", false},
      {"forms/form.cpp", "services/qt/page_edit.h", true},
      {"forms/form.cpp", "dialogs/bbm.h", false},
      {"dialogs/bbm.cpp", "forms/form.h", true},
      {"dialogs/inscode.cpp", "editor/editor.h", false},
      {"dialogs/mode.cpp", "app/splash.h", false},
      {"editor/edit_code.cpp", "dialogs/code_dialogs.h", true},
      {"editor/editor.h", "services/memory/memory_services.h", false},
      {"editor/briefing.cpp", "app/startup.h", false},
      {"app/startup.cpp", "editor/briefing.h", true},
      {"cli/resave.cpp", "core/document.h", true},
      {"cli/resave.cpp", "editor/editor.h", false},
      {"cli/resave.cpp", "services/memory/memory_services.h", false},
      {"tools/render_windows.cpp", "app/splash.h", true},
      {"workflows/briefing.cpp", "core/document.h", true},
      {"workflows/briefing.cpp", "words/messages.h", false},
      {"workflows/briefing.cpp", "services/services.h", false},
      {"workflows/briefing.cpp", "cli/common.h", false},
      {"words/messages.cpp", "core/check.h", true},
      {"words/messages.cpp", "workflows/briefing.h", true},
      {"words/messages.cpp", "services/services.h", false},
      {"words/messages.cpp", "dialogs/failure.h", false},
      {"words/messages.cpp", "cli/common.h", false},
      {"cli/check.cpp", "workflows/briefing.h", true},
      {"cli/check.cpp", "words/messages.h", true},
      {"cli/check.cpp", "dialogs/failure.h", false},
      {"editor/open_command.cpp", "workflows/briefing.h", true},
      {"dialogs/inscode.cpp", "words/messages.h", true},
      {"services/services.h", "words/messages.h", true},
  };
  for (const Case& c : cases) {
    const Room* from = RoomOf(c.from);
    const Room* to = RoomOf(c.to);
    ASSERT_NE(from, nullptr) << c.from;
    ASSERT_NE(to, nullptr) << c.to;
    EXPECT_EQ(MayInclude(*from, *to), c.allowed) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(RoomOf("tests/editor_fixture.h"), nullptr) << "the tests may include anything";
}

}  // namespace
}  // namespace quillon
