/*
 * Places the main camera once, records where each watched object stands, then compares heights
 * every frame and returns what has fallen. _starts runs parallel to Watched by index, so the order
 * of Watched must not change after Start.
 */
#include "input/drag_sample_driver.h"

#include "platform/camera/camera.h"
#include "platform/camera/free_camera_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void DragSampleDriver::Start() {
  if (Platform::Camera* camera = Platform::Camera::main()) {
    if (auto* orbit = camera->gameObject().GetComponent<Platform::FreeCameraController>()) orbit->SetEnabled(false);
    camera->transform().SetPosition(CameraPosition);
    camera->transform().SetEulerAngles(CameraEuler);
  }
  _starts.clear();
  // A reference that does not resolve still gets an entry, the origin, so that the indices after
  // it stay matched.
  for (const auto& watched : Watched)
    _starts.push_back(watched.Get() ? watched->transform().position() : glm::vec3(0.0f));
}

void DragSampleDriver::Update() {
  // The second bound covers references added to Watched after Start, which have no recorded
  // position.
  for (size_t i = 0; i < Watched.size() && i < _starts.size(); ++i) {
    Platform::SceneObject* object = Watched[i].Get();
    if (!object || object->transform().position().y >= ResetBelow) continue;
    object->transform().SetPosition(_starts[i]);
    // Without this the body would keep its falling speed after it was put back.
    if (auto* body = object->GetComponent<Platform::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
  }
}

YEWFIELD_REGISTER_COMPONENT(DragSampleDriver) {
  type.Field("CameraPosition", &DragSampleDriver::CameraPosition);
  type.Field("CameraEuler", &DragSampleDriver::CameraEuler);
  type.Field("Watched", &DragSampleDriver::Watched);
  type.Field("ResetBelow", &DragSampleDriver::ResetBelow);
}

}  // namespace Brightwick::Casual::Yewfield
