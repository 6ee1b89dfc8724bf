/*
 * Both methods just raise their event, and no tap is remembered, so a second ClickToObject raises
 * OnClick again.
 */
#include "graveyard/custom_object_data.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void CustomObjectData::Start() { OnStart.Invoke(); }

void CustomObjectData::ClickToObject() { OnClick.Invoke(); }

YEWFIELD_REGISTER_COMPONENT(CustomObjectData) {
  type.Field("OnStart", &CustomObjectData::OnStart);
  type.Field("OnClick", &CustomObjectData::OnClick);
  type.Method("ClickToObject", &CustomObjectData::ClickToObject);
}

}  // namespace Brightwick::Casual::Yewfield
