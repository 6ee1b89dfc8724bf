#pragma once
// Plays a level's stages as their tools would: each stage completed through its own progress
// operations once it accepts them; the stage of a level by its tool; keys laid in a level.

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "level/level_controller.h"
#include "level/stages/drag_drop_stages.h"
#include "level/stages/grass_fill_stage_data.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "rewards/collectible_key_component.h"

namespace Brightwick::Casual::Yewfield {
namespace shipped_test {

inline ABaseStageData* StageOf(LevelController& level, ToolsType tool) {
  switch (tool) {
    case ToolsType::TombChanging: return level.DragDropOldTombStageData.Get();
    case ToolsType::Vacuum: return level.VacuumStageData.Get();
    case ToolsType::GrassCutter: return level.GrassCutStageData.Get();
    case ToolsType::Grinder: return level.GrinderStageData.Get();
    case ToolsType::Cleaner: return level.CleanerStageData.Get();
    case ToolsType::Engraver: return level.EngraverStageData.Get();
    case ToolsType::Painter: return level.PainterStageData.Get();
    case ToolsType::CoffinDragDrop: return level.DragDropCoffinStageData.Get();
    case ToolsType::Aligner: return level.AlignerStageData.Get();
    case ToolsType::GrassFilling: return level.GrassFillStageData.Get();
    default: return nullptr;
  }
}

// Completes the active stage of `tool` through its own operations once it accepts them; false
// while it does not yet (its opening delay, its fade).
inline bool CompleteWhenReady(LevelController& level, ToolsType tool) {
  switch (tool) {
    case ToolsType::TombChanging:
      if (!level.DragDropOldTombStageData->enabled()) return false;
      level.DragDropOldTombStageData->ForceComplete();  // the shredder took the stone in
      return true;
    case ToolsType::Vacuum:
      if (!level.VacuumStageData->enabled()) return false;
      level.VacuumStageData->ForceComplete();
      return true;
    case ToolsType::GrassCutter: {
      GrassCutStageData& stage = *level.GrassCutStageData;
      if (!stage.enabled()) return false;
      for (int i = 0; i < stage.NeedProgress(); ++i) stage.IncrementProgress();
      return true;
    }
    case ToolsType::Grinder: {
      GrinderStageData& stage = *level.GrinderStageData;
      if (!stage.activated()) return false;
      for (int i = 0; i < stage.NeedProgress && !stage.IncrementProgress(); ++i) {
      }
      return true;
    }
    case ToolsType::Cleaner: level.CleanerStageData->ForceComplete(); return true;
    case ToolsType::Engraver: level.EngraverStageData->ForceComplete(); return true;
    case ToolsType::Painter:
      level.PainterStageData->OnNextPressed();
      level.PainterStageData->ForceComplete();
      return true;
    case ToolsType::CoffinDragDrop:
      if (!level.DragDropCoffinStageData->enabled() || !level.DragDropCoffinStageData->instance()) return false;
      level.DragDropCoffinStageData->ForceComplete();  // the coffin reached the grave
      return true;
    case ToolsType::Aligner:
      if (!level.AlignerStageData->enabled()) return false;
      level.AlignerStageData->ForceComplete();
      return true;
    case ToolsType::GrassFilling:
      if (!level.GrassFillStageData->enabled()) return false;
      level.GrassFillStageData->ForceComplete();
      return true;
    default: return false;
  }
}

// Keys lying where the player's tool stands: the tool's touch takes them in.
inline void PlaceKeys(Platform::Engine& engine, int count) {
  SDK::GameManager& manager = *SDK::GameManager::Instance();
  Platform::SceneObject& player = manager.CurrentPlayerController->gameObject();
  if (!player.GetComponent<Platform::BoxCollider>()) player.AddComponent<Platform::BoxCollider>();
  for (int i = 0; i < count; ++i) {
    Platform::SceneObject& key = Platform::SceneObject::Create("Key", engine.activeScene());
    key.transform().SetParent(&manager.CurrentLevelGO->transform());
    key.transform().SetPosition(player.transform().position());
    key.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
    key.AddComponent<Platform::BoxCollider>().SetIsTrigger(true);
    key.AddComponent<SDK::CollectibleKeyComponent>();
  }
}

}  // namespace shipped_test
}  // namespace Brightwick::Casual::Yewfield
