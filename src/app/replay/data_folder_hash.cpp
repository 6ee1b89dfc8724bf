/*
 * Reduces a folder tree to one short text that can be compared. The file list is completed and
 * sorted before any file is read, because directory iteration promises no order and the hash
 * depends on it. Each file then passes through one running Fnv1a64 state, and a file that cannot
 * be opened ends the work without a hash.
 */
#include "app/replay/data_folder_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace Yewfield::App::Replay {

namespace {

// A running hash: adding "ab" and then "c" equals adding "abc", so the caller must put in the
// boundaries. The multiplication wraps at 64 bits, which is well defined for unsigned numbers.
class Fnv1a64 {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      _hash ^= bytes[i];
      _hash *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return _hash; }

 private:
  uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace

std::optional<std::string> DataFolderHash(const std::filesystem::path& folder, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return fail(folder.string() + " is not a folder");
  std::vector<std::pair<std::string, fs::path>> files;  // relative '/'-separated path, full path
  fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    files.emplace_back(fs::relative(it->path(), folder, ec).generic_string(), it->path());
  }
  if (ec) return fail("cannot list " + folder.string() + " (" + ec.message() + ")");
  // The relative path decides the order: "a.txt" comes before "a/b" because '.' is a smaller byte
  // than '/'.
  std::sort(files.begin(), files.end());

  Fnv1a64 hash;
  std::vector<char> buffer(1 << 16);
  for (const auto& [relative, path] : files) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read " + path.string());
    std::vector<char> content;
    // The last read is usually short and sets the fail state, yet gcount still holds its bytes. A
    // file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      content.insert(content.end(), buffer.data(), buffer.data() + in.gcount());
    if (in.bad()) return fail("cannot read " + path.string());
    hash.Add(relative.data(), relative.size() + 1);  // with its terminating zero byte
    std::array<unsigned char, 8> size{};
    // Shifting makes the byte order independent of the machine: size 258 gives 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) size[i] = static_cast<unsigned char>(static_cast<uint64_t>(content.size()) >> (8 * i));
    hash.Add(size.data(), size.size());
    hash.Add(content.data(), content.size());
  }
  return fmt::format("fnv1a64:{:016x}", hash.value());
}

}  // namespace Yewfield::App::Replay
