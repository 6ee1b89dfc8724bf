#pragma once
// A small main scene for the feedback controllers: an engine whose haptics go to a recorder,
// and a game manager holding the player's three switches (disabled, so its start-up flow
// never runs; it is only the profile the controllers read).

#include <memory>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/device/haptics.h"
#include "platform/engine.h"
#include "platform/null/null_services.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK::testing {

class FeedbackScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    engine.System<Platform::HapticsSystem>().SetDevice(haptics);
    Platform::SceneObject& o = Platform::SceneObject::Create("GameManager", engine.activeScene());
    game = &o.AddComponent<GameManager>();
    game->SetEnabled(false);
  }
  void TearDown() override { Platform::Resources::SetRoot("assets"); }

  template <class T>
  T& Add(const char* name) {
    return Platform::SceneObject::Create(name, engine.activeScene()).AddComponent<T>();
  }

  Platform::Engine engine;
  std::shared_ptr<Platform::NullHapticDevice> haptics = std::make_shared<Platform::NullHapticDevice>();
  GameManager* game = nullptr;
};

}  // namespace Brightwick::Casual::SDK::testing
