/*
 * Loads the shipped feedback assets through the real resource code and checks that they are
 * complete and fit together. Some tests walk each cohort's profile and follow the names in it to
 * sound clips and effect templates; the others build the audio, particle and main scene objects
 * and look at their wiring. Effects are instantiated in a live engine under a log capture, so a
 * template that builds but logs a warning still fails. The last test drives an impulse through the
 * loaded main scene to the main camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/specific_configuration_profile.h"
#include "effects/audio_clips_enum.h"
#include "effects/audio_manager.h"
#include "effects/full_screen_controller.h"
#include "effects/impulse_shake_camera_controller.h"
#include "effects/particle_controller.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/assets.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;

// The shipped feedback data: every cohort's sounds and pickup effects, the scene's fixed
// effect templates, and the main scene's feedback objects.
class FeedbackData : public ::testing::Test {
 protected:
  // The root is set through a static call and so outlasts the fixture. TearDown sets it to
  // "assets" again, or later tests in the same process would go on reading the shipped folder.
  void SetUp() override { Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR); }
  void TearDown() override { Platform::Resources::SetRoot("assets"); }

  // Every cohort's profile: the files named specific_configuration_profile under config/.
  static std::vector<std::string> Profiles() {
    std::vector<std::string> out;
    // The suffix is compared without a file extension and the same string later goes to
    // Assets::Load, so the listing has to give resource names, not file names.
    for (const std::string& path : Platform::Resources::ListJson("config"))
      if (path.ends_with("specific_configuration_profile")) out.push_back(path);
    return out;
  }

  // Instantiates the template and checks it builds without a logged problem and shows
  // something (particles, a mesh or a text).
  void ExpectEffectLoads(const std::string& path) {
    SCOPED_TRACE(path);
    // Capturing starts before the template is built, so problems logged during Instantiate are
    // counted too.
    LogCapture log;
    SceneObject* made = Platform::Instantiate(path);
    // A fatal assertion in a helper leaves only the helper. The caller's loop goes on, so one run
    // reports each effect that fails to build.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    const bool shows = !made->GetComponentsInChildren<Platform::ParticleSystem>().empty() ||
                       !made->GetComponentsInChildren<Platform::MeshRenderer>().empty() ||
                       !made->GetComponentsInChildren<Platform::TextMesh>().empty();
    EXPECT_TRUE(shows) << "the effect shows nothing";
    // The capture still holds whatever the build logged, so a problem found above fails the check
    // after these three frames as well.
    engine.Run(3);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << "problems while it plays";
  }

  // A member, so each test gets an engine of its own. It is constructed before SetUp sets the
  // resource root.
  Platform::Engine engine;
};

TEST_F(FeedbackData, EverySoundKindHasAClipInEveryCohort) {
  const std::vector<std::string> profiles = Profiles();
  // Guards the loop below: with an empty list it would check nothing and still pass.
  ASSERT_GE(profiles.size(), 2u);
  Platform::AudioClipLibrary clips;
  clips.SetFolder(Platform::Resources::Root() / "resources");
  for (const std::string& path : profiles) {
    SCOPED_TRACE(path);
    auto profile = Platform::Assets::Load<SpecificConfigurationProfile>(path);
    ASSERT_NE(profile, nullptr);
    // Walks the enum's registered values instead of a written list, so a newly registered sound
    // kind is checked in each cohort without a change here.
    for (const auto& [kind, name] : Platform::EnumNames<AudioClipsEnum>::Values()) {
      SCOPED_TRACE(name);
      // Two separate failures are possible: the profile has no entry for the kind, or the entry
      // names a clip that the library can't find. The second prints the library's own reason.
      std::optional<std::string> clip = profile->AudioConfig.ClipFor(kind);
      ASSERT_TRUE(clip);
      std::string why;
      Platform::AudioClipPtr made = clips.Find(*clip, &why);
      ASSERT_NE(made, nullptr) << why;
      // A length above 0.02 s rules out a clip that is found but holds next to no sound.
      EXPECT_GT(made->length(), 0.02);
    }
  }
}

TEST_F(FeedbackData, TheMusicIsALoopingClipThatWaitsForTheSwitch) {
  SceneObject* made = Platform::Instantiate("feedback/audio_manager");
  ASSERT_NE(made, nullptr);
  AudioManager* audio = made->GetComponent<AudioManager>();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->MusicSource);
  ASSERT_TRUE(audio->EffectsSource);
  ASSERT_NE(audio->MusicSource->clip, nullptr);
  EXPECT_GT(audio->MusicSource->clip->length(), 5.0);
  EXPECT_TRUE(audio->MusicSource->loop);
  // No frame has run yet, so this covers only what instantiating the template does: it must not
  // start the music by itself.
  EXPECT_FALSE(audio->MusicSource->isPlaying()) << "the music starts only when the switch allows it";
}

TEST_F(FeedbackData, EveryConfiguredEffectTemplateLoads) {
  std::vector<std::string> effects;
  // Names are gathered from the profiles and the scene template first and loaded together at the
  // end. A name shared by two cohorts is not filtered out, so it is loaded once for each.
  for (const std::string& path : Profiles()) {
    auto profile = Platform::Assets::Load<SpecificConfigurationProfile>(path);
    ASSERT_NE(profile, nullptr) << path;
    const ParticleConfig& p = profile->ParticleConfig;
    for (const std::string* e : {&p.CoinsParticleSmallPrefab, &p.CoinsParticleBigPrefab, &p.KeysPrefab,
                                 &p.SkinUnlockedPrefab, &p.SimpleCollectibleScore}) {
      // A missing name is reported here together with its profile, which the later load could not
      // tell. The check is not fatal, so the remaining names are still looked at.
      EXPECT_FALSE(e->empty()) << path << ": a pickup effect is not configured";
      effects.push_back(*e);
    }
  }
  SceneObject* made = Platform::Instantiate("feedback/particle_controller");
  ASSERT_NE(made, nullptr);
  const ParticleController& c = *made->GetComponent<ParticleController>();
  for (const Platform::TemplateRef* t :
       {&c.RocksFX, &c.RocksFX2, &c.CoinIncrease, &c.PuffFX, &c.CoinHand, &c.CoinHand2, &c.BuyCell, &c.Flowers}) {
    EXPECT_FALSE(t->empty()) << "a scene effect template is not set";
    effects.push_back(t->path());
  }
  ASSERT_FALSE(c.CoinHands.empty());
  ASSERT_FALSE(c.CoinHandsGrave.empty());
  // The lists must have entries, but a single entry may be empty: it is skipped, unlike the named
  // templates above, where an empty one fails.
  for (const auto* list : {&c.CoinHands, &c.CoinHandsGrave})
    for (const Platform::TemplateRef& t : *list)
      if (!t.empty()) effects.push_back(t.path());
  for (const std::string& e : effects) ExpectEffectLoads(e);
}

TEST_F(FeedbackData, MainSceneHoldsTheFeedbackObjectsWithTheFadeOnTop) {
  // The builder has to be in place before LoadScene, which needs it to turn the scene name into
  // objects.
  engine.SetSceneBuilder(Platform::SceneBuilderFromResources());
  engine.LoadScene("main_scene");
  Platform::Scene& scene = engine.activeScene();
  for (const char* name : {"AudioManager", "ParticleController", "VibrationController", "FullScreenFade"})
    EXPECT_NE(scene.Find(name), nullptr) << name;
  EXPECT_TRUE(AudioManager::InstanceExist());
  EXPECT_TRUE(ParticleController::InstanceExist());
  EXPECT_TRUE(FullScreenController::InstanceExist());
  SceneObject* fade = scene.Find("FullScreenFade");
  ASSERT_NE(fade, nullptr);
  const int fadeOrder = fade->GetComponent<Platform::UI::Canvas>()->sortOrder;
  // Only root canvases are compared, and the fade itself is left out. The comparison is strict, so
  // a canvas with the same sort order as the fade fails too.
  for (Platform::UI::Canvas* canvas : scene.FindObjectsOfType<Platform::UI::Canvas>(true))
    if (canvas->isRootCanvas() && &canvas->gameObject() != fade)
      EXPECT_LT(canvas->sortOrder, fadeOrder) << canvas->gameObject().Path() << " draws over the fade";
}

TEST_F(FeedbackData, AnImpulseShakesTheMainCameraOfTheMainScene) {
  engine.SetSceneBuilder(Platform::SceneBuilderFromResources());
  engine.LoadScene("main_scene");
  engine.Run(5);
  ASSERT_TRUE(ImpulseShakeCameraController::InstanceExist());
  SceneObject* camera = engine.activeScene().Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  // Used twice: first to get a rest position free of start-up movement, then to let the shake die
  // out before the camera is compared with that position.
  auto settle = [&] {
    engine.Run(120);  // the brain's blend and any earlier shake are over
    return camera->transform().position();
  };
  const glm::vec3 rest = settle();
  ImpulseShakeCameraController::Instance()->GenerateImpulse(1.0f);
  float moved = 0;
  // The largest distance over 20 frames is kept, because a shaking camera can pass close to its
  // rest position on any one frame.
  for (int i = 0; i < 20; ++i) {
    engine.Run(1);
    moved = std::max(moved, glm::distance(camera->transform().position(), rest));
  }
  EXPECT_GT(moved, 0.01f) << "the level camera's listener did not shake the main camera";
  EXPECT_LT(glm::distance(settle(), rest), 1e-4f) << "the camera comes back to rest";
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
