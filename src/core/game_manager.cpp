// GameManager: sections in the order of the header.
//   game flow: start-up, level selection and instancing, level end, pause
//   cameras and environment
//   profile loading and the store's text forms
//   switches, collecting, banking, keys, chests, skins, colours, accumulation, daily rewards
//   registration

#include "core/game_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "core/environment_data.h"
#include "core/player_controller.h"
#include "core/sdk_logger.h"
#include "effects/audio_manager.h"
#include "effects/particle_controller.h"
#include "effects/vibration_controller.h"
#include "level/level_controller.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/store/player_prefs.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/type_registry.h"
#include "platform/wall_clock.h"
#include "rewards/ads_chests_controller.h"
#include "rewards/prize_machine_controller.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/analytics/brightwick_analytics.h"
#include "services/brightwick_ab_test_manager.h"
#include "ui/gui_controller.h"
#include "ui/score_controller.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK {

using AppSDK::Services::BrightwickAbTestManager;
using AppSDK::Services::BrightwickAnalytics;
using AppSDK::Services::LevelResult;
using AppSDK::Services::Ads::AdsPlacement;
using AppSDK::Services::Ads::AdsType;
using AppSDK::Services::Ads::BrightwickAdsManager;
using Platform::Log;
using Platform::PlayerPrefs;

