/*
 * Uses the component's enabled state as its waiting flag: SwitchCamera turns the per-frame check
 * on, and Update turns it off again.
 */
#include "effects/camera_blend_finished_handler.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

void CameraBlendFinishedHandler::Awake() { SetEnabled(false); }

void CameraBlendFinishedHandler::Start() { _cameraBrain = GetComponent<Platform::CameraBrain>(); }

void CameraBlendFinishedHandler::SwitchCamera(Platform::VirtualCamera* nextCam) {
  _nextCamera = nextCam;
  SetEnabled(true);
}

void CameraBlendFinishedHandler::Update() {
  if (Platform::CameraBrain* brain = _cameraBrain.Get()) {
    Platform::VirtualCamera* next = _nextCamera.Get();
    // Not blending is no proof by itself, as it also holds before the blend has begun; the awaited
    // camera must be live too. A null camera keeps the wait going.
    if (brain->IsBlending() || !next || !brain->IsLive(*next)) return;
    OnBlendFinished.Invoke();
  }
  SetEnabled(false);
}

YEWFIELD_REGISTER_COMPONENT(CameraBlendFinishedHandler) {
  type.Field("_nextCamera", &CameraBlendFinishedHandler::_nextCamera);
}

}  // namespace Brightwick::Casual::SDK
