// The record descriptions of the configuration assets: their fields, declared bounds and the
// checks of the record as a whole.

#include <filesystem>

#include "core/common_game_config.h"
#include "core/levels_preset.h"
#include "core/specific_configuration_profile.h"
#include "platform/audio/audio_clip_library.h"

namespace Brightwick::Casual::SDK {

using Platform::DataFieldContext;
using Platform::DataProblem;
using Platform::FieldBounds;
using Platform::PointerScope;
using Platform::Resources;

YEWFIELD_RECORD(CommonGameConfig) {
  using C = CommonGameConfig;
  // Zero passes this bound, so a level period such as InterstitialsFrequencyInLevels can be 0 and
  // code that divides by it must allow for that.
  const FieldBounds count = FieldBounds::AtLeast(0);
  // Limits each percentage on its own; how the two compare is left to the check at the end, which
  // sees the whole record.
  const FieldBounds percent = FieldBounds::Range(0, 100);
  record.Field("GameCurrency", &C::GameCurrency);
  record.Field("CoinsForSmallCoin", &C::CoinsForSmallCoin, count);
  record.Field("CoinsForBigCoin", &C::CoinsForBigCoin, count);
  record.Field("CoinsForAdsMultiplier", &C::CoinsForAdsMultiplier, count);
  record.Field("CoinsFromAds", &C::CoinsFromAds, count);
  record.Field("GameHasScore", &C::GameHasScore);
  record.Field("ScorePerAction", &C::ScorePerAction, count);
  record.Field("ScorePerSpecialAction", &C::ScorePerSpecialAction, count);
  record.Field("GameHasSkins", &C::GameHasSkins);
  record.Field("SkinCost", &C::SkinCost, count);
  record.Field("SkinAdditionalCostPerSkinCount", &C::SkinAdditionalCostPerSkinCount, count);
  record.Field("SkinMaxCost", &C::SkinMaxCost, count);
  record.Field("RateAppAfterLevel", &C::RateAppAfterLevel, count);
  record.Field("MaxKeysCount", &C::MaxKeysCount, count);
  record.Field("MinimalKeysForShowWindow", &C::MinimalKeysForShowWindow, count);
  record.Field("RewardedAdsCount", &C::RewardedAdsCount, count);
  record.Field("WeightForSkin", &C::WeightForSkin, count);
  record.Field("MinPercentForAccumulation", &C::MinPercentForAccumulation, percent);
  record.Field("MaxPercentForAccumulation", &C::MaxPercentForAccumulation, percent);
  record.Field("AdsChestsMechanicEnabled", &C::AdsChestsMechanicEnabled);
  record.Field("ShowAdsChestsEveryLevels", &C::ShowAdsChestsEveryLevels, count);
  record.Field("CurrentAdsProvider", &C::CurrentAdsProvider);
  record.Field("InterstitialsEnabled", &C::InterstitialsEnabled);
  record.Field("InterstitialsFrequencyInLevels", &C::InterstitialsFrequencyInLevels, count);
  record.Field("DelayInSecondsBeforeFirstInterstitialAd", &C::DelayInSecondsBeforeFirstInterstitialAd, count);
  record.Field("DelayInSecondsBetweenInterstitialAds", &C::DelayInSecondsBetweenInterstitialAds, count);
  record.Field("LoseAdsMechanic", &C::LoseAdsMechanic);
  record.Field("WinAdsMechanic", &C::WinAdsMechanic);
  record.Field("UseSecondarySlotForAccumulatedSkins", &C::UseSecondarySlotForAccumulatedSkins);
  record.Field("ShowSettingsButton", &C::ShowSettingsButton);
  record.Field("VibrationSettings", &C::VibrationSettings);
  record.Field("SoundsSettings", &C::SoundsSettings);
  record.Field("MusicSettings", &C::MusicSettings);
  record.Field("ShowVibrationSwitcher", &C::ShowVibrationSwitcher);
  record.Field("RateAppActive", &C::RateAppActive);
  record.Field("GameProgressIndicator", &C::GameProgressIndicator);
  record.Field("EnvironmentPrefabsEnabled", &C::EnvironmentPrefabsEnabled);
  record.Check([](const C& c, DataFieldContext& ctx) {
    // Equal bounds are accepted and fix the step at one value. The defaults 7 and 17 pass, while
    // 20 with a maximum of 17 is reported.
    if (c.MinPercentForAccumulation <= c.MaxPercentForAccumulation) return;
    // The problem involves two fields, but it is placed at the minimum; the message gives both
    // numbers.
    PointerScope at(ctx, "MinPercentForAccumulation");
    ctx.Report("CommonGameConfig field \"MinPercentForAccumulation\": " + std::to_string(c.MinPercentForAccumulation) +
               " is above MaxPercentForAccumulation " + std::to_string(c.MaxPercentForAccumulation));
  });
}

// No bounds and no check of the whole record: whatever the field types accept is taken.
YEWFIELD_RECORD(VibrationConfig) {
  record.Field("CoinsCollectVibration", &VibrationConfig::CoinsCollectVibration);
  record.Field("FailureVibration", &VibrationConfig::FailureVibration);
  record.Field("SkinSelectorVibration", &VibrationConfig::SkinSelectorVibration);
}

YEWFIELD_RECORD(ParticleConfig) {
  using P = ParticleConfig;
  // One table drives both the field registration and the name check, so a new effect needs a
  // single row here. It is static because the check lambda captures nothing and still reads it; an
  // automatic array would have to be captured.
  static const std::pair<const char*, std::string P::*> effects[] = {
      {"CoinsParticleSmallPrefab", &P::CoinsParticleSmallPrefab},
      {"CoinsParticleBigPrefab", &P::CoinsParticleBigPrefab},
      {"KeysPrefab", &P::KeysPrefab},
      {"SkinUnlockedPrefab", &P::SkinUnlockedPrefab},
      {"SimpleCollectibleScore", &P::SimpleCollectibleScore},
  };
  for (auto& [name, member] : effects) record.Field(name, member);
  record.Check([](const P& p, DataFieldContext& ctx) {
    for (auto& [name, member] : effects) {
      // Opened anew for each row, so a bad template name is reported at its own field.
      PointerScope at(ctx, name);
      Platform::CheckTemplateName(ctx, p.*member, "effect template");
    }
  });
}

YEWFIELD_RECORD(AudioConfig) {
  record.Field("AudioClipsTypes", &AudioConfig::AudioClipsTypes);
  record.Field("AudioClips", &AudioConfig::AudioClips);
  record.Check([](const AudioConfig& audio, DataFieldContext& ctx) {
    // A length difference is only a warning, so the record still loads. With three kinds and two
    // clips, the third kind gets nullopt from ClipFor.
    if (audio.AudioClipsTypes.size() != audio.AudioClips.size())
      ctx.Report("AudioClipsTypes has " + std::to_string(audio.AudioClipsTypes.size()) + " entries and AudioClips " +
                     std::to_string(audio.AudioClips.size()) + "; kinds without a clip play nothing",
                 true);
    // Runs over the clips and not the kinds, so surplus clips at the end of the list are checked
    // too.
    for (size_t i = 0; i < audio.AudioClips.size(); ++i) {
      const std::string& name = audio.AudioClips[i];
      // An empty entry is a valid way to say that a kind has no clip, so it is passed over before
      // the path check.
      if (name.empty()) continue;
      PointerScope at(ctx, "AudioClips");
      // Nested inside the field scope, so that a problem is tied to the entry at this index and
      // not to the whole list.
      PointerScope element(ctx, i);
      // Names under "synth/" skip the path check and the file test below, and go straight to the
      // clip library.
      bool synthesised = name.starts_with("synth/");
      if (!synthesised)
        if (std::string why = Resources::CheckPath(name); !why.empty()) {
          ctx.Report("clip \"" + name + "\": " + why);
          // A malformed name gets this one error; leaving here keeps the later check from being
          // queued for it.
          continue;
        }
      // Whether the clip is there and decodes: a data check's question, asked once per clip.
      ctx.CheckLater([name, synthesised]() -> std::vector<DataProblem> {
        // The lambda works on its own copies of the name and the flag, so it does not depend on
        // the record still existing when it runs.
        std::filesystem::path folder = Resources::Root() / "resources";
        // With an error code, exists does not throw; a failed lookup returns false and counts as a
        // file not there.
        std::error_code ec;
        // For the name "ui/click" this looks for "ui/click.wav" under the resources folder.
        // Returning here keeps an absent file a warning, as the last value is true; it never
        // reaches the decoding step, whose failure is an error.
        if (!synthesised && !std::filesystem::exists(folder / (name + ".wav"), ec))
          return {DataProblem{"", "", "clip \"" + name + "\": " + Resources::FileFor(name, ".wav") + " does not exist yet", true}};
        // A library local to this check, pointed at the same folder, so the check does not touch
        // clips loaded elsewhere.
        Platform::AudioClipLibrary clips;
        clips.SetFolder(folder);
        std::string why;
        if (!clips.Find(name, &why)) return {DataProblem{"", "", "clip \"" + name + "\": " + why, false}};
        return {};
      });
    }
  });
}

YEWFIELD_RECORD(SpecificConfigurationProfile) {
  using S = SpecificConfigurationProfile;
  // These are pointers to the data members of the profile, not the record types of the same names
  // described above.
  record.Field("ParticleConfig", &S::ParticleConfig);
  record.Field("VibrationConfig", &S::VibrationConfig);
  record.Field("AudioConfig", &S::AudioConfig);
}

YEWFIELD_RECORD(LevelsPreset) {
  record.Field("UseResourcesLoading", &LevelsPreset::UseResourcesLoading);
  record.Field("Levels", &LevelsPreset::Levels);
  record.Field("NonResourcesLevels", &LevelsPreset::NonResourcesLevels);
  record.Check([](const LevelsPreset& preset, DataFieldContext& ctx) {
    // The name of the list in use, so that the report on an empty preset points at the list a
    // designer has to fill.
    const char* selected = preset.UseResourcesLoading ? "Levels" : "NonResourcesLevels";
    // With UseResourcesLoading true, an empty Levels is reported even when NonResourcesLevels has
    // entries.
    if (preset.LevelCount() == 0) {
      PointerScope at(ctx, selected);
      ctx.Report(std::string("the level list is empty (") + selected + " is the list in use: UseResourcesLoading is " +
                 (preset.UseResourcesLoading ? "true" : "false") + ")");
    }
    // Checks one list entry by entry. The field scope stays open for the whole loop and the index
    // scope is renewed for each entry. An empty list reports nothing here.
    auto names = [&](const std::vector<std::string>& list, const char* field) {
      PointerScope at(ctx, field);
      for (size_t i = 0; i < list.size(); ++i) {
        PointerScope element(ctx, i);
        Platform::CheckTemplateName(ctx, list[i], "level template");
      }
    };
    // Both lists are checked, also the one not in use, so a bad name shows up before someone
    // switches UseResourcesLoading.
    names(preset.Levels, "Levels");
    names(preset.NonResourcesLevels, "NonResourcesLevels");
  });
}

}  // namespace Brightwick::Casual::SDK
