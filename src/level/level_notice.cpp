#include "level/level_notice.h"

#include "core/game_manager.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

void LevelNotice::Show(const std::string& text) {
  if (Platform::UI::Text* label = Text.Get()) label->text = text;
  _wanted = true;
  Apply();
}

void LevelNotice::Hide() {
  _wanted = false;
  Apply();
}

void LevelNotice::Update() { Apply(); }

// The line belongs to the level being played: under the main screen before the start tap and
// under the windows after the level it waits, and comes back when play starts again.
void LevelNotice::Apply() {
  Platform::SceneObject* panel = Panel.Get();
  if (!panel) return;
  const bool playing = !SDK::GameManager::InstanceExist() || !SDK::GameManager::Instance()->GameOver;
  const bool visible = _wanted && playing;
  if (panel->activeSelf() != visible) panel->SetActive(visible);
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
