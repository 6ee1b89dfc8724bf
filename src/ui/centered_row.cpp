/*
 * Gathers the active children that have a RectTransform, then places them evenly about the
 * parent's middle, in child order.
 */
#include "ui/centered_row.h"

#include <vector>

#include "platform/scene_object.h"
#include "platform/transform.h"
#include "platform/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace Brightwick::Casual::SDK {

void CenteredRow::Arrange() {
  std::vector<Platform::UI::RectTransform*> items;
  Platform::Transform& row = transform();
  for (int i = 0; i < row.childCount(); ++i) {
    Platform::SceneObject& child = row.GetChild(i).gameObject();
    if (!child.activeSelf()) continue;
    if (auto* rect = child.GetComponent<Platform::UI::RectTransform>()) items.push_back(rect);
  }
  // Three items at Spacing 64 give first = -64, hence -64, 0 and 64. The empty test keeps the
  // unsigned size() - 1 from wrapping.
  float first = -0.5f * Spacing * static_cast<float>(items.size() > 0 ? items.size() - 1 : 0);
  for (size_t i = 0; i < items.size(); ++i) {
    items[i]->anchorMin.x = items[i]->anchorMax.x = 0.5f;
    items[i]->anchoredPosition.x = first + Spacing * static_cast<float>(i);
  }
}

YEWFIELD_REGISTER_COMPONENT(CenteredRow) { type.Field("Spacing", &CenteredRow::Spacing); }

}  // namespace Brightwick::Casual::SDK
