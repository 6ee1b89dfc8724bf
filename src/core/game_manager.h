#pragma once
// GameManager: the scene singleton that owns the game flow and the player's profile.
//
// Sections of this header:
//   1. game states and the game-state event
//   2. store keys (every key the profile is kept under)
//   3. game-flow fields (level on screen, cameras, environment, cohort, scene wiring)
//   4. profile fields (counters, currencies, skins, accumulation, daily calendar, switches)
//   5. game flow: start-up, levels, level end, pause, cameras and environment
//   6. profile: loading, switches, collecting, banking, keys, chests, skins, colours,
//      accumulation, daily rewards
//
// Start-up runs on the manager's first frame (Start): GameOver = true, Gui = the scene's
// interface controller, the active cohort is taken and reported, then in this order: the
// switches and the profile are read from the store, the stored skin is equipped, the level of
// the current counter is instantiated, the interface is initialised with its progression, the
// audio, particle and vibration controllers take the cohort's configurations, and the ads
// manager is set up, started and asked for the banner.
//
// Level index rule: with N levels in the active list and the 1-based counter L, the level on
// screen has index (L - 1) mod N; levels cycle in list order.
//
// Store: every value is written by the operation that changes it, at once. Text forms:
//   "skins"       owned list "10,3,7", or the colour-state form "10-1-1-0-0,3-2-1-1-0"
//                 (index-CurrentColor-FirstColor-SecondColor-ThirdColor); both read as the
//                 owned list. A skin unlock writes the list form; the colour operations write
//                 the state form, and also the same text under "skinstates", so colours
//                 survive a later unlock. Start-up reads the colour states from "skins" when it
//                 holds the state form, else from "skinstates", and gives every owned skin
//                 without a state a default one.
//   "lreward"     the last daily claim, local time "YYYY-MM-DDTHH:MM:SS"; the older culture
//                 forms "M/d/yyyy h:mm:ss AM" and "dd.MM.yyyy HH:mm:ss" are read too. A text
//                 that reads as none of them counts as "a reward is due", with one warning.
//
// Bad stored values never stop start-up: a "skins" piece that is not a number is skipped
// with one warning (the owned list {10} when nothing is left), a duplicated index keeps the
// first, a negative "coins" is kept as stored (with one warning) and buys nothing.
//
// Template fields: "LevelCameras" (references to virtual cameras), "LevelProxy",
// "PlayerRoot", "EnvironmentData" (references), "DailyRewardActive", "DailyRewards" (records
// {"isSkin", "Value", "AlternativeValue"}), "DailyRewardsCalendar" (a DailyCalendar asset
// path, read at start-up when DailyRewards is empty), "EliteSkinCost", "OnGameStateChanged" (event).
// Methods by name: "StartGame", "LevelRestart", "LevelNext", "RevivePlayer", "RateApp",
// "SwitchVibration", "SwitchSounds", "SwitchMusic", "GetFreeCoins", "SaveCollectedKeys",
// "ShowKeysRewarded", "ShowAdsChestsRewarded", "PrizeMachineWasClosed", "AdsChestsWasClosed",
// "ResetAccumulationProgress", "SpecialActionReaction", "LevelCompletedWin" (no argument:
// LevelCompleted(false, false)), "LevelCompletedFail" (LevelCompleted(true, false)).
//
// Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common_game_config.h"
#include "core/generic_mb_singletone.h"
#include "core/insertion_ordered_map.h"
#include "core/levels_preset.h"
#include "core/specific_configuration_profile.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/event.h"
#include "platform/field_codec.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"
#include "platform/task.h"
#include "platform/resources/assets.h"
#include "rewards/daily_calendar.h"
#include "rewards/daily_reward_entity.h"
#include "services/ads/ads_provider.h"
#include "services/cohort_data.h"
#include "ui/skin_state.h"

namespace Brightwick::Casual::Yewfield {
class LevelController;
}

