#include "level/level_notice.h"

#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void LevelNotice::Show(const std::string& text) {
  if (Platform::UI::Text* label = Text.Get()) label->text = text;
  if (Platform::SceneObject* panel = Panel.Get()) panel->SetActive(true);
}

void LevelNotice::Hide() {
  if (Platform::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

bool LevelNotice::Shown() const {
  const Platform::SceneObject* panel = Panel.Get();
  return panel && panel->activeInHierarchy();
}

LevelNotice* LevelNotice::Find(Platform::Engine& engine) { return engine.FindObjectOfType<LevelNotice>(true); }

YEWFIELD_REGISTER_COMPONENT(LevelNotice) {
  type.Field("Panel", &LevelNotice::Panel);
  type.Field("Text", &LevelNotice::Text);
}

}  // namespace Brightwick::Casual::Yewfield
