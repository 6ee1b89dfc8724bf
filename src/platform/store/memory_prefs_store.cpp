/*
 * Answers each store operation from one ordered map, which the typed getters inherited from
 * PrefsStore reach through Get. Writes and deletes report success even when there was nothing to
 * delete, because no file is involved that could refuse the change.
 */
#include "platform/store/memory_prefs_store.h"

namespace Platform {

bool MemoryPrefsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<PrefValue> MemoryPrefsStore::Get(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool MemoryPrefsStore::Set(std::string_view key, PrefValue value) {
  // Searching by view first means the key is copied into a std::string only when it is new.
  // Replacing may also change the type, say from int 1 to a string.
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  return true;
}

bool MemoryPrefsStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
  return true;
}

bool MemoryPrefsStore::DeleteAll() {
  _values.clear();
  return true;
}

std::vector<std::string> MemoryPrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;  // std::map order is bytewise: char_traits<char> compares as unsigned char
}

}  // namespace Platform
