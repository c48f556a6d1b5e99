// A folder of the fuzzer's own for the files Open reads and Save writes.
//
// Under TMPDIR when it is set (fuzz/run and ./test point it at a folder they
// remove afterwards), else in memory (/dev/shm) where there is one: the safe
// writer syncs every file it writes, which on a disk would cost more than the
// rest of a run. Removed with its files when the fuzzer ends normally; a
// fuzzer that finds a fault ends at once and leaves it.
#pragma once

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quillon::fuzz {

class FuzzFolder {
 public:
  FuzzFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (const char* chosen = std::getenv("TMPDIR"); chosen != nullptr && *chosen != '\0') base = chosen;
    if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "quillon-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

  // Writes `bytes` to the file `name` in the folder and gives its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string path = *this / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
    return path;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace quillon::fuzz