namespace {

// The prize machine opens after a level change that leaves this many keys (the condition of
// CanShowPrizeMachine, without its banking of the keys).
bool PrizeMachineFollows(const GameManager& manager) {
  const CommonGameConfig& config = manager.ActiveConfig();
  if (config.GameCurrency != CurrencyTypeEnum::Keys && config.GameCurrency != CurrencyTypeEnum::CoinsAndKeys)
    return false;
  // NextLevel clears CurrentKeysCollected before it asks here, so on that path the banked keys
  // decide alone.
  return PrizeMachineController::InstanceExist() &&
         manager.KeysCount + manager.CurrentKeysCollected >= config.MinimalKeysForShowWindow;
}

// The pieces of `text` between the separators, empty pieces included.
std::vector<std::string> Split(const std::string& text, char separator) {
  // A text without a separator, even an empty one, still gives one piece, so the result has at
  // least one element and callers may take front() unchecked. "3,,5" gives "3", "" and "5".
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

std::string Trim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A whole decimal integer (surrounding blanks allowed), or none.
std::optional<int> ParseInt(const std::string& text) {
  std::string trimmed = Trim(text);
  if (trimmed.empty()) return std::nullopt;
  int value = 0;
  const char* end = trimmed.data() + trimmed.size();
  // from_chars takes a minus sign but no plus, and reports a number too large for int through ec.
  // For "12a" it stops at the "a", so ptr falls short of end and the text is refused instead of
  // being read as 12.
  auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

const CommonGameConfig& FreshConfig() {
  // Static, because ActiveConfig hands out a reference to it that has to stay valid after the
  // call.
  static const CommonGameConfig config;
  return config;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Configuration of the active cohort

const CommonGameConfig& GameManager::ActiveConfig() const { return _config ? *_config : FreshConfig(); }

// Without a loaded preset the reference leads to a default-constructed profile, so callers such as
// ApplyEffectConfigurations need no null check.
const SpecificConfigurationProfile& GameManager::GameCurrentProfile() const {
  static const SpecificConfigurationProfile fresh;
  return _profile ? *_profile : fresh;
}

const LevelsPreset& GameManager::ActiveLevelsPreset() const {
  static const LevelsPreset fresh;
  return _levels ? *_levels : fresh;
}

// ---------------------------------------------------------------------------------------------
// Game flow

void GameManager::Start() {
  // Until StartGame clears this flag, IncreaseScore, IncreaseCoins and IncreaseKeys return at
  // once, and so does LevelCompleted unless it is called for a skip or revive.
  GameOver = true;
  Gui = engine().FindObjectOfType<GuiController>(true);
  // The continuation runs inside this call, before it returns, so capturing the bare this pointer
  // does not outlive the manager.
  InitializeGameProfile([this] { InitializeGame(); });
}

// Takes a copy of the active cohort and resolves its three presets into the pointers that
// ActiveConfig, GameCurrentProfile and ActiveLevelsPreset read. The continuation comes last
// because the start-up steps already use those accessors. A preset that resolves to null leaves
// its accessor on the defaults.
void GameManager::InitializeGameProfile(const std::function<void()>& continuation) {
  _activeCohort = BrightwickAbTestManager::ActiveCohort;
  _config = _activeCohort.MainPreset.Get();
  _profile = _activeCohort.SpecificPreset.Get();
  _levels = _activeCohort.LevelsPreset.Get();
  BrightwickAnalytics::SendPlayerCohortToAnalytics();
  if (continuation) continuation();
}

// The order matters: the stored values are read first because ChangeSkin needs CurrentSkin and
// NextLevel needs CurrentLevel. The level is built before the interface is set up, since the
// interface starts with the progression that the level asks for.
void GameManager::InitializeGame() {
  InitializeGameSettings();
  InitializePlayerSettings();
  if (SkinsController::InstanceExist()) SkinsController::Instance()->ChangeSkin(CurrentSkin, false);
  // With the initialization flag set, NextLevel builds the level that CurrentLevel names, shows no
  // interstitial and leaves the score controller alone. The progression it returns reaches the
  // interface through InitializeGui below.
  int progression = NextLevel(true, true, false);
  if (GuiController* gui = Gui.Get()) {
    // A loaded preset is passed as the held pointer; the fallback goes through the other overload
    // as a reference, because _config is null in that case.
    if (_config) gui->InitializeGui(_config, progression);
    else gui->InitializeGui(ActiveConfig(), progression);
  }
  ApplyEffectConfigurations();
  InitializeDailies();
  StartAds();
}

void GameManager::ApplyEffectConfigurations() {
  const SpecificConfigurationProfile& profile = GameCurrentProfile();
  // A controller that is not in the scene is passed over, and the others still receive their part
  // of the profile.
  if (AudioManager::InstanceExist()) AudioManager::Instance()->InitializeAudio(profile.AudioConfig);
  if (ParticleController::InstanceExist()) ParticleController::Instance()->Initialize(profile.ParticleConfig);
  if (VibrationController::InstanceExist()) VibrationController::Instance()->Initialize(profile.VibrationConfig);
}

void GameManager::StartAds() {
  const CommonGameConfig& config = ActiveConfig();
  BrightwickAdsManager::InterstitialSetup(config.DelayInSecondsBeforeFirstInterstitialAd,
                                          config.DelayInSecondsBetweenInterstitialAds,
                                          config.InterstitialsFrequencyInLevels);
  BrightwickAdsManager::GameStart();
  BrightwickAdsManager::ShowBanner();
}

// Opens the level for play. The flag, the clock read by ElapsedLevelSeconds and the progress are
// set before the broadcast, so that a listener of Start already finds the new level's values.
void GameManager::StartGame() {
  GameOver = false;
  _startLevelTime = Platform::Time::time();
  _levelProgress = 0;
  BrightwickAnalytics::StartLevel(CurrentLevel);
  Broadcast(GameState::Start);
}

int GameManager::LevelsCount() const { return ActiveLevelsPreset().LevelCount(); }

int GameManager::SelectNextLevel() {
  int count = LevelsCount();
  // CurrentLevel counts from 1 and runs on past the end of the list, which then repeats. With 10
  // levels, level 11 gives (10 % 10) = 0, the first one. Adding count and taking the remainder
  // again keeps the index in range for odd stored values: level 0 gives -1, then 9. An empty list
  // gives 0, which InstantiateLevel_Internal refuses.
  int index = count > 0 ? ((CurrentLevel - 1) % count + count) % count : 0;
  const CommonGameConfig& config = ActiveConfig();
  // CurrentLevel has already moved on when this runs after a win, so the one added stands for that
  // step: with RateAppAfterLevel at 5 the prompt comes as level 6 is being prepared.
  if (config.RateAppActive && CurrentLevel == config.RateAppAfterLevel + 1) RateApp();
  return index;
}

int GameManager::GetNextLevelRealIndex() const {
  int count = LevelsCount();
  // Leaving out the "- 1" used for the current level gives the index after it. With 10 levels,
  // level 3 has index 2 and this returns 3; level 10 returns 0, back at the start of the list.
  return count > 0 ? (CurrentLevel % count + count) % count : 0;
}

// Builds the level that CurrentLevel names and returns its progression; it does not advance
// CurrentLevel, which LevelCompleted or SkipLevel has done by then. The coins and keys collected
// in the level are dropped here, so they must be banked with SaveCollectedCoins and
// SaveCollectedKeys beforehand.
int GameManager::NextLevel(bool retry, bool initialization, bool skipOrReviveAds) {
  CurrentCoinsCollected = 0;
  CurrentKeysCollected = 0;
  int count = LevelsCount();
  int current = count > 0 ? ((CurrentLevel - 1) % count + count) % count : 0;
  int result;
  if (initialization) {
    result = InstantiateLevel(current);
  } else {
    if (!skipOrReviveAds) {
      // The prize machine opens after this change: the interstitial waits until it is closed.
      if (!retry && PrizeMachineFollows(*this)) BrightwickAdsManager::HoldInterstitials(true);
      BrightwickAdsManager::ShowInterstitial();
    }
    // Both branches compute the same index from CurrentLevel. The difference is that
    // SelectNextLevel may also raise the rating prompt, which a retry should not do.
    int index = retry ? current : SelectNextLevel();
    result = InstantiateLevel(index);
    if (GuiController* gui = Gui.Get())
      if (ScoreController* score = gui->_ScoreController.Get()) score->InitializeScore(result);
  }
  RefreshCoins(false);
  RefreshKeys();
  return result;
}

int GameManager::InstantiateLevel(int LevelIndex) {
  Log::Info("Level index: " + std::to_string(LevelIndex));
  RealIndexCurrentLevel = LevelIndex;
  // The previous level goes first (removed at the end of the frame): a scene manager the level
  // carries (the shredder's floor) then hands its slot to the new level's instead of sending
  // the new one away as a duplicate.
  if (Platform::SceneObject* previous = CurrentLevelGO.Get()) {
    // Destroy takes effect later, so the old level is switched off at once; otherwise it would
    // stay active beside the new one until it is removed.
    previous->SetActive(false);
    engine().Destroy(*previous);
  }
  Platform::SceneObject* level = InstantiateLevel_Internal(LevelIndex);
  CurrentLevelGO = level;
  CurrentLevelController = level ? level->GetComponent<Yewfield::LevelController>() : nullptr;
  if (level && !CurrentLevelController)
    Log::Error("GameManager: the level template of index " + std::to_string(LevelIndex) +
               " has no LevelController; its progression counts as 0");
  // Runs even when no level could be built, so the listeners gathered so far are cleared in that
  // case too.
  ResetPlayer();
  Yewfield::LevelController* controller = CurrentLevelController.Get();
  return controller ? controller->NeededProgression : 0;
}

Platform::SceneObject* GameManager::InstantiateLevel_Internal(int index) {
  const LevelsPreset& preset = ActiveLevelsPreset();
  const std::vector<std::string>& list = preset.UseResourcesLoading ? preset.Levels : preset.NonResourcesLevels;
  // The index comes from a level count that may be zero, and then 0 itself is out of range. The
  // caller gets null and continues with a progression of 0.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("GameManager: no level " + std::to_string(index) + " in the level list of " +
               std::to_string(list.size()));
    return nullptr;
  }
  Platform::TemplateRef level(list[static_cast<size_t>(index)]);
  if (Platform::SceneObject* parent = LevelProxy.Get()) return level.Instantiate(*parent);
  // Without a LevelProxy to hold it, the level goes into the scene of this object, or into the
  // active scene when this object belongs to none.
  return level.Instantiate(gameObject().scene() ? *gameObject().scene() : engine().activeScene());
}

void GameManager::ResetPlayer() {
  // The old listeners go before the player is added again. Without this, every level change would
  // add the same player once more and one broadcast would reach it several times. Anything that
  // subscribed before this point has to subscribe again after the level change.
  OnGameStateChanged.RemoveAllListeners();
  PlayerController* player = CurrentPlayerController.Get();
  if (!player) return;
  player->ResetPlayer();
  OnGameStateChanged.AddListener(*player, [player](GameState state) { player->OnStartGameHandler(state); });
}

void GameManager::RateApp() {
  if (GuiController* gui = Gui.Get()) gui->ShowHideRateApp(true);
}

// Whole seconds since StartGame last ran, with the fraction cut off: 12.9 counts as 12.
int GameManager::ElapsedLevelSeconds() const {
  return static_cast<int>(std::trunc(Platform::Time::time() - _startLevelTime));
}

// Ends a level once. The first normal call sets GameOver, and further ones return until StartGame
// clears it, so a win and a loss in the same moment are not both counted. A skip or revive comes
// after the level has ended, so it passes that check and does not repeat the interface step.
void GameManager::LevelCompleted(bool failed, bool skipOrRevive) {
  if (GameOver && !skipOrRevive) return;
  if (!skipOrRevive) {
    GameOver = true;
    // The interface's go-on step: it starts a fade, the rest follows frames later.
    if (GuiController* gui = Gui.Get()) gui->NextLevel(failed);
  }
  // Has to come before the failure branch, which sets CurrentScore to 0; a losing run can still
  // set the best score.
  if (CurrentScore > BestScore) {
    BestScore = CurrentScore;
    PlayerPrefs::SetInt(BEST_SCORE, BestScore);
  }
  int time = ElapsedLevelSeconds();
  // On a loss CurrentLevel stays, so the same level is built again. The result is sent and Fail is
  // broadcast while CurrentScore still holds the final value, and after that the score is cleared
  // in memory and in the store.
  if (failed) {
    BrightwickAnalytics::EndLevel(CurrentLevel, CurrentScore, false, time, _levelProgress, LevelResult::lose,
                                  std::nullopt);
    LevelFail();
    if (VibrationController::InstanceExist()) VibrationController::Instance()->VibrateFailure();
    CurrentScore = 0;
    PlayerPrefs::SetInt(CURRENT_SCORE, 0);
    return;
  }
  // A win is reported with progress 100 whatever _levelProgress holds. It is sent before
  // CurrentLevel goes up, so that the result is booked on the level just played; listeners of Done
  // see that number as well.
  BrightwickAnalytics::EndLevel(CurrentLevel, CurrentScore, true, time, 100, LevelResult::win, std::nullopt);
  LevelDone();
  if (!skipOrRevive) {
    // Written to the store at once, so that leaving the game before the next level is built does
    // not bring the finished level back.
    CurrentLevel += 1;
    PlayerPrefs::SetInt(CURRENT_LEVEL, CurrentLevel);
    PlayerPrefs::SetInt(CURRENT_SCORE, CurrentScore);
  } else if (ActiveConfig().LoseAdsMechanic == LoseAdsMechanicType::Skip) {
    // With another lose mechanic the skip or revive leaves CurrentLevel and the stored score as
    // they are.
    SkipLevel();
  }
}

void GameManager::SkipLevel() {
  GameOver = true;
  // Coins and keys are banked first because the NextLevel call that builds the following level
  // sets both counters to 0. The coins are banked without the multiplier.
  SaveCollectedCoins(false);
  SaveCollectedKeys();
  CurrentLevel += 1;
  PlayerPrefs::SetInt(CURRENT_LEVEL, CurrentLevel);
  PlayerPrefs::SetInt(CURRENT_SCORE, CurrentScore);
}

void GameManager::LevelRestart() { Broadcast(GameState::Restart); }
void GameManager::LevelNext() { Broadcast(GameState::Next); }
void GameManager::LevelDone() { Broadcast(GameState::Done); }
void GameManager::LevelFail() { Broadcast(GameState::Fail); }

void GameManager::Broadcast(GameState state) { OnGameStateChanged.Invoke(state); }

void GameManager::OnApplicationPause(bool pauseStatus) {
  BrightwickAdsManager::OnApplicationPause(pauseStatus);
  BrightwickAnalytics::EndLevel(CurrentLevel, CurrentScore, false, ElapsedLevelSeconds(), _levelProgress,
                                LevelResult::leave, std::nullopt);
}

AppSDK::Services::Ads::AdsProvider GameManager::GetCurrentAdsProvider() const {
  return ActiveConfig().CurrentAdsProvider;
}

bool GameManager::AdsIsAvailable() const { return BrightwickAdsManager::RewardedAdsIsAvailable(); }

// ---------------------------------------------------------------------------------------------
// Cameras and environment

void GameManager::DeactivateCams(int idExcluse) {
  // Checked before anything is switched, so a wrong index leaves the cameras as they are instead
  // of turning the whole set off.
  if (idExcluse < 0 || idExcluse >= static_cast<int>(LevelCameras.size())) {
    Log::Error("GameManager.DeactivateCams: camera " + std::to_string(idExcluse) + " is not in LevelCameras (" +
               std::to_string(LevelCameras.size()) + " cameras)");
    return;
  }
  for (size_t i = 0; i < LevelCameras.size(); ++i)
    if (static_cast<int>(i) != idExcluse)
      if (Platform::VirtualCamera* camera = LevelCameras[i].Get()) camera->gameObject().SetActive(false);
  // The chosen camera is switched on after the others are off. An empty slot in the list is passed
  // over, so if the chosen slot is empty no camera of the list stays on.
  if (Platform::VirtualCamera* camera = LevelCameras[static_cast<size_t>(idExcluse)].Get())
    camera->gameObject().SetActive(true);
}

void GameManager::AddPlayerTransformToCam() {
  if (LevelCameras.empty()) return;
  PlayerController* player = CurrentPlayerController.Get();
  if (!player) return;
  // The cameras get the transform of the player as it is now. When CurrentPlayerController
  // changes, they follow the new one only after another call.
  for (auto& camera : LevelCameras)
    if (Platform::VirtualCamera* cam = camera.Get()) cam->Follow = &player->transform();
}

SDK::EnvironmentData* GameManager::InitializeEnvironment(const std::string& environmentPrefab) {
  // Done ahead of the early returns, so CameraBrain is looked up afresh on each call, even when
  // environments are switched off or the same one is asked for again.
  Platform::Camera* mainCamera = Platform::Camera::main();
  CameraBrain = mainCamera ? mainCamera->GetComponent<Platform::CameraBrain>() : nullptr;
  if (!ActiveConfig().EnvironmentPrefabsEnabled) return nullptr;
  // Asking for the environment already on screen returns its data without loading or rebuilding
  // it.
  if (environmentPrefab == _currentEnvPrefabName) return EnvironmentData.Get();
  Platform::Loaded<Platform::Template> loaded = Platform::Resources::TryLoad(environmentPrefab);
  if (!loaded) {
    // A missing environment keeps the one on screen without a word; a damaged one is reported.
    std::error_code ec;
    if (Platform::Resources::CheckPath(environmentPrefab).empty() &&
        std::filesystem::exists(Platform::Resources::Root() / "resources" / (environmentPrefab + ".json"), ec) &&
        loaded.problem)
      loaded.problem->Log();
    return EnvironmentData.Get();
  }
  // The old environment is removed only once the new template has loaded, so a failed load leaves
  // the screen unchanged.
  if (Platform::SceneObject* old = _currentEnv.Get()) engine().Destroy(*old);
  Platform::SceneObject* instance = LevelProxy ? Platform::Instantiate(*loaded.value, *LevelProxy.Get())
                                               : Platform::Instantiate(*loaded.value, engine().activeScene());
  // Recorded after a successful load only. A name that failed is therefore not remembered, and the
  // next request for it tries the load again.
  _currentEnvPrefabName = environmentPrefab;
  _currentEnv = instance;
  // Null when the new environment carries no such component, although its object is on screen;
  // callers have to check the result.
  EnvironmentData = instance ? instance->GetComponent<SDK::EnvironmentData>() : nullptr;
  return EnvironmentData.Get();
}

// ---------------------------------------------------------------------------------------------
// Profile loading and the store's text forms

void GameManager::InitializeGameSettings() {
  // A key that was never stored counts as not muted, and so does a value other than 1. The Switch
  // methods write 1 for muted and 0 for audible.
  auto muted = [](const char* key) { return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) == 1; };
  VibrationMuted = muted(VIBRATION_SAVE);
  SoundsMuted = muted(SOUND_SAVE);
  MusicMuted = muted(MUSIC_SAVE);
}

void GameManager::InitializePlayerSettings() {
  // Levels count from 1, so a new player starts with 1 and not 0.
  CurrentLevel = PlayerPrefs::GetInt(CURRENT_LEVEL, 1);
  CurrentScore = PlayerPrefs::GetInt(CURRENT_SCORE, 0);
  BestScore = PlayerPrefs::GetInt(BEST_SCORE, 0);
  CoinsCount = PlayerPrefs::GetInt(COINS_COUNT, 0);
  if (CoinsCount < 0)
    Log::Warning("GameManager: the store's \"coins\" holds " + std::to_string(CoinsCount) +
                 "; kept as stored, nothing can be bought until it is positive");
  KeysCount = PlayerPrefs::GetInt(KEYS_COUNT, 0);
  CurrentSkin = PlayerPrefs::GetInt(CURRENT_SKIN, DEFAULT_SKIN);
  SecondarySkin = PlayerPrefs::GetInt(SECONDARY_SKIN, DEFAULT_SECONDARY_SKIN);
  UnlockedSkins = PlayerPrefs::HasKey(SKINS_STATE) ? StringToSkinsList(PlayerPrefs::GetString(SKINS_STATE))
                                                   : std::vector<int>{DEFAULT_SKIN};
  CurrentAccumulationProgress = PlayerPrefs::GetInt(ACCUMULATION_PROGRESS, 0);
  CurrentDay = PlayerPrefs::GetInt(CURRENT_DAY, 1);
  // The earliest time stands for "never taken". It stays when the key is missing or cannot be
  // read, and IsDailyRewardAvailable then reports the reward as due.
  LastDailyReward = EarliestDateTime();
  if (PlayerPrefs::HasKey(LAST_DAILY_REWARD)) {
    std::string text = PlayerPrefs::GetString(LAST_DAILY_REWARD);
    if (std::optional<TimePoint> parsed = ParseDailyRewardTime(text))
      LastDailyReward = *parsed;
    else
      Log::Warning("GameManager: the store's \"lreward\" holds \"" + text +
                   "\", which is not a date and time; a daily reward counts as due");
  }
  // Must come after UnlockedSkins is filled, because it builds one state for each skin in that
  // list.
  LoadSkinsStates();
}

namespace {
// The dictionary of a state text, with one warning per piece that is not a state. With
// `ownedListRead` the owned-list reader has been through this text already: it logged the
// duplicates and the pieces without an index, so only the rest are reported here.
InsertionOrderedMap<int, SkinState> ParseSkinStates(const std::string& save, const char* key, bool ownedListRead) {
  InsertionOrderedMap<int, SkinState> states;
  for (const std::string& piece : Split(save, ',')) {
    int index = 0;
    std::optional<SkinState> state = GameManager::StringToSkinState(piece, index);
    if (!state) {
      // With the owned list read, a piece such as "x-1-1-0-0" was reported there for its missing
      // index and stays quiet here. The piece "3-1" did yield skin 3 for the owned list, so its
      // damaged state is first noticed, and reported, at this point.
      if (!ownedListRead || ParseInt(Split(piece, '-').front()))
        Log::Warning(std::string("GameManager: the store's \"") + key + "\" holds the piece \"" + piece +
                     "\", which is not a skin state; it is skipped");
      continue;
    }
    // The first state of an index is kept and a later one is ignored, the same choice
    // StringToSkinsList makes for the owned list.
    if (!states.emplace(index, *state) && !ownedListRead) Log::Error("Dublicated skin index found: " + std::to_string(index));
  }
  return states;
}
}  // namespace

std::vector<int> GameManager::StringToSkinsList(const std::string& save) {
  // The store's text has two forms: a plain list such as "0,3,5" from SaveSkinsList, or states
  // such as "0-2-1-1-0,3-1-1-0-0" from SaveSkinsDictionary. One dash anywhere selects the second
  // form, where the number before the first dash is the skin; that example gives skins 0 and 3.
  bool stateForm = save.find('-') != std::string::npos;
  std::vector<int> skins;
  for (const std::string& piece : Split(save, ',')) {
    std::optional<int> index = ParseInt(stateForm ? Split(piece, '-').front() : piece);
    if (!index) {
      Log::Warning(std::string("GameManager: the store's \"") + SKINS_STATE + "\" holds the piece \"" + piece +
                   "\", which is not a skin index; it is skipped");
      continue;
    }
    if (std::find(skins.begin(), skins.end(), *index) != skins.end()) {
      Log::Error("Dublicated skin index found: " + std::to_string(*index));
      continue;
    }
    skins.push_back(*index);
  }
  // The list is never left empty: an empty or wholly unreadable text still leaves the player with
  // the default skin.
  if (skins.empty()) skins.push_back(DEFAULT_SKIN);
  return skins;
}

InsertionOrderedMap<int, SkinState> GameManager::StringToSkinsDictionary(const std::string& save) {
  return ParseSkinStates(save, SKINS_STATE, false);
}

// Reads one state of exactly five numbers: the skin, its current colour and three flags for the
// unlocked colours. "3-2-1-1-0" is skin 3 showing colour 2, with the first and second colours
// unlocked. A flag other than 1 reads as locked. skinIndex is written only when all five numbers
// could be read, so on failure it keeps the caller's value.
std::optional<SkinState> GameManager::StringToSkinState(const std::string& skinString, int& skinIndex) {
  std::vector<std::string> parts = Split(skinString, '-');
  if (parts.size() != 5) return std::nullopt;
  std::optional<int> values[5];
  for (size_t i = 0; i < 5; ++i)
    if (!(values[i] = ParseInt(parts[i]))) return std::nullopt;
  skinIndex = *values[0];
  SkinState state;
  state.CurrentColor = *values[1];
  state.FirstColor = *values[2] == 1;
  state.SecondColor = *values[3] == 1;
  state.ThirdColor = *values[4] == 1;
  return state;
}

// The counterpart of StringToSkinState, with the numbers in the same order. Neither number may be
// negative: its minus sign would read as one more separator, and the piece would no longer split
// into five.
std::string GameManager::SkinStateToString(const SkinState& skin, int skinIndex) {
  return std::to_string(skinIndex) + "-" + std::to_string(skin.CurrentColor) + "-" + (skin.FirstColor ? "1" : "0") +
         "-" + (skin.SecondColor ? "1" : "0") + "-" + (skin.ThirdColor ? "1" : "0");
}

// Colours come from "skins" when it is in the state form, otherwise from the separate colour key.
// The second source is needed because UnlockSkin rewrites "skins" as a plain list, which holds no
// colours.
void GameManager::LoadSkinsStates() {
  InsertionOrderedMap<int, SkinState> stored;
  std::string skins = PlayerPrefs::HasKey(SKINS_STATE) ? PlayerPrefs::GetString(SKINS_STATE) : std::string();
  if (skins.find('-') != std::string::npos)
    // The owned list was read from this text already, with its duplicates.
    stored = ParseSkinStates(skins, SKINS_STATE, true);
  else if (PlayerPrefs::HasKey(SKINS_COLOR_STATES))
    stored = ParseSkinStates(PlayerPrefs::GetString(SKINS_COLOR_STATES), SKINS_COLOR_STATES, false);
  // One state per owned skin, in the owned list's order (the state form written back under
  // "skins" is also the owned list, so a skin not owned gets none).
  SkinsStates.clear();
  for (int skin : UnlockedSkins) {
    auto it = stored.find(skin);
    // An owned skin without a stored state gets a default one, so that later lookups by owned skin
    // find an entry.
    SkinsStates.emplace(skin, it == stored.end() ? SkinState{} : it->second);
  }
}

void GameManager::SaveSkinsList() {
  std::string text;
  for (size_t i = 0; i < UnlockedSkins.size(); ++i) {
    if (i) text += ",";
    text += std::to_string(UnlockedSkins[i]);
  }
  PlayerPrefs::SetString(SKINS_STATE, text);
}

void GameManager::SaveSkinsDictionary() {
  std::string text;
  for (const auto& [index, state] : SkinsStates) {
    if (!text.empty()) text += ",";
    text += SkinStateToString(state, index);
  }
  PlayerPrefs::SetString(SKINS_STATE, text);
  // The same text goes under the second key as a copy that outlasts the next SaveSkinsList, which
  // overwrites the first key with bare indices.
  PlayerPrefs::SetString(SKINS_COLOR_STATES, text);
}

// Writes local time without a zone or a fraction of a second, in the first of the three forms
// ParseDailyRewardTime accepts. The result depends on the device's time zone, and so does reading
// it back.
std::string GameManager::FormatDailyRewardTime(TimePoint time) {
  std::time_t seconds = Clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

std::optional<GameManager::TimePoint> GameManager::ParseDailyRewardTime(const std::string& raw) {
  std::string text = Trim(raw);
  // Three forms are tried in turn: year first with dashes and a T, month first with slashes and a
  // 12-hour clock, day first with dots. The separator decides the order, so 3/4 is the fourth of
  // March while 3.4 is the third of April. %n notes how many characters were read without adding
  // to sscanf's count; comparing it with the text's length refuses anything left over at the end.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int used = 0;
  bool read = false;
  char marker[3] = {};
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) ==
          6 &&
      used == static_cast<int>(text.size())) {
    read = true;
  } else if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2[AaPpMm]%n", &month, &day, &year, &hour, &minute,
                         &second, marker, &used) == 7 &&
             used == static_cast<int>(text.size())) {
    char half = static_cast<char>(std::toupper(static_cast<unsigned char>(marker[0])));
    // The scan set also lets through pairs such as "AA" or a single letter, so the second letter
    // is checked to be an M. On a 12-hour clock the hour must lie between 1 and 12.
    if (std::toupper(static_cast<unsigned char>(marker[1])) != 'M' || hour < 1 || hour > 12) return std::nullopt;
    // Twelve is the special case: 12 AM is hour 0 and 12 PM stays 12. Otherwise AM keeps the hour
    // and PM adds twelve, so 3 PM becomes 15.
    if (half == 'A') hour = hour == 12 ? 0 : hour;
    else hour = hour == 12 ? 12 : hour + 12;
    read = true;
  } else if (std::sscanf(text.c_str(), "%2d.%2d.%4d %2d:%2d:%2d%n", &day, &month, &year, &hour, &minute, &second,
                         &used) == 6 &&
             used == static_cast<int>(text.size())) {
    read = true;
  }
  if (!read) return std::nullopt;
  // sscanf checks the shape of the text but not its ranges, and mktime would quietly carry an hour
  // of 30 over into the next day. Second 60 is let through as a leap second.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 60 || year < 1)
    return std::nullopt;
  std::tm local{};
  // tm counts years from 1900 and months from 0.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applied on that day; a
  // fixed 0 or 1 could shift the result by an hour.
  local.tm_isdst = -1;
  std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;  // 31 February and the like
  return Clock::from_time_t(seconds);
}

