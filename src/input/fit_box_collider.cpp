/*
 * Unites the drawn boxes of an object and its children in the object's local space and writes the
 * result to its box collider.
 */
#include "input/fit_box_collider.h"

#include "platform/math/bounds.h"
#include "platform/mesh/renderer.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {

bool FitBoxColliderToRenderers(Platform::BoxCollider& box) {
  Platform::SceneObject& object = box.gameObject();
  const glm::mat4 toLocal = object.transform().worldToLocalMatrix();
  bool any = false;
  Platform::Bounds local;
  for (const Platform::Renderer* renderer : object.GetComponentsInChildren<Platform::Renderer>()) {
    const Platform::Bounds drawn = renderer->bounds().Transformed(toLocal);
    // The first box replaces the default-made Bounds, so the result depends on drawn boxes alone.
    if (any)
      local.Encapsulate(drawn);
    else
      local = drawn;
    any = true;
  }
  if (!any) return false;
  box.SetSize(local.size);
  box.SetCenter(local.center);
  return true;
}

}  // namespace Brightwick::Casual::Yewfield