namespace Brightwick::Casual::SDK {

class GuiController;
class PlayerController;
class EnvironmentData;

class GameManager : public GenericMBSingletone<GameManager> {
 public:
  // 1. Game states ---------------------------------------------------------------------------
  enum class GameState : int32_t { Start = 0, Done = 1, Restart = 2, Fail = 3, Next = 4 };
  // Raised at each state change; listeners set in the scene (persistent) or at run time.
  using GameStateEvent = Platform::Event<GameState>;

  // 2. Store keys -----------------------------------------------------------------------------
  static constexpr const char* VIBRATION_SAVE = "vibration";
  static constexpr const char* SOUND_SAVE = "sound";
  static constexpr const char* MUSIC_SAVE = "music";
  static constexpr const char* CURRENT_LEVEL = "clevel";
  static constexpr const char* CURRENT_SCORE = "cscore";
  static constexpr const char* BEST_SCORE = "bscore";
  static constexpr const char* COINS_COUNT = "coins";
  static constexpr const char* KEYS_COUNT = "keys";
  static constexpr const char* CURRENT_SKIN = "cskin";
  static constexpr const char* SECONDARY_SKIN = "secskin";
  static constexpr const char* SKINS_STATE = "skins";
  static constexpr const char* ACCUMULATION_PROGRESS = "accprogress";
  static constexpr const char* CURRENT_DAY = "cday";
  static constexpr const char* LAST_DAILY_REWARD = "lreward";
  // The colour states again, so a skin unlock (which writes the list form under "skins")
  // keeps them.
  static constexpr const char* SKINS_COLOR_STATES = "skinstates";

  static constexpr int DEFAULT_SKIN = 10;
  static constexpr int DEFAULT_SECONDARY_SKIN = 100;

  using Clock = std::chrono::system_clock;
  using TimePoint = Clock::time_point;
  // "The earliest representable date and time": what LastDailyReward is on a fresh profile.
  static TimePoint EarliestDateTime() { return TimePoint::min(); }

  // 3. Game-flow fields -----------------------------------------------------------------------
  bool GameOver = true;                                           // no level is being played
  Platform::Ref<GuiController> Gui;                               // the scene's interface controller
  Platform::Ref<Platform::SceneObject> CurrentLevelGO;            // the level instance on screen
  Platform::Ref<Yewfield::LevelController> CurrentLevelController;  // its level controller
  Platform::Ref<PlayerController> CurrentPlayerController;        // the equipped skin's player
  int RealIndexCurrentLevel = 0;                                  // index of the level on screen
  float _startLevelTime = 0;                                      // game time the level started
  int _levelProgress = 0;                                         // percent of the level's stages done
  std::vector<Platform::Ref<Platform::VirtualCamera>> LevelCameras;  // 0: the common level camera
  Platform::Ref<Platform::CameraBrain> CameraBrain;               // blender on the main camera
  std::string _currentEnvPrefabName;                              // environment path on screen
  Platform::Ref<Platform::SceneObject> _currentEnv;               // environment instance
  Platform::Ref<SDK::EnvironmentData> EnvironmentData;            // its two switchable parts
  Platform::Ref<Platform::SceneObject> LevelProxy;                // parent of level and environment
  GameStateEvent OnGameStateChanged;
  AppSDK::Services::CohortData _activeCohort;                     // taken on the first frame
  Platform::TemplateRef _debugLevel;                              // editor-only stand-in level; this engine
                                                                  // has no editor, so play never uses it
  bool _isDebug = false;
  Platform::Ref<Platform::SceneObject> PlayerRoot;                // parent of the skin's player object
  bool DailyRewardActive = false;                                 // the daily window is used
  std::vector<DailyRewardEntity> DailyRewards;                    // the daily calendar
  Platform::AssetRef<DailyCalendar> DailyRewardsCalendar;         // fills an empty DailyRewards

