#pragma once
// The content hash of a designer data folder: every regular file under it, taken in the
// order of their paths relative to the folder ('/'-separated, compared byte by byte), each
// as its path, a zero byte, its size as 8 little-endian bytes and its bytes, into one 64-bit
// FNV-1a hash. The same files give the same hash on every machine, whatever the folder is
// called and wherever it lies; a file added, removed, renamed or changed by one byte gives
// another. Written "fnv1a64:" and 16 lower-case hex digits.

#include <filesystem>
#include <optional>
#include <string>

namespace Yewfield::App::Replay {

// None (and why, in `error`) when the folder or one of its files cannot be read.
std::optional<std::string> DataFolderHash(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace Yewfield::App::Replay
