#pragma once
// Small helpers shared by the store tests: a scratch folder and whole-file byte access.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Platform::Testing {

namespace fs = std::filesystem;

class ScratchDir {  // a fresh folder under the temp dir, removed with everything in it
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "yewfield-store-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& Path() const { return _path; }

 private:
  fs::path _path;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in the folder whose name starts with the prefix, sorted.
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace Platform::Testing
