#pragma once
// The shipped interface canvas (ui/gui_canvas) in a fresh engine, with a game manager whose
// own start-up never runs (its component is switched off right after it wakes, so the test
// sets the profile fields it wants) and an audio manager without clips, so every tap sound
// shows as one "Sount Tap not found" warning. Screen 1080x1920: one canvas unit is one pixel.

#include <string>

#include <gtest/gtest.h>

#include "core/common_game_config.h"
#include "core/game_manager.h"
#include "core/sdk_logger.h"
#include "effects/audio_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/localization/brightwick_localization.h"
#include "ui/gui_controller.h"
#include "ui/score_controller.h"

namespace gui_test {

using namespace Brightwick::Casual::SDK;
using Platform::Animator;
using Platform::SceneObject;

constexpr double kFrame = 1.0 / 60.0;

class GuiWorld {
 public:
  GuiWorld() {
    SdkLogger::EnabledLogs = true;
    Brightwick::AppSDK::Services::BrightwickGDPR::Reset();
    Brightwick::AppSDK::Services::BrightwickLocalization::Reset();
    Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::ResetState();
    engine.SetScreenSize({1080, 1920});
    SceneObject& managerObject = SceneObject::Create("GameManager", engine.activeScene());
    manager = &managerObject.AddComponent<GameManager>();
    manager->SetEnabled(false);
    SceneObject& audioObject = SceneObject::Create("AudioManager", engine.activeScene());
    audio = &audioObject.AddComponent<AudioManager>();
    root = Platform::Instantiate("ui/gui_canvas", nullptr);
    if (root) gui = root->GetComponent<GuiController>();
    Tick();
  }
  ~GuiWorld() {
    Brightwick::AppSDK::Services::BrightwickGDPR::Reset();
    Brightwick::AppSDK::Services::Ads::BrightwickAdsManager::ResetState();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  // Enough frames for any window animation to finish.
  void Settle() { Tick(40); }

  SceneObject& Find(const std::string& path) {
    Platform::Transform* t = root->transform().Find(path);
    if (!t) throw std::runtime_error("no object " + path + " in the interface canvas");
    return t->gameObject();
  }
  Animator& AnimatorAt(const std::string& path) { return *Find(path).GetComponent<Animator>(); }
  bool Shown(const std::string& path) { return Find(path).activeSelf(); }
  glm::vec2 CentreOf(const std::string& path) {
    return Find(path).GetComponent<Platform::UI::RectTransform>()->ScreenRect().center();
  }

  // A press and release at a screen point through the platform's input path.
  void Click(glm::vec2 at) {
    engine.input().Inject({0, Platform::PointerEventKind::Down, at});
    Tick();
    engine.input().Inject({0, Platform::PointerEventKind::Up, at});
    Tick();
  }

  int TapSounds() const { return log.Count(Platform::LogLevel::Warning, "Sount Tap not found"); }

  Platform::LogCapture log;
  Platform::Engine engine;
  GameManager* manager = nullptr;
  AudioManager* audio = nullptr;
  SceneObject* root = nullptr;
  GuiController* gui = nullptr;
};

}  // namespace gui_test