// ---------------------------------------------------------------------------------------------
// Switches

void GameManager::SwitchVibration() {
  VibrationMuted = !VibrationMuted;
  PlayerPrefs::SetInt(VIBRATION_SAVE, VibrationMuted ? 1 : 0);
}

void GameManager::SwitchSounds() {
  // The flag turns before the audio manager is told, so that a handler reading it finds the new
  // value.
  SoundsMuted = !SoundsMuted;
  if (AudioManager::InstanceExist()) AudioManager::Instance()->SoundEffects.Invoke();
  PlayerPrefs::SetInt(SOUND_SAVE, SoundsMuted ? 1 : 0);
}

void GameManager::SwitchMusic() {
  MusicMuted = !MusicMuted;
  if (AudioManager::InstanceExist()) AudioManager::Instance()->MuteMusic();
  PlayerPrefs::SetInt(MUSIC_SAVE, MusicMuted ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Collecting during a level

void GameManager::IncreaseScore(bool SpecialAction) {
  // Points arriving before StartGame or after the level's end are ignored, so the score that
  // LevelCompleted reported does not change afterwards.
  if (GameOver) return;
  const CommonGameConfig& config = ActiveConfig();
  CurrentScore += SpecialAction ? config.ScorePerSpecialAction : config.ScorePerAction;
  if (GuiController* gui = Gui.Get()) {
    gui->UpdateScore();
    // A special action gives points but does not move the progress display; ordinary actions do
    // both.
    if (!SpecialAction) gui->UpdateProgress();
  }
}

void GameManager::IncreaseCoins(bool BigCoin) {
  if (GameOver) return;
  const CommonGameConfig& config = ActiveConfig();
  // Collected coins are kept apart from CoinsCount until SaveCollectedCoins banks them, which is
  // what allows the level's coins to be multiplied at that moment.
  CurrentCoinsCollected += BigCoin ? config.CoinsForBigCoin : config.CoinsForSmallCoin;
  RefreshCoins();
  if (VibrationController::InstanceExist()) VibrationController::Instance()->VibrateCollect();
  if (ParticleController::InstanceExist()) ParticleController::Instance()->PlayCoinsCollectedOnPlayer(BigCoin);
}

void GameManager::IncreaseKeys() {
  if (GameOver) return;
  // At the limit the key is not counted, but the vibration and particles still play.
  // SaveCollectedKeys applies the same limit again to the banked total.
  if (CurrentKeysCollected < ActiveConfig().MaxKeysCount) CurrentKeysCollected += 1;
  RefreshKeys();
  if (VibrationController::InstanceExist()) VibrationController::Instance()->VibrateCollect();
  if (ParticleController::InstanceExist()) ParticleController::Instance()->PlayKeysCollectedOnPlayer();
}

void GameManager::RefreshCoins(bool updateCustomizeBuyButton) {
  if (GuiController* gui = Gui.Get()) gui->UpdateCoins(updateCustomizeBuyButton);
}

void GameManager::RefreshKeys() {
  if (GuiController* gui = Gui.Get()) gui->UpdateKeys();
}

// ---------------------------------------------------------------------------------------------
// Banking and granting coins

int GameManager::GetMultipliedCurrentCoinsCount() const {
  // The multiplier gives the whole payout, not an extra on top: 30 coins with a multiplier of 3
  // bank as 90.
  return CurrentCoinsCollected * ActiveConfig().CoinsForAdsMultiplier;
}

// Every coin store writes the counter plus the coins granted that it is still counting up, so
// a store made while a prize climbs never writes less than the player owns.
void GameManager::SaveCollectedCoins(bool multiplied) {
  // The multiplied amount is worked out from CurrentCoinsCollected, so that counter may be cleared
  // only after this line.
  CoinsCount += multiplied ? GetMultipliedCurrentCoinsCount() : CurrentCoinsCollected;
  CurrentCoinsCollected = 0;
  RefreshCoins();
  // With 100 coins on the counter and 40 of a prize still climbing, 140 is stored.
  PlayerPrefs::SetInt(COINS_COUNT, CoinsCount + _coinsStillCounting);
}

void GameManager::IncreaseCoinsAndSave(int coinsAmount) {
  CoinsCount += coinsAmount;
  RefreshCoins();
  PlayerPrefs::SetInt(COINS_COUNT, CoinsCount + _coinsStillCounting);
}

void GameManager::IncreaseCoinsAndSave(int coinsAmount, Platform::Transform& from) {
  // The whole amount is on the counter at once here and the effect is mere show, unlike
  // IncreaseCoinsAndSaveDelayed, where the counter climbs along with it.
  CoinsCount += coinsAmount;
  if (GuiController* gui = Gui.Get()) gui->PlayCoinsEffect(from);
  RefreshCoins();
  PlayerPrefs::SetInt(COINS_COUNT, CoinsCount + _coinsStillCounting);
}

Platform::Task GameManager::IncreaseCoinsAnimatedRoutine(int coinsAmount, float delayBefore, float delayStep) {
  co_await Platform::WaitSeconds(delayBefore);
  // One coin per step; a step shorter than a frame adds every coin that is due by then, so a
  // large prize still reaches its total after about the effect's summary delay.
  const double start = Platform::Time::time();
  int added = 0;
  while (added < coinsAmount) {
    const double elapsed = Platform::Time::time() - start;
    // Works out how many coins should have been added by now. With a step of 0.01 seconds and
    // 0.033 seconds passed, 1 + 3 = 4 coins are due. At the start one coin is due. A step of 0
    // makes the full amount due at once, which also avoids dividing by zero.
    const int due = delayStep > 0 ? std::min(coinsAmount, 1 + static_cast<int>(elapsed / delayStep)) : coinsAmount;
    // At least one coin is added per round, so the loop always ends. It cannot overshoot either:
    // due is capped at coinsAmount, and inside the loop at least one coin is still missing.
    const int now = std::max(1, due - added);
    CoinsCount += now;
    added += now;
    // Coins move from the pending amount to CoinsCount in equal number, so their sum, which the
    // coin stores write, stays the same while the counter climbs.
    _coinsStillCounting = std::max(0, _coinsStillCounting - now);
    RefreshCoins();
    co_await Platform::WaitSeconds(delayStep);
  }
  RefreshCoins();
}

void GameManager::IncreaseCoinsAndSaveDelayed(int coinsAmount, Platform::Transform& from) {
  // Coins of an earlier prize may still be counting up: the stored total includes them.
  PlayerPrefs::SetInt(COINS_COUNT, CoinsCount + _coinsStillCounting + coinsAmount);
  // The prize is in the store already and now also pending. With 100 coins and a prize of 50, 150
  // is stored while the counter still shows 100, and a purchase made meanwhile writes the
  // remaining total correctly. A negative amount is not made pending, because the routine would
  // add nothing for it.
  _coinsStillCounting += std::max(0, coinsAmount);
  GuiController* gui = Gui.Get();
  if (gui) gui->PlayCoinsEffect(from);
  float before = gui ? gui->DelayBeforeIncreaseCoins() : 0.0f;
  float summary = gui ? gui->SummaryDelayForIncreaseCoins() : 0.0f;
  // The effect's duration is shared out over the coins: 2 seconds for 50 coins make a step of
  // 0.04. Without an interface both delays are 0, and the routine adds the amount in a single
  // round. The check on coinsAmount avoids dividing by zero.
  StartTask(IncreaseCoinsAnimatedRoutine(coinsAmount, before, coinsAmount > 0 ? summary / coinsAmount : 0.0f));
}

void GameManager::IncreaseCoinsCollectingEffect(int coinsAmount, glm::vec3 position) {
  (void)position;  // the coins fly from the effect's own start point
  GuiController* gui = Gui.Get();
  if (gui)
    if (Platform::UI::CollectingEffect* effect = gui->CoinsEffectController.Get()) effect->CollectItem();
  float before = gui ? gui->DelayBeforeIncreaseCoins() : 0.0f;
  float summary = gui ? gui->SummaryDelayForIncreaseCoins() : 0.0f;
  // Not stored now; the next coin store writes them, counted up or not.
  _coinsStillCounting += std::max(0, coinsAmount);
  StartTask(IncreaseCoinsAnimatedRoutine(coinsAmount, before, coinsAmount > 0 ? summary / coinsAmount : 0.0f));
}

void GameManager::GetFreeCoins() { IncreaseCoinsAndSave(ActiveConfig().CoinsFromAds); }

// ---------------------------------------------------------------------------------------------
// Keys

void GameManager::SaveCollectedKeys() {
  // Keys above the limit are lost: 2 banked and 2 collected with a limit of 3 leave 3.
  KeysCount = std::min(KeysCount + CurrentKeysCollected, ActiveConfig().MaxKeysCount);
  CurrentKeysCollected = 0;
  RefreshKeys();
  PlayerPrefs::SetInt(KEYS_COUNT, KeysCount);
}

void GameManager::DecreaseKeys() {
  KeysCount -= 1;
  // Taking a key when none is left is logged, and the count goes back to 0, so a negative number
  // does not reach the store.
  if (KeysCount < 0) {
    Log::Error("Keys decreasing failed: result value is less than zero");
    KeysCount = 0;
  }
  RefreshKeys();
  PlayerPrefs::SetInt(KEYS_COUNT, KeysCount);
}

void GameManager::DecreaseAdsKeys() {
  // These keys are counted apart from KeysCount and are not written to the store here, unlike in
  // DecreaseKeys.
  AdsKeysCount -= 1;
  if (AdsKeysCount < 0) {
    Log::Error("AdsKeys decreasing failed: result value is less than zero");
    AdsKeysCount = 0;
  }
}

void GameManager::ShowKeysRewarded() {
  // The reward callback may come long after this call, when the manager could be gone. The Ref
  // lets it find that out and do nothing, where a captured this would dangle.
  Platform::Ref<GameManager> self(this);
  BrightwickAdsManager::ShowRewarded([self] {
    if (GameManager* manager = self.Get()) manager->OnKeysRewardedSuccess();
  });
}

void GameManager::OnKeysRewardedSuccess() {
  // The reward is a full set of ad keys, held in AdsKeysCount; the banked KeysCount is left alone.
  // The set is in place before the prize machine is told, so that it can already count on the new
  // keys.
  CurrentKeysCollected = 0;
  AdsKeysCount = ActiveConfig().MaxKeysCount;
  if (PrizeMachineController::InstanceExist()) PrizeMachineController::Instance()->OnRewardedSuccess();
  BrightwickAnalytics::AdShow(AdsType::Rewarded, AdsPlacement::keys, "undefined");
}

// More than a question: a yes also banks the level's keys, which clears CurrentKeysCollected and
// writes the store. A no changes nothing. With a minimum of 3, one banked key and two collected
// ones are enough.
bool GameManager::CanShowPrizeMachine() {
  const CommonGameConfig& config = ActiveConfig();
  if (config.GameCurrency != CurrencyTypeEnum::Keys && config.GameCurrency != CurrencyTypeEnum::CoinsAndKeys)
    return false;
  if (KeysCount + CurrentKeysCollected < config.MinimalKeysForShowWindow) return false;
  SaveCollectedKeys();
  return true;
}

void GameManager::PrizeMachineWasClosed() {
  BrightwickAdsManager::HoldInterstitials(false);  // the level change's interstitial, if one waits
  RefreshKeys();
  if (GuiController* gui = Gui.Get()) {
    gui->ShowCoinsForced(false, false);
    gui->PrizeMachineWasClosed();
  }
}

// ---------------------------------------------------------------------------------------------
// Ads chests

bool GameManager::CanShowAdsChests() const {
  const CommonGameConfig& config = ActiveConfig();
  // An interval of 0 switches the chests off and must be caught here, before it is used as a
  // divisor below.
  if (!config.AdsChestsMechanicEnabled || config.ShowAdsChestsEveryLevels == 0) return false;
  if (!AdsIsAvailable()) return false;
  // With an interval of 5 the chests come at levels 5, 10, 15 and so on. Level 0 is excluded
  // because it would divide evenly by any interval.
  return CurrentLevel != 0 && CurrentLevel % config.ShowAdsChestsEveryLevels == 0;
}

void GameManager::ShowAdsChestsRewarded() {
  Platform::Ref<GameManager> self(this);
  // The reward is given inside the callback, so the chests are told only when the ad service calls
  // back, not when the ad is asked for.
  BrightwickAdsManager::ShowRewarded([self] {
    if (GameManager* manager = self.Get()) manager->OnAdsChestsRewardedSuccess();
  });
}

void GameManager::OnAdsChestsRewardedSuccess() {
  if (AdsChestsController::InstanceExist()) AdsChestsController::Instance()->OnRewardedSuccess();
  BrightwickAnalytics::AdShow(AdsType::Rewarded, AdsPlacement::ads_chests, "undefined");
}

void GameManager::AdsChestsWasClosed() {
  if (GuiController* gui = Gui.Get()) gui->ShowPrizeMachineOrDone();
}

// ---------------------------------------------------------------------------------------------
// Skins

int GameManager::GetCountUnlockedCommonSkins() {
  int count = 0;
  try {
    // Thrown to be caught just below, so that a missing controller is logged in the same way as a
    // failure inside it, and neither reaches the caller.
    if (!SkinsController::InstanceExist()) throw std::runtime_error("no SkinsController in the scene");
    for (const Skin* skin : SkinsController::Instance()->GetSkins(SkinUniqueness::Common))
      if (IsSkinUnlocked(skin->Index)) ++count;
  } catch (const std::exception& e) {
    SdkLogger::Exception("GetCountUnlockedCommonSkins critical error", e);
  }
  // At least 1, also after a logged failure: GetCurrentSkinCost subtracts one from it, and a 0
  // would push the price below SkinCost.
  return std::max(count, 1);
}

int GameManager::GetCurrentSkinCost(bool elite) {
  if (elite) return EliteSkinCost;
  const CommonGameConfig& config = ActiveConfig();
  // The price rises with the common skins already owned. With a base of 100 and 50 more per skin,
  // owning one costs 100 for the next and owning three costs 200, until SkinMaxCost caps it. Elite
  // skins have a fixed price.
  return std::min(config.SkinMaxCost,
                  config.SkinCost + config.SkinAdditionalCostPerSkinCount * (GetCountUnlockedCommonSkins() - 1));
}

// Takes the price and nothing more; on true the caller still has to unlock the skin with
// UnlockSkin. On false the coins are unchanged.
bool GameManager::BuySkin(bool elite) {
  int cost = GetCurrentSkinCost(elite);
  // Coins still climbing onto the counter cannot be spent yet: with 80 counted and 40 pending, a
  // skin for 100 is refused until enough of them have arrived.
  if (CoinsCount < cost) {
    RefreshCoins(true);
    return false;
  }
  CoinsCount -= cost;
  PlayerPrefs::SetInt(COINS_COUNT, CoinsCount + _coinsStillCounting);
  RefreshCoins();
  return true;
}

std::vector<int> GameManager::GetLockedCommonSkins() {
  std::vector<int> locked;
  if (!SkinsController::InstanceExist()) return locked;
  for (const Skin* skin : SkinsController::Instance()->GetSkins(SkinUniqueness::Common))
    if (!IsSkinUnlocked(skin->Index)) locked.push_back(skin->Index);
  return locked;
}

bool GameManager::IsSkinUnlocked(int skinIndex) const {
  return std::find(UnlockedSkins.begin(), UnlockedSkins.end(), skinIndex) != UnlockedSkins.end();
}

void GameManager::UnlockSkin(int skinIndex, bool needApply) {
  // A second unlock would put the index into the owned list twice, so it is refused before
  // anything is played or saved.
  if (IsSkinUnlocked(skinIndex)) {
    Log::Error("Requested skin is already unlocked");
    return;
  }
  if (ParticleController::InstanceExist()) ParticleController::Instance()->PlaySkinUnlocked();
  UnlockedSkins.push_back(skinIndex);
  // The colour operations need a state for every owned skin.
  SkinsStates.emplace(skinIndex, SkinState{});
  SaveSkinsList();
  // Applied last, when the skin is already owned, has a colour state and is stored.
  if (needApply && SkinsController::InstanceExist()) SkinsController::Instance()->ChangeSkin(skinIndex, false);
}

void GameManager::SwitchCurrentSkin(int newSkinIndex, PlayerController* newController) {
  CurrentSkin = newSkinIndex;
  // ResetPlayer and AddPlayerTransformToCam work on this controller, so it must belong to the skin
  // now in use.
  CurrentPlayerController = newController;
  PlayerPrefs::SetInt(CURRENT_SKIN, CurrentSkin);
}

// ---------------------------------------------------------------------------------------------
// Colours

bool GameManager::IsColorUnlocked(int skinIndex, int colorNumber) const {
  if (!IsSkinUnlocked(skinIndex)) return false;
  auto it = SkinsStates.find(skinIndex);
  // Colours are numbered from 1 to 3. A skin that is not owned, one without a state and a number
  // outside that range all count as locked.
  if (it == SkinsStates.end()) return false;
  switch (colorNumber) {
    case 1: return it->second.FirstColor;
    case 2: return it->second.SecondColor;
    case 3: return it->second.ThirdColor;
    default: return false;
  }
}

void GameManager::UnlockColor(int skinIndex, int color) {
  // The state form written below is also the owned list: a skin not owned must not enter it.
  if (!IsSkinUnlocked(skinIndex)) {
    Log::Error("GameManager.UnlockColor: skin " + std::to_string(skinIndex) + " is not owned; nothing is unlocked");
    return;
  }
  SkinState& state = SkinsStates[skinIndex];
  // Numbers other than 2 and 3 unlock the first colour.
  if (color == 2) state.SecondColor = true;
  else if (color == 3) state.ThirdColor = true;
  else state.FirstColor = true;
  if (ParticleController::InstanceExist()) ParticleController::Instance()->PlaySkinUnlocked();
  SaveSkinsDictionary();
}

void GameManager::SwitchColor(int skinIndex, int newColorIndex) {
  if (!IsSkinUnlocked(skinIndex)) {
    Log::Error("GameManager.SwitchColor: skin " + std::to_string(skinIndex) + " is not owned; nothing is switched");
    return;
  }
  // The index is stored as given; whether that colour is unlocked is for the caller to check with
  // IsColorUnlocked.
  SkinsStates[skinIndex].CurrentColor = newColorIndex;
  SaveSkinsDictionary();
}

// Returns a copy, so changing it has no effect on the stored state. An unknown skin gives a
// default state and no entry is created for it.
SkinState GameManager::GetSkinState(int skinIndex) const {
  auto it = SkinsStates.find(skinIndex);
  return it == SkinsStates.end() ? SkinState{} : it->second;
}

// ---------------------------------------------------------------------------------------------
// Accumulation

int GameManager::AccumulatePoints() {
  const CommonGameConfig& config = ActiveConfig();
  int step = Platform::Random::Range(config.MinPercentForAccumulation, config.MaxPercentForAccumulation + 1);
  // Progress is a percentage that stops at 100: 85 with a step of 20 gives 100, not 105.
  CurrentAccumulationProgress = std::min(100, CurrentAccumulationProgress + step);
  PlayerPrefs::SetInt(ACCUMULATION_PROGRESS, CurrentAccumulationProgress);
  return CurrentAccumulationProgress;
}

void GameManager::UnlockAccumulatedSkin(int skinIndex) {
  UnlockSkin(skinIndex, true);
  if (ActiveConfig().UseSecondarySlotForAccumulatedSkins) {
    SecondarySkin = skinIndex;
    PlayerPrefs::SetInt(SECONDARY_SKIN, SecondarySkin);
  }
  // Runs even if UnlockSkin refused a skin that was already owned, so the progress starts again
  // from 0 either way.
  ResetAccumulationProgress();
}

void GameManager::ResetAccumulationProgress() {
  CurrentAccumulationProgress = 0;
  PlayerPrefs::SetInt(ACCUMULATION_PROGRESS, 0);
}

// ---------------------------------------------------------------------------------------------
// Daily rewards

bool GameManager::IsDailyRewardAvailable() const {
  // Counts 24 hours from the last reward, not calendar days: one taken at 20:00 is due again at
  // 20:00 the next day, that moment included.
  return LastDailyReward + std::chrono::hours(24) <= Platform::WallClock::Now();
}

void GameManager::GetDailyReward(bool multiplied) {
  if (!IsDailyRewardAvailable()) return;
  int count = GetTotalDailyRewards();
  // Leaves before the remainder below would divide by zero, with the day and the time of the last
  // reward untouched.
  if (count == 0) {
    Log::Error("GameManager: DailyRewards is empty; no daily reward can be given");
    return;
  }
  int day = CurrentDay;
  // The day runs on past the calendar, which then repeats: with 7 entries, day 8 gives index 0.
  int i = ((day - 1) % count + count) % count;
  const DailyRewardEntity& entry = DailyRewards[static_cast<size_t>(i)];
  // Within the first round the day equals i + 1, so a skin entry gives its skin. In a later round
  // it is larger, for example day 8 at index 0, where 8 > 1; the skin was given before, so
  // AlternativeValue is paid in coins instead.
  if (entry.isSkin && day <= i + 1) {
    UnlockSkin(entry.Value, false);
  } else {
    int amount = entry.isSkin ? entry.AlternativeValue : entry.Value;
    // The multiplier applies to coins only; a skin is given as it is.
    if (multiplied) amount *= ActiveConfig().CoinsForAdsMultiplier;
    CoinsCount += amount;
    RefreshCoins();
    PlayerPrefs::SetInt(COINS_COUNT, CoinsCount + _coinsStillCounting);
  }
  CurrentDay = day + 1;
  PlayerPrefs::SetInt(CURRENT_DAY, CurrentDay);
  // Cut to whole seconds because the stored text holds no fraction; otherwise the time in memory
  // would differ from the one read back at the next start.
  LastDailyReward = std::chrono::time_point_cast<std::chrono::seconds>(Platform::WallClock::Now());
  PlayerPrefs::SetString(LAST_DAILY_REWARD, FormatDailyRewardTime(LastDailyReward));
}

// The calendar goes to the daily window (from DailyRewardsCalendar when the scene lists no
// days), which opens at once when a reward is due.
void GameManager::InitializeDailies() {
  if (!DailyRewardActive) return;
  // Days listed in the scene take precedence; the calendar file is read only when there are none.
  if (DailyRewards.empty() && !DailyRewardsCalendar.empty()) {
    if (std::shared_ptr<const DailyCalendar> calendar = DailyRewardsCalendar.Get()) DailyRewards = calendar->Days;
    else Log::Error("GameManager: the daily calendar \"" + DailyRewardsCalendar.path() + "\" cannot be read; no daily rewards");
  }
  GuiController* gui = Gui.Get();
  if (!gui) return;
  gui->InitializeDailies(DailyRewards);
  // An empty calendar does not open the window, since GetDailyReward would have nothing to give.
  if (!DailyRewards.empty() && IsDailyRewardAvailable()) gui->ShowHideDailies(true);
}

// ---------------------------------------------------------------------------------------------
// Registration

struct GameManagerRegistration {
  using G = GameManager;
  // The strings are the names under which data refers to these members, so a member can be renamed
  // in the code as long as its string stays the same.
  static void Register(Platform::TypeBuilder<G>& type) {
    type.Field("LevelCameras", &G::LevelCameras);
    type.Field("LevelProxy", &G::LevelProxy);
    type.Field("PlayerRoot", &G::PlayerRoot);
    type.Field("EnvironmentData", &G::EnvironmentData);
    type.Field("DailyRewardActive", &G::DailyRewardActive);
    type.Field("DailyRewards", &G::DailyRewards);
    type.Field("DailyRewardsCalendar", &G::DailyRewardsCalendar);
    // A negative price would make BuySkin add coins instead of taking them, hence the lower bound
    // of 0.
    type.Field("EliteSkinCost", &G::EliteSkinCost, Platform::FieldBounds::AtLeast(0));
    type.Field("OnGameStateChanged", &G::OnGameStateChanged);
    type.Field("_debugLevel", &G::_debugLevel);
    type.Field("_isDebug", &G::_isDebug);
    type.Method("StartGame", &G::StartGame);
    type.Method("LevelRestart", &G::LevelRestart);
    type.Method("LevelNext", &G::LevelNext);
    type.Method("RevivePlayer", &G::RevivePlayer);
    type.Method("RateApp", &G::RateApp);
    type.Method("SwitchVibration", &G::SwitchVibration);
    type.Method("SwitchSounds", &G::SwitchSounds);
    type.Method("SwitchMusic", &G::SwitchMusic);
    type.Method("GetFreeCoins", &G::GetFreeCoins);
    type.Method("SaveCollectedKeys", &G::SaveCollectedKeys);
    type.Method("ShowKeysRewarded", &G::ShowKeysRewarded);
    type.Method("ShowAdsChestsRewarded", &G::ShowAdsChestsRewarded);
    type.Method("PrizeMachineWasClosed", &G::PrizeMachineWasClosed);
    type.Method("AdsChestsWasClosed", &G::AdsChestsWasClosed);
    type.Method("ResetAccumulationProgress", &G::ResetAccumulationProgress);
    type.Method("SpecialActionReaction", &G::SpecialActionReaction);
    type.Method("LevelCompletedWin", &G::LevelCompletedWin);
    type.Method("LevelCompletedFail", &G::LevelCompletedFail);
  }
};

YEWFIELD_REGISTER_COMPONENT(GameManager) { GameManagerRegistration::Register(type); }

}  // namespace Brightwick::Casual::SDK
