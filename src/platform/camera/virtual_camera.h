#pragma once
// A virtual camera: a pose and lens the real camera can take. Any number exist; the camera
// brain on the main camera shows the live one, the highest Priority among the active and
// enabled ones (on a tie, the one activated last), and blends when that changes.
//
// Activating the object (or enabling the component) is what puts a virtual camera in the
// running; its pose is its own transform, which it moves itself each frame it is live:
//   - with Follow, to the target's position + FollowOffset (world axes);
//   - with LookAt, turned so forward points at the target, up toward world up.
// A target that was destroyed is ignored (the camera keeps its last pose).
//
// Template fields: "Priority", "Follow", "LookAt", "FollowOffset", "FieldOfView",
// "NearClipPlane", "FarClipPlane", "OrthographicSize".

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace Platform {

class Transform;
class MultiChannelNoise;

struct LensSettings {
  float FieldOfView = 60.0f;  // vertical, degrees
  float OrthographicSize = 5.0f;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.0f;
};

// What a camera shows: a pose and a lens.
struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  LensSettings lens;

  // t = 0 is a, 1 is b: positions and lens values straight, rotations along the shorter arc.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera : public Component {
 public:
  int Priority = 10;
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  glm::vec3 FollowOffset{0.0f};
  LensSettings Lens;

  // Moves the transform after its targets and returns the pose and lens it asks for.
  CameraState UpdateState();
  // The pose and lens now, without moving anything.
  CameraState State() const;

  // The noise component on this object, if any; GetOrAddNoise adds one (without a profile).
  MultiChannelNoise* noise() const;
  MultiChannelNoise& GetOrAddNoise();

  // Rises each time the camera is activated; the latest wins a priority tie.
  uint64_t activationSerial() const { return _activation; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VirtualCameraSet;
  uint64_t _activation = 0;
};

// The active and enabled virtual cameras of an engine.
class VirtualCameraSet : public EngineSystem {
 public:
  explicit VirtualCameraSet(Engine&) {}
  void OnPhase(FramePhase) override {}

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  // The highest Priority, the latest activated among equals; null when none is active.
  VirtualCamera* Live() const;
  const std::vector<VirtualCamera*>& cameras() const { return _cameras; }

 private:
  std::vector<VirtualCamera*> _cameras;
  uint64_t _serial = 0;
};

}  // namespace Platform
