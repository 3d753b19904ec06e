// A folder of its own under the system's temporary folder, removed with what it holds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

namespace testing_support {

struct ScratchFolder {
  std::filesystem::path path;
  // prefix names the folder, e.g. "qaldo-disk"; six characters make it unique.
  explicit ScratchFolder(const std::string &prefix) {
    std::string t = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    path = mkdtemp(t.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;
  std::string operator/(const std::string &name) const { return (path / name).string(); }
  std::string read(const std::string &name) const {
    std::ifstream in(path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write(const std::string &name, const std::string &text) const {
    std::ofstream(path / name, std::ios::binary) << text;
  }
  // The names the folder holds, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (auto &e : std::filesystem::directory_iterator(path))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

} // namespace testing_support
