#pragma once
// CameraBlendFinishedHandler: raises the global OnBlendFinished once the camera brain on its
// object has finished blending to the awaited virtual camera.
//
// States: idle (disabled; it disables itself when it wakes) -> waiting (SwitchCamera enables
// it) -> every frame it checks the brain; once the brain is not blending and the awaited
// camera is live on it, OnBlendFinished is raised once and it goes back to idle. Without a
// brain on its object it goes back to idle at its first check without raising anything.
//
// Template fields: "_nextCamera" (a reference).

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

namespace Brightwick::Casual::SDK {

class CameraBlendFinishedHandler : public Platform::Component {
 public:
  static inline Platform::Event<> OnBlendFinished;  // one for the type

  // Awaits the end of the blend to nextCam.
  void SwitchCamera(Platform::VirtualCamera* nextCam);

  void Awake() override;
  void Start() override;
  void Update() override;

  Platform::Ref<Platform::CameraBrain> _cameraBrain;  // the brain on this object, taken on the first frame
  Platform::Ref<Platform::VirtualCamera> _nextCamera;  // the camera awaited
};

}  // namespace Brightwick::Casual::SDK