  // 4. Profile fields -------------------------------------------------------------------------
  bool VibrationMuted = false;
  bool SoundsMuted = false;
  bool MusicMuted = false;
  int CurrentLevel = 1;             // 1-based level counter
  int CurrentScore = 0;
  int BestScore = 0;
  int CoinsCount = 0;               // banked coins
  int CurrentCoinsCollected = 0;    // picked up in the level on screen, not banked
  int KeysCount = 0;                // banked keys
  int CurrentKeysCollected = 0;     // picked up in the level, at most MaxKeysCount
  int AdsKeysCount = 0;             // prize-machine keys from a rewarded ad; never stored
  int CurrentSkin = DEFAULT_SKIN;
  int SecondarySkin = DEFAULT_SECONDARY_SKIN;
  std::vector<int> UnlockedSkins{DEFAULT_SKIN};       // owned skins in the order obtained
  InsertionOrderedMap<int, SkinState> SkinsStates;    // colour state per owned skin
  int EliteSkinCost = 1800;
  int CurrentAccumulationProgress = 0;  // percent
  int CurrentDay = 1;                   // daily claims so far + 1; never wraps
  TimePoint LastDailyReward = EarliestDateTime();

  // The active cohort's configurations (fresh-asset values until start-up has taken them).
  const CommonGameConfig& ActiveConfig() const;
  const SpecificConfigurationProfile& GameCurrentProfile() const;
  const LevelsPreset& ActiveLevelsPreset() const;

  // 5. Game flow ------------------------------------------------------------------------------
  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;

  // Takes the active cohort and reports it; then runs `continuation` (if any) at once.
  void InitializeGameProfile(const std::function<void()>& continuation);
  // Starts the level on screen: clock, analytics start, Start broadcast.
  void StartGame();
  // Prepares the next level (or the same again, or the first after start-up) and returns its
  // progression maximum as the template holds it.
  int NextLevel(bool retry, bool initialization, bool skipOrReviveAds);
  // Ends the level as a win or a failure; a second call for the same level is ignored unless
  // it follows a rewarded skip or revive.
  void LevelCompleted(bool failed, bool skipOrRevive);
  void LevelRestart();  // broadcasts Restart
  void LevelNext();     // broadcasts Next
  void LevelDone();     // broadcasts Done
  void LevelFail();     // broadcasts Fail
  void RevivePlayer() {}  // no effect
  // After a rewarded skip: banks the level's coins and keys and advances the counter.
  void SkipLevel();
  int GetNextLevelRealIndex() const;  // index of the level after the current one: L mod N
  int LevelsCount() const;
  // The level template at that index of the list, as a child of LevelProxy; null when it
  // cannot be loaded (logged).
  Platform::SceneObject* InstantiateLevel_Internal(int index);
  void ResetPlayer();
  void RateApp();
  void UpdateLevelProgress(int progress) { _levelProgress = progress; }
  AppSDK::Services::Ads::AdsProvider GetCurrentAdsProvider() const;
  bool AdsIsAvailable() const;

  void DeactivateCams(int idExcluse);
  void AddPlayerTransformToCam();
  void SetupCamBlendType(bool easeInOut) { (void)easeInOut; }  // no effect
  // The environment for a level (kept when the path is the one on screen); null when
  // environments are off in the configuration.
  SDK::EnvironmentData* InitializeEnvironment(const std::string& environmentPrefab);

  // 6. Profile --------------------------------------------------------------------------------
  void InitializeGameSettings();
  void InitializePlayerSettings();

  void SwitchVibration();
  void SwitchSounds();
  void SwitchMusic();

  void IncreaseScore(bool SpecialAction);
  void SpecialActionReaction() {}  // no effect
  void IncreaseCoins(bool BigCoin);
  void IncreaseKeys();

  void SaveCollectedCoins(bool multiplied);
  int GetMultipliedCurrentCoinsCount() const;
  void IncreaseCoinsAndSave(int coinsAmount);
  void IncreaseCoinsAndSave(int coinsAmount, Platform::Transform& from);
  void IncreaseCoinsCollectingEffect(int coinsAmount, glm::vec3 position);
  void IncreaseCoinsAndSaveDelayed(int coinsAmount, Platform::Transform& from);
  // Adds `coinsAmount` coins one at a time, `delayStep` seconds apart, after `delayBefore`
  // (several in one frame when the steps are shorter than the frame).
  Platform::Task IncreaseCoinsAnimatedRoutine(int coinsAmount, float delayBefore, float delayStep);
  void GetFreeCoins();

