#include "platform/device/haptic_patterns.h"

#include <stdexcept>
#include <string>

namespace Platform {

const std::vector<NamedHapticPattern>& StandardHapticPatterns() {
  // Lengths in milliseconds, strengths 0..1. Notifications are a few pulses with pauses
  // between them; impacts are one pulse, longer and stronger as they get heavier.
  static const std::vector<NamedHapticPattern> patterns = {
      {StandardHaptic::Selection, "Selection", {{{10, 0.3f}}}},
      {StandardHaptic::Success, "Success", {{{40, 0.5f}, {60, 0.0f}, {60, 0.9f}}}},
      {StandardHaptic::Warning, "Warning", {{{60, 0.8f}, {80, 0.0f}, {40, 0.5f}}}},
      {StandardHaptic::Failure, "Failure", {{{40, 0.7f}, {50, 0.0f}, {40, 0.7f}, {50, 0.0f}, {80, 1.0f}}}},
      {StandardHaptic::LightImpact, "LightImpact", {{{20, 0.35f}}}},
      {StandardHaptic::MediumImpact, "MediumImpact", {{{30, 0.6f}}}},
      {StandardHaptic::HeavyImpact, "HeavyImpact", {{{45, 1.0f}}}},
      {StandardHaptic::None, "None", {{}}},
  };
  return patterns;
}

const NamedHapticPattern& StandardHapticPattern(StandardHaptic kind) {
  const NamedHapticPattern* p = StandardHapticPatternByValue(static_cast<int>(kind));
  if (!p) throw std::out_of_range("no standard haptic pattern " + std::to_string(static_cast<int>(kind)));
  return *p;
}

const NamedHapticPattern* StandardHapticPatternByValue(int value) {
  const auto& all = StandardHapticPatterns();
  if (value < 0 || static_cast<size_t>(value) >= all.size()) return nullptr;
  return &all[static_cast<size_t>(value)];
}

std::optional<StandardHaptic> StandardHapticByName(std::string_view name) {
  for (const NamedHapticPattern& p : StandardHapticPatterns())
    if (name == p.name) return p.kind;
  return std::nullopt;
}

const std::vector<std::pair<StandardHaptic, const char*>>& EnumNames<StandardHaptic>::Values() {
  static const std::vector<std::pair<StandardHaptic, const char*>> values = [] {
    std::vector<std::pair<StandardHaptic, const char*>> out;
    for (const NamedHapticPattern& p : StandardHapticPatterns()) out.emplace_back(p.kind, p.name);
    return out;
  }();
  return values;
}

}  // namespace Platform
