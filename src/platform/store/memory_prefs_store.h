#pragma once
// A persistent-store interface that keeps everything in memory: for tests, and the fallback
// when the store file cannot be opened. Nothing outlives the object.

#include <map>

#include "platform/store/prefs_store.h"

namespace Platform {

class MemoryPrefsStore final : public PrefsStore {
 public:
  bool HasKey(std::string_view key) const override;
  std::optional<PrefValue> Get(std::string_view key) const override;
  bool Set(std::string_view key, PrefValue value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<std::string> Keys() const override;

 private:
  std::map<std::string, PrefValue, std::less<>> _values;  // std::less<> finds by string_view
};

}  // namespace Platform
