/*
 * Loads the shipped main scene in an engine and checks what follows from it: the stored switches
 * mute or let through the music, the tap sound and the vibration, and pickup and unlock effects
 * land under the player or the garage. SetUp picks the cohort first; Start then writes the
 * switches, loads the scene and runs ten frames, and only after that do the tests ask for the
 * controllers' instances.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "effects/audio_manager.h"
#include "effects/particle_controller.h"
#include "ui/skins/skins_controller.h"
#include "effects/vibration_controller.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/null/null_services.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/scene_object.h"
#include "platform/store/player_prefs.h"
#include "platform/resources/assets.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/brightwick_settings.h"

namespace Brightwick::Casual::SDK {
namespace {

// The main scene as the game starts it, with the player's stored switches: the game manager
// reads them and hands the configurations over; the feedback follows.
class MainSceneFeedback : public ::testing::Test {
 protected:
  using AbTests = AppSDK::Services::BrightwickAbTestManager;
  // The start-up has assigned the control cohort of the shipped settings.
  void SetUp() override {
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    // ActiveCohort is static and outlives the test, so its value is kept here for TearDown to put
    // back.
    saved = AbTests::ActiveCohort;
    auto settings = Platform::Assets::Load<AppSDK::Services::BrightwickSettings>("config/services/brightwick_settings");
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->Cohorts.empty());
    AbTests::ActiveCohort = settings->Cohorts.front();
  }
  void TearDown() override {
    AbTests::ActiveCohort = saved;
    Platform::Resources::SetRoot("assets");
  }
  AppSDK::Services::CohortData saved;

  void Start(int music, int sound, int vibration) {
    Platform::PlayerPrefs::SetInt("music", music);
    Platform::PlayerPrefs::SetInt("sound", sound);
    Platform::PlayerPrefs::SetInt("vibration", vibration);
    // The engine and the test hold the same device, so whatever the game vibrates can be read from
    // haptics->plays.
    engine.System<Platform::HapticsSystem>().SetDevice(haptics);
    engine.SetSceneBuilder(Platform::SceneBuilderFromResources());
    engine.LoadScene("main_scene");
    engine.Run(10);
    ASSERT_TRUE(AudioManager::InstanceExist());
    ASSERT_TRUE(VibrationController::InstanceExist());
  }

  Platform::Engine engine;
  std::shared_ptr<Platform::NullHapticDevice> haptics = std::make_shared<Platform::NullHapticDevice>();
};

TEST_F(MainSceneFeedback, StoredSwitchesReachTheFeedback) {
  // A row such as {1, 0, 0} means silent music, an audible tap and exactly one vibration. The
  // mixed rows show that the switches are not read as one.
  const struct {
    int music, sound, vibration;  // stored: 1 is muted
  } rows[] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "music " << row.music << ", sound " << row.sound << ", vibration "
                                      << row.vibration);
    Platform::PlayerPrefs::DeleteAll();
    Start(row.music, row.sound, row.vibration);
    AudioManager& audio = *AudioManager::Instance();
    EXPECT_EQ(audio.MusicSource->isPlaying(), row.music == 0) << "the music follows the stored switch";
    ASSERT_TRUE(audio.audioConfig().ClipFor(AudioClipsEnum::Tap)) << "the cohort's sounds were handed over";
    // Stopped first, so that isPlaying below can only be the result of this PlaySound.
    audio.EffectsSource->Stop();
    audio.PlaySound(AudioClipsEnum::Tap);
    EXPECT_EQ(audio.EffectsSource->isPlaying(), row.sound == 0);
    // The device lives through all four rows, so earlier vibrations must go before the one call is
    // counted.
    haptics->plays.clear();
    VibrationController::Instance()->VibrateCollect();
    EXPECT_EQ(haptics->plays.size(), row.vibration == 0 ? 1u : 0u);
  }
}

TEST_F(MainSceneFeedback, PickupAndUnlockEffectsFindTheirParents) {
  Start(0, 0, 0);
  ParticleController& particles = *ParticleController::Instance();
  Platform::SceneObject* player = engine.FindWithTag("Player");
  ASSERT_NE(player, nullptr) << "no object tagged Player in the main scene";
  ASSERT_TRUE(SkinsController::InstanceExist());
  // The unlock effect is expected under this root, not under the player.
  Platform::SceneObject* garage = SkinsController::Instance()->GetGarageRoot();
  ASSERT_NE(garage, nullptr) << "no skins preview stage";
  const struct {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*play)(ParticleController&);
    Platform::SceneObject* parent;
  } rows[] = {
      {"big coins", [](ParticleController& p) { p.PlayCoinsCollectedOnPlayer(true); }, player},
      {"small coins", [](ParticleController& p) { p.PlayCoinsCollectedOnPlayer(false); }, player},
      {"key", [](ParticleController& p) { p.PlayKeysCollectedOnPlayer(); }, player},
      {"skin unlocked", [](ParticleController& p) { p.PlaySkinUnlocked(); }, garage},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Counted anew for each row, because three rows share the player and earlier effects may still
    // hang there.
    const int before = row.parent->childCount();
    row.play(particles);
    EXPECT_EQ(row.parent->childCount(), before + 1);
  }
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
