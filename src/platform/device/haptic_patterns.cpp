/*
 * Holds one table of standard vibration patterns and answers lookups by type, number or name from
 * it. The names used to read and write HapticType as a field are built from the same table, so a
 * renamed entry changes both.
 */
#include "platform/device/haptic_patterns.h"

#include <stdexcept>
#include <string>

namespace Platform {

// An entry's position must equal its HapticType number, because lookups index the table by that
// number; MediumImpact, 5, has to stay the sixth entry.
const std::vector<NamedHapticPattern>& StandardHapticPatterns() {
  // Lengths in milliseconds, strengths 0..1. Notifications are a few pulses with pauses
  // between them; impacts are one pulse, longer and stronger as they get heavier.
  static const std::vector<NamedHapticPattern> patterns = {
      {HapticType::Selection, "Selection", {{{10, 0.3f}}}},
      {HapticType::Success, "Success", {{{40, 0.5f}, {60, 0.0f}, {60, 0.9f}}}},
      {HapticType::Warning, "Warning", {{{60, 0.8f}, {80, 0.0f}, {40, 0.5f}}}},
      {HapticType::Failure, "Failure", {{{40, 0.7f}, {50, 0.0f}, {40, 0.7f}, {50, 0.0f}, {80, 1.0f}}}},
      {HapticType::LightImpact, "LightImpact", {{{20, 0.35f}}}},
      {HapticType::MediumImpact, "MediumImpact", {{{30, 0.6f}}}},
      {HapticType::HeavyImpact, "HeavyImpact", {{{45, 1.0f}}}},
      {HapticType::None, "None", {{}}},
  };
  return patterns;
}

const NamedHapticPattern& StandardHapticPattern(HapticType kind) {
  const NamedHapticPattern* p = StandardHapticPatternByValue(static_cast<int>(kind));
  // Reached when an integer outside the table was cast to HapticType.
  if (!p) throw std::out_of_range("no standard haptic pattern " + std::to_string(static_cast<int>(kind)));
  return *p;
}

const NamedHapticPattern* StandardHapticPatternByValue(int value) {
  const auto& all = StandardHapticPatterns();
  // Negatives are refused before the cast, which would turn them into huge sizes.
  if (value < 0 || static_cast<size_t>(value) >= all.size()) return nullptr;
  // The table is a static that is never changed, so the pointer stays valid for callers to keep.
  return &all[static_cast<size_t>(value)];
}

std::optional<HapticType> StandardHapticByName(std::string_view name) {
  // The match is exact, letter case included.
  for (const NamedHapticPattern& p : StandardHapticPatterns())
    if (name == p.name) return p.kind;
  return std::nullopt;
}

const std::vector<std::pair<HapticType, const char*>>& EnumNames<HapticType>::Values() {
  static const std::vector<std::pair<HapticType, const char*>> values = [] {
    std::vector<std::pair<HapticType, const char*>> out;
    for (const NamedHapticPattern& p : StandardHapticPatterns()) out.emplace_back(p.kind, p.name);
    return out;
  }();
  return values;
}

}  // namespace Platform
