#pragma once
// InsertionOrderedMap: a small map that enumerates its entries in the order they were first
// added. The player's skin colour states are written in that order, so a store written as
// "10-...,3-..." reads back and writes again as "10-...,3-...". Lookups walk the entries:
// the map holds one entry per owned skin, a few dozen at most.

#include <utility>
#include <vector>

namespace Brightwick::Casual::SDK {

template <class K, class V>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void clear() { _entries.clear(); }

  iterator find(const K& key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->first == key) return it;
    return _entries.end();
  }
  const_iterator find(const K& key) const {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->first == key) return it;
    return _entries.end();
  }
  bool contains(const K& key) const { return find(key) != end(); }
  // Adds the entry unless the key is present; true when it was added.
  bool emplace(const K& key, V value) {
    if (contains(key)) return false;
    _entries.emplace_back(key, std::move(value));
    return true;
  }
  // The entry of the key, added with a default value at the end when absent.
  V& operator[](const K& key) {
    if (auto it = find(key); it != end()) return it->second;
    _entries.emplace_back(key, V{});
    return _entries.back().second;
  }
  bool erase(const K& key) {
    auto it = find(key);
    if (it == end()) return false;
    _entries.erase(it);
    return true;
  }

  friend bool operator==(const InsertionOrderedMap&, const InsertionOrderedMap&) = default;

 private:
  std::vector<value_type> _entries;
};

}  // namespace Brightwick::Casual::SDK
