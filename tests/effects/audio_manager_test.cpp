/*
 * Drives the audio manager in a small scene and watches its music and effects sources. A config
 * pairs sound kinds with clip names; PlaySound looks up the kind, puts the clip on the effects
 * source and starts it. The mute switches are plain flags on the game object from the base
 * fixture, so changing one has no effect until the manager is called. Sources elsewhere in the
 * scene follow the sound switch through the manager's SoundEffects event, to which their
 * controllers subscribe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/audio_manager.h"
#include "effects/audio_source_controller.h"
#include "feedback_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/log.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::AudioSource;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;

// The audio manager as the main scene wires it: a music source and an effects source.
class Audio : public testing::FeedbackScene {
 protected:
  void SetUp() override {
    FeedbackScene::SetUp();
    SceneObject& root = SceneObject::Create("AudioManager", engine.activeScene());
    // Kept inactive until both sources are wired, so the manager does not wake with either of them
    // missing.
    root.SetActive(false);
    audio = &root.AddComponent<AudioManager>();
    music = &SceneObject::Create("Music", root).AddComponent<AudioSource>();
    music->clip = engine.System<Platform::AudioSystem>().clips().Load("synth/Music");
    music->loop = true;
    music->playOnAwake = false;
    effects = &SceneObject::Create("Effects", root).AddComponent<AudioSource>();
    effects->playOnAwake = false;
    audio->MusicSource = music;
    audio->EffectsSource = effects;
    root.SetActive(true);
  }
  // The two lists run in parallel: entry i of types takes entry i of clips. Their lengths may
  // differ, which one of the tests uses to leave a kind without a clip.
  static AudioConfig Config(std::vector<AudioClipsEnum> types, std::vector<std::string> clips) {
    AudioConfig c;
    c.AudioClipsTypes = std::move(types);
    c.AudioClips = std::move(clips);
    return c;
  }
  // An empty text stands for a source without a clip, so the tests can compare without touching a
  // null clip.
  std::string EffectClip() const { return effects->clip ? effects->clip->name() : ""; }

  AudioManager* audio = nullptr;
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
};

TEST_F(Audio, KindWithoutAClipWarnsWithItsNameAndPlaysNothing) {
  // Starts from a config where Finish does have a working clip. The last row then shows that a new
  // config replaces the old one completely, with no falling back to the earlier clip.
  audio->InitializeAudio(Config({AudioClipsEnum::Tap, AudioClipsEnum::Finish}, {"synth/Tap", "synth/Finish"}));
  const struct {
    const char* what;
    AudioConfig config;
    AudioClipsEnum kind;
    const char* warning;
  } rows[] = {
      {"kind not listed", Config({AudioClipsEnum::Tap, AudioClipsEnum::Finish}, {"synth/Tap", "synth/Finish"}),
       AudioClipsEnum::Water, "[BWS] [ERROR] Sount Water not found"},
      {"listed past the end of the clips", Config({AudioClipsEnum::Tap, AudioClipsEnum::Beep}, {"synth/Tap"}),
       AudioClipsEnum::Beep, "Sount Beep not found"},
      {"listed with an empty clip", Config({AudioClipsEnum::Impact}, {""}), AudioClipsEnum::Impact,
       "Sount Impact not found"},
      {"the clip cannot be loaded", Config({AudioClipsEnum::Finish}, {"synth/NoSuchSound"}), AudioClipsEnum::Finish,
       "Sount Finish not found"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    audio->InitializeAudio(row.config);
    // Each row begins with a silent source and no clip, so the checks below depend on this row's
    // PlaySound alone.
    effects->Stop();
    effects->clip = nullptr;
    LogCapture log;
    audio->PlaySound(row.kind);
    EXPECT_EQ(log.Count(LogLevel::Warning, row.warning), 1);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(EffectClip(), "");
  }
}

TEST_F(Audio, FirstOccurrenceOfAKindGivesItsClipAndANewSoundCutsThePrevious) {
  // Tap is listed twice: index 0, synth/Tap, must win over index 1, synth/Beep. The repeat still
  // takes up a place, so Finish pairs with index 2.
  audio->InitializeAudio(Config({AudioClipsEnum::Tap, AudioClipsEnum::Tap, AudioClipsEnum::Finish},
                                {"synth/Tap", "synth/Beep", "synth/Finish"}));
  audio->PlaySound(AudioClipsEnum::Tap);
  EXPECT_EQ(EffectClip(), "synth/Tap");
  EXPECT_TRUE(effects->isPlaying());
  audio->PlaySound(AudioClipsEnum::Finish);
  EXPECT_EQ(EffectClip(), "synth/Finish");
  EXPECT_LT(effects->time(), 0.001f) << "the new sound starts from its beginning";
}

TEST_F(Audio, SoundsAreSkippedWhileMuted) {
  audio->InitializeAudio(Config({AudioClipsEnum::Tap}, {"synth/Tap"}));
  game->SoundsMuted = true;
  LogCapture log;
  audio->PlaySound(AudioClipsEnum::Tap);
  // Water is not in the config and would warn if sounds were on, so the lack of a warning shows
  // that the mute check comes before the lookup.
  audio->PlaySound(AudioClipsEnum::Water);
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a muted player's missing sound is not even looked up";
  game->SoundsMuted = false;
  audio->PlaySound(AudioClipsEnum::Tap);
  EXPECT_TRUE(effects->isPlaying());
}

TEST_F(Audio, MusicFollowsTheMusicSwitch) {
  // All four combinations, since the outcome must depend on the switch alone and not on whether
  // music was already playing.
  const struct {
    bool playingBefore;
    bool muted;
  } rows[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "playing " << row.playingBefore << ", muted " << row.muted);
    music->Stop();
    if (row.playingBefore) music->Play();
    // Lets playing music move on from its start, so a restart would show as a change in its time.
    engine.Tick(0.5);
    const float before = music->time();
    game->MusicMuted = row.muted;
    // Applies the switch in both directions despite its name: with music stopped and MusicMuted
    // false, this call starts it.
    audio->MuteMusic();
    EXPECT_EQ(music->isPlaying(), !row.muted);
    if (row.playingBefore && !row.muted) EXPECT_FLOAT_EQ(music->time(), before) << "playing music is not restarted";
  }
  game->MusicMuted = true;
  music->Play();
  audio->InitializeAudio(Config({}, {}));
  EXPECT_FALSE(music->isPlaying()) << "InitializeAudio applies the switch";
}

TEST_F(Audio, SourceControllerMutesOtherSourcesWithTheSoundSwitch) {
  SceneObject& grinder = SceneObject::Create("Grinder", engine.activeScene());
  AudioSource& buzz = grinder.AddComponent<AudioSource>();
  AudioSourceController& controller = grinder.AddComponent<AudioSourceController>();
  game->SoundsMuted = true;
  // The controller was given no source by hand, and this first frame is when it finds one and
  // reads the switch.
  engine.Tick(1.0 / 60);
  EXPECT_EQ(controller.Source.Get(), &buzz) << "takes its object's source on the first frame";
  EXPECT_TRUE(buzz.mute) << "applies the switch when it starts";

  game->SoundsMuted = false;
  EXPECT_TRUE(buzz.mute) << "nothing changes until the sound-effects event";
  // Raises the SoundEffects event, on which the controller reads the switch again. The switch is
  // off by now, so the call unmutes.
  audio->MuteSounds();
  EXPECT_FALSE(buzz.mute);
  game->SoundsMuted = true;
  audio->SoundEffects.Invoke();  // the game manager's sound toggle raises it itself
  EXPECT_TRUE(buzz.mute);
  EXPECT_FALSE(effects->mute) << "the manager's own sources are not touched";

  // Taken as a starting point and compared by difference, so other listeners on the event do not
  // matter.
  const size_t listening = audio->SoundEffects.RuntimeListenerCount();
  // The source and controller references are dead after the Tick below and must not be used again.
  engine.Destroy(grinder);
  engine.Tick(1.0 / 60);
  EXPECT_EQ(audio->SoundEffects.RuntimeListenerCount(), listening - 1) << "unsubscribed when destroyed";
  audio->MuteSounds();  // must not reach the destroyed source
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
