#pragma once
// The small scene helpers a level or screen can contain:
//   CollectibleItemTrigger  a coin's trigger: the player's touch adds coins (small or big) and
//                           removes the coin (its parent object)
//   GameEndHelper           a trigger that ends the level (win or failure) when the player
//                           enters it
//   GameStartHelper         the tap-to-start area: a pointer going down raises OnPressedEvent
//   CameraController        a follow camera that keeps its offset to the "Player" object
//                           along one axis or all, while a level is played
//   ListShuffler            Fisher-Yates shuffle with its own random generator
//
// Template fields: CollectibleItemTrigger "isBigItem"; GameEndHelper "isFailed";
// GameStartHelper "OnPressedEvent" (event); CameraController "FollowAxis" ("All", "X", "Y",
// "Z"), "offset", "CameraDefaultPosition". Methods by name: CameraController
// "InitializeCamera", "ResetCameraPosition".

#include <cstdint>
#include <utility>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/field_codec.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/ui/pointer_events.h"

namespace Brightwick::Casual::SDK {

class CollectibleItemTrigger : public Platform::Component {
 public:
  bool isBigItem = false;
  void OnTriggerEnter(Platform::Collider& other) override;
};

class GameEndHelper : public Platform::Component {
 public:
  bool isFailed = false;
  void OnTriggerEnter(Platform::Collider& other) override;
};

class GameStartHelper : public Platform::Component, public Platform::UI::IPointerDownHandler {
 public:
  Platform::Event<> OnPressedEvent;  // wired in the scene to the interface's start
  void OnPointerDown(Platform::UI::PointerEventData& e) override;
};

enum class CameraAxis : int32_t { All = 0, X = 1, Y = 2, Z = 3 };

class CameraController : public Platform::Component {
 public:
  CameraAxis FollowAxis = CameraAxis::All;
  Platform::Ref<Platform::SceneObject> player;
  glm::vec3 offset{0.0f};
  glm::vec3 CameraDefaultPosition{0.0f};
  bool isInitialized = false;

  // Takes the "Player" object and the offset to it from where the camera stands now.
  void InitializeCamera();
  // Back to where the camera stood at initialisation (nothing when that is the origin).
  void ResetCameraPosition();
  void LateUpdate() override;
};

class ListShuffler {
 public:
  ListShuffler() = delete;
  // The shuffler's generator, created (seeded from the engine's generator) on first use.
  static Platform::RandomGenerator& rng();

  template <class List>
  static void Shuffle(List& list) {
    Shuffle(list, rng());
  }

  // The same walk drawing from `random`, for a caller that passes its own generator.
  template <class List>
  static void Shuffle(List& list, Platform::RandomGenerator& random) {
    auto n = static_cast<int>(list.size());
    while (n > 1) {
      int k = random.Range(0, n);
      n -= 1;
      using std::swap;
      swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
  }
};

}  // namespace Brightwick::Casual::SDK

YEWFIELD_ENUM_NAMES(Brightwick::Casual::SDK::CameraAxis, {{Brightwick::Casual::SDK::CameraAxis::All, "All"},
                                                          {Brightwick::Casual::SDK::CameraAxis::X, "X"},
                                                          {Brightwick::Casual::SDK::CameraAxis::Y, "Y"},
                                                          {Brightwick::Casual::SDK::CameraAxis::Z, "Z"}});