  void SaveCollectedKeys();
  void DecreaseKeys();
  void DecreaseAdsKeys();
  void ShowKeysRewarded();
  void OnKeysRewardedSuccess();
  bool CanShowPrizeMachine();
  void PrizeMachineWasClosed();

  bool CanShowAdsChests() const;
  void ShowAdsChestsRewarded();
  void OnAdsChestsRewardedSuccess();
  void AdsChestsWasClosed();

  int GetCurrentSkinCost(bool elite);
  bool BuySkin(bool elite);
  std::vector<int> GetLockedCommonSkins();
  bool IsSkinUnlocked(int skinIndex) const;
  void UnlockSkin(int skinIndex, bool needApply);
  void SwitchCurrentSkin(int newSkinIndex, PlayerController* newController);

  bool IsColorUnlocked(int skinIndex, int colorNumber) const;
  void UnlockColor(int skinIndex, int color);
  void SwitchColor(int skinIndex, int newColorIndex);
  SkinState GetSkinState(int skinIndex) const;

  int AccumulatePoints();
  void UnlockAccumulatedSkin(int skinIndex);
  void ResetAccumulationProgress();

  bool IsDailyRewardAvailable() const;
  int GetTotalDailyRewards() const { return static_cast<int>(DailyRewards.size()); }
  void GetDailyReward(bool multiplied);

  // Text forms of the store (public so the store's tools and tests can use them).
  static std::vector<int> StringToSkinsList(const std::string& save);
  static InsertionOrderedMap<int, SkinState> StringToSkinsDictionary(const std::string& save);
  // Null when the piece is not five numbers (logged once by the caller).
  static std::optional<SkinState> StringToSkinState(const std::string& skinString, int& skinIndex);
  static std::string SkinStateToString(const SkinState& skin, int skinIndex);
  // "YYYY-MM-DDTHH:MM:SS" in local time.
  static std::string FormatDailyRewardTime(TimePoint time);
  // Reads the current form and the older culture forms; none when the text is none of them.
  static std::optional<TimePoint> ParseDailyRewardTime(const std::string& text);

 private:
  int SelectNextLevel();
  int GetLevelCount() const { return LevelsCount(); }
  int InstantiateLevel(int LevelIndex);
  Platform::SceneObject* InstantiateLevelPrefab(int LevelIndex) { return InstantiateLevel_Internal(LevelIndex); }
  int GetCountUnlockedCommonSkins();
  void SaveSkinsList();
  void SaveSkinsDictionary();
  // The colour states at start-up: from "skins" in the state form, else "skinstates"; a
  // default state for every owned skin without one.
  void LoadSkinsStates();
  // The start-up continuation, steps 1 to 7.
  void InitializeGame();
  void ApplyEffectConfigurations();
  void InitializeDailies();
  void StartAds();
  int ElapsedLevelSeconds() const;
  void Broadcast(GameState state);
  void RefreshCoins(bool updateCustomizeBuyButton = false);
  void RefreshKeys();
  void LevelCompletedWin() { LevelCompleted(false, false); }
  void LevelCompletedFail() { LevelCompleted(true, false); }
  friend struct GameManagerRegistration;

  int _coinsStillCounting = 0;  // granted coins the counter animation has not added yet
  std::shared_ptr<const CommonGameConfig> _config;
  std::shared_ptr<const SpecificConfigurationProfile> _profile;
  std::shared_ptr<const LevelsPreset> _levels;
};

// The scene's game manager, or null while the scene has none (or it was destroyed).
inline GameManager* CurrentGameManager() { return GameManager::Instance().Get(); }

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::GameManager::GameState,
                    {{Brightwick::Casual::SDK::GameManager::GameState::Start, "Start"},
                     {Brightwick::Casual::SDK::GameManager::GameState::Done, "Done"},
                     {Brightwick::Casual::SDK::GameManager::GameState::Restart, "Restart"},
                     {Brightwick::Casual::SDK::GameManager::GameState::Fail, "Fail"},
                     {Brightwick::Casual::SDK::GameManager::GameState::Next, "Next"}});
