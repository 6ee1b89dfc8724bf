/*
 * Turns a list of weighted prizes into adjoining integer ranges and finds the entry that owns a
 * drawn number. Used entries must be marked before AssignRanges runs; UnusedSpan then gives the
 * bounds, Uniform draws between them and EntryAt maps the number back to an index. The records at
 * the end read prizes from data and report bad values without changing them.
 */
#include "rewards/chest_reward.h"

#include <algorithm>

#include "platform/log.h"

namespace Brightwick::Casual::SDK {

using Platform::DataFieldContext;
using Platform::PointerScope;

int ChestRewardDraw::AssignRanges(std::vector<ChestReward>& rewards) {
  int top = -1;
  for (size_t i = 0; i < rewards.size(); ++i) {
    ChestReward& reward = rewards[i];
    if (reward.AlreadyUsed) {
      reward.MinimalChance = ChestReward::UNREACHABLE_MINIMAL_CHANCE;
      reward.MaximalChance = ChestReward::UNREACHABLE_MAXIMAL_CHANCE;
      Platform::Log::Info("Reward " + std::to_string(i) + " " + std::to_string(reward.Value) + " was used");
      // Skipping leaves top alone, so the next range closes the gap: weights 2, 5 (used) and 3
      // give 0..1, unreachable and 2..4, and the result is 4.
      continue;
    }
    reward.MinimalChance = top + 1;
    // Without the clamp a weight of 0 would put the maximum below the minimum, and no number could
    // match the entry.
    reward.MaximalChance = reward.MinimalChance + std::max(reward.Weight, 1) - 1;
    top = reward.MaximalChance;
  }
  return top;
}

std::optional<std::pair<int, int>> ChestRewardDraw::UnusedSpan(const std::vector<ChestReward>& rewards) {
  std::optional<std::pair<int, int>> span;
  for (const ChestReward& reward : rewards) {
    if (reward.AlreadyUsed) continue;
    // Relies on the ranges rising in list order, so the last unused entry holds the highest
    // integer. Marks changed after AssignRanges make the span stale.
    if (!span) span = std::pair<int, int>(reward.MinimalChance, reward.MaximalChance);
    else span->second = reward.MaximalChance;
  }
  return span;
}

std::optional<size_t> ChestRewardDraw::EntryAt(const std::vector<ChestReward>& rewards, int value) {
  // Unused ranges do not overlap and start at 0, while used ones end at -1000, so a drawn number
  // matches one entry at most.
  for (size_t i = 0; i < rewards.size(); ++i)
    if (value >= rewards[i].MinimalChance && value <= rewards[i].MaximalChance) return i;
  return std::nullopt;
}

std::optional<size_t> ChestRewardDraw::SmallestGold(const std::vector<ChestReward>& rewards) {
  std::optional<size_t> best;
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (rewards[i].RewardType != RewardType::Gold) continue;
    // The strict comparison keeps the first of equal values: coins 50, 20 and 20 give index 1.
    // Used marks play no part here.
    if (!best || rewards[i].Value < rewards[*best].Value) best = i;
  }
  return best;
}

int ChestRewardDraw::Uniform(int min, int max) {
  // A single entry of weight 1 spans 0..0 and needs no random number; reversed bounds also give
  // min.
  if (max <= min) return min;
  return Platform::Random::Range(min, max + 1);
}

YEWFIELD_RECORD(ChestReward) {
  record.Field("RewardType", &ChestReward::RewardType);
  record.Field("Value", &ChestReward::Value);
  record.Field("Weight", &ChestReward::Weight);
  record.Field("MinimalChance", &ChestReward::MinimalChance);
  record.Field("MaximalChance", &ChestReward::MaximalChance);
  record.Field("AlreadyUsed", &ChestReward::AlreadyUsed);
  record.Check([](const ChestReward& reward, DataFieldContext& ctx) {
    if (reward.Weight < 1) {
      PointerScope at(ctx, "Weight");
      ctx.Report("weight " + std::to_string(reward.Weight) + " is below 1: the prize could never be drawn (it is drawn as 1)");
    }
    if (reward.RewardType == RewardType::Gold && reward.Value < 1) {
      PointerScope at(ctx, "Value");
      ctx.Report("a coin prize of " + std::to_string(reward.Value) + " coins pays nothing; give it at least 1");
    }
    if (reward.RewardType == RewardType::Skin && reward.Value < 10) {
      PointerScope at(ctx, "Value");
      ctx.Report("skin index " + std::to_string(reward.Value) + " is below 10: no skin has that index");
    }
  });
}

YEWFIELD_RECORD(ChestRewardTable) {
  record.Field("Rewards", &ChestRewardTable::Rewards);
  record.Check([](const ChestRewardTable& table, DataFieldContext& ctx) {
    PointerScope at(ctx, "Rewards");
    if (table.Rewards.empty()) {
      ctx.Report("the table is empty: a chest would have nothing to give");
      // An empty table would fail the Gold check below as well, so one report is enough.
      return;
    }
    if (!ChestRewardDraw::SmallestGold(table.Rewards))
      ctx.Report("the table has no Gold entry: once every skin is owned nothing is left to draw");
  });
}

}  // namespace Brightwick::Casual::SDK
