#pragma once
// GrinderStageData: the stage in which the new tomb plate first shows, covered by a stone crust
// that the grinder tool grinds off. It creates the plate (the level controller's
// InitializeTomb), counts the crust pieces the grinder destroys and, on levels that allow
// failure, lets the spinning disc damage the plate: each touch of the plate's main body is a
// special hit that flashes the plate red and costs health; a plate whose health runs out
// explodes and fails the level.
//
//   ActivateStage(None)      the opening stage: its camera, cell mechanics off and fog on, then
//                            the plate and the tool once the opening fade has hidden
//   ActivateStage(Grinder)   after another stage: cell mechanics off, fog on, the common level
//                            camera mode, the tool set moved to the world origin, its camera,
//                            then the plate and the tool at once
//   IncrementProgress()      one crust piece; the NeedProgress-th hides the plate's Rock and
//                            completes the stage. No guard after that: the grinder switches
//                            itself off when it receives true
//   OnSpecialReaction()      one hit (only while CanFailure and MainPieceHP > 0): the flash, a
//                            medium haptic, a camera impulse of 0.01, DamageMainPiece off the
//                            health; below 0.1 the explosion (ExplosionPrefabName of the tomb
//                            profile, when set), the failure vibration and the level fails
//                            (GameManager.LevelCompleted(true, false)). With the defaults the
//                            plate takes two hits (100, 66, 32) and breaks on the third
//   Run()                    one red flash unless one runs: Current to Target and back
//                            (Duration per leg, Loops legs, yoyo) written to the colour property
//                            ColorName of material MaterialId; FloatValue is tweened alongside.
//                            A flash under way blocks a new flash, not the damage
//
// Template fields besides the base's: "MainPieceHP" (100), "DamageMainPiece" (34),
// "OnMainPieceBroken", "OnMainPieceDamage" (events), "CanFailure" (false), "NeedProgress",
// "MeshRenderer" (set on activation), "MaterialId", "ColorName" ("_BaseColor"), "Current",
// "Target" (red), "Duration" (1), "Loops" (2), "FloatValue", "TargetFloatValue". Method by
// name: "Run".

#include <string>

#include <glm/glm.hpp>

#include "level/stages/a_base_stage_data.h"
#include "platform/event.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/object.h"

namespace Brightwick::Casual::Yewfield {

class GrinderStageData : public ABaseStageData {
 public:
  static constexpr float BROKEN_BELOW = 0.1f;   // health under which the plate breaks
  static constexpr float HIT_IMPULSE = 0.01f;   // camera impulse of one hit

  float MainPieceHP = 100;                  // health of the plate
  float DamageMainPiece = 34;               // health lost per special hit
  Platform::Event<> OnMainPieceBroken;      // raised after the plate broke and the level failed
  Platform::Event<> OnMainPieceDamage;      // raised on each hit that counts
  bool CanFailure = false;                  // whether hits damage the plate at all
  int NeedProgress = 0;                     // crust pieces to clear
  Platform::Ref<Platform::MeshRenderer> MeshRenderer;  // the plate's MainMeshRenderer, set on activation
  int MaterialId = 0;                       // the material that is tinted
  std::string ColorName = "_BaseColor";     // its colour property
  glm::vec4 Current{1.0f};                  // the colour applied now; the material's own at first
  glm::vec4 Target{1.0f, 0.0f, 0.0f, 1.0f}; // the flash colour
  float Duration = 1;                       // seconds of one flash leg
  int Loops = 2;                            // legs, back and forth
  float FloatValue = 0;                     // tweened toward TargetFloatValue alongside the colour
  float TargetFloatValue = 0;

  void ActivateStage(ToolsType previousTool) override;
  void OnSpecialReaction() override;
  bool IncrementProgress() override;
  ToolsType StageTool() const override { return ToolsType::Grinder; }
  // One red flash on the plate, unless one is running.
  void Run();

  int count() const { return _count; }
  bool canRun() const { return _canRun; }
  // The activation steps have run (the plate exists and the tool is equipped).
  bool activated() const { return _activated; }

 private:
  void ActivationSteps();
  Platform::Material* TintedMaterial() const;

  int _count = 0;
  bool _canRun = true;
  bool _activated = false;
};

}  // namespace Brightwick::Casual::Yewfield
