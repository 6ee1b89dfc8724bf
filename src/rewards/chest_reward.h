#pragma once
// The prizes of the prize machine and of the ads chests, and the weighted draw both use.
//
// ChestReward: one possible prize. Each unused entry owns `Weight` consecutive integers of the
// draw range, in list order starting at 0 (MinimalChance..MaximalChance, both included); a used
// entry gets the unreachable range -1000000..-1000. The prize machine pays every entry as
// coins; the ads chests pay a Skin entry as the skin with index `Value`.
//
// ChestRewardTable: a list of prizes kept as designer data
// (resources/config/rewards/*.json, {"$type": "ChestRewardTable", "Rewards": [...]}). Reading
// reports, naming the file and the field, a weight below 1, a coin prize below 1 and a skin
// index below 10; the bad entry stays in the list as read (its weight clamped to 1 when drawn),
// so nothing is lost.
//
// ChestRewardDraw: the range walk and the uniform draw over it. When nothing drawable is left
// the draw falls back to the smallest coin prize of the list (one warning per draw), so a
// visit never pays nothing and never indexes out of the table.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/field_codec.h"
#include "platform/random.h"
#include "platform/resources/record_reader.h"

namespace Brightwick::Casual::SDK {

enum class RewardType : int32_t { Gold = 0, Skin = 1 };

struct ChestReward {
  static constexpr int UNREACHABLE_MINIMAL_CHANCE = -1000000;
  static constexpr int UNREACHABLE_MAXIMAL_CHANCE = -1000;

  SDK::RewardType RewardType = SDK::RewardType::Gold;
  int Value = 0;          // coins for Gold, the skin index for Skin
  int Weight = 1;         // relative chance
  int MinimalChance = 0;  // first integer of its range (computed)
  int MaximalChance = 0;  // last integer of its range, included (computed)
  bool AlreadyUsed = false;

  void MarkAsUsed() { AlreadyUsed = true; }
  void Default() { AlreadyUsed = false; }
};
YEWFIELD_RECORD(ChestReward);

struct ChestRewardTable {
  std::vector<ChestReward> Rewards;
};
YEWFIELD_RECORD(ChestRewardTable);

class ChestRewardDraw {
 public:
  ChestRewardDraw() = delete;

  // Gives every entry its range in list order (used entries the unreachable one, logging
  // "Reward {index} {value} was used") and returns the running top: the last integer owned by
  // an unused entry, -1 when none is unused. A weight below 1 counts as 1.
  static int AssignRanges(std::vector<ChestReward>& rewards);
  // First unused entry's MinimalChance and last unused entry's MaximalChance; none when every
  // entry is used.
  static std::optional<std::pair<int, int>> UnusedSpan(const std::vector<ChestReward>& rewards);
  // The first entry whose range holds `value`; none when no entry does.
  static std::optional<size_t> EntryAt(const std::vector<ChestReward>& rewards, int value);
  // The entry with the smallest Gold value (the first such), none when the list has no Gold.
  static std::optional<size_t> SmallestGold(const std::vector<ChestReward>& rewards);
  // A uniform integer in [min, max], both included.
  static int Uniform(int min, int max);
};

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::RewardType,
                    {{Brightwick::Casual::SDK::RewardType::Gold, "Gold"},
                     {Brightwick::Casual::SDK::RewardType::Skin, "Skin"}});
