#pragma once
// The six stages whose own logic is small: cleaner, engraver, painter, aligner, grass cut and
// vacuum. Each derives from ABaseStageData (see there for the contract).
//
//   Cleaner      never opens a level. IncrementProgress completes it when the tomb plate is
//                clean; ForceComplete completes once (hides the dirt).
//   Engraver     never opens a level. Activation lays the face mask of the level's FaceMask
//                under the stage (EngravePattern, its pattern follower off) and the face of the
//                same FaceMask under the tomb plate's Paint object (EngraverFaceData), both from
//                the graveyard manager's lists, then shows the touch zone. Completes by its face
//                reporting complete, or by ForceComplete (once): the touch zone hides, the face
//                mask goes 100 units up and is hidden.
//   Painter      never opens a level. Lays the pattern mask of the level's PatternMask under
//                the stage (PaintPattern, 0.1 lower), shows the touch zone, "Move the pattern"
//                and the Next button; Next stops the pattern follower (the stencil stays where
//                the player left it) and equips the paint tool. ForceComplete has no
//                once-guard: the paint tool calls it once.
//   Without a graveyard manager, a level entry or a plate, the engraver and painter say in one
//   error what is missing and go on without the content; an engraver without a face never
//   completes by progress.
//   Aligner      loads the level's grave filling under itself, opens behind the opening fade
//                when first; completes by ForceComplete while enabled, once.
//   GrassCutter  opens behind the fade when first; completes on the NeedProgress-th unit
//                exactly, later units are ignored.
//   Vacuum       opens behind the fade when first; its progress component (the leaves) is
//                given at level start; completes by ForceComplete while enabled, once.
//
// Template fields besides the base's: EngraverStageData "EngravePattern", "StubMask";
// PainterStageData "PaintPattern"; AlignerStageData and VacuumStageData "ProgressData".

#include "level/stages/a_base_stage_data.h"
#include "level/stages/stage_progress_data.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "tools/engraver/engraver_face_data.h"

namespace Brightwick::Casual::Yewfield {

class CleanerStageData : public ABaseStageData {
 public:
  void ActivateStage(ToolsType previousTool) override;
  void OnSpecialReaction() override {}
  bool IncrementProgress() override;
  ToolsType StageTool() const override { return ToolsType::Cleaner; }
  void ForceComplete();
  bool wasFinished() const { return _wasFinished; }

 private:
  bool _wasFinished = false;
};

class EngraverStageData : public ABaseStageData {
 public:
  static constexpr float kHideLift = 100.0f;  // world units the mask moves up when done

  Platform::Ref<Platform::Transform> EngravePattern;  // the face mask instance
  Platform::Ref<Platform::SceneObject> StubMask;      // a designer's placeholder, removed on activation
  Platform::Ref<Yewfield::EngraverFaceData> EngraverFaceData;  // the engraving face instance

  void ActivateStage(ToolsType previousTool) override;
  void OnSpecialReaction() override {}
  bool IncrementProgress() override;
  ToolsType StageTool() const override { return ToolsType::Engraver; }
  void ForceComplete();
  void DestroyStubMask();
  // The engraved share of the face; 0 while there is no engraving face.
  float GetPercent() const;
  // Whether the engraving face reports complete; false while there is none.
  bool IsComplete() const;
  bool wasFinished() const { return _wasFinished; }

 private:
  bool _wasFinished = false;
};

class PainterStageData : public ABaseStageData {
 public:
  static constexpr float kHideLift = 100.0f;
  static constexpr float kPatternLowering = 0.1f;  // the pattern sits this far into the plate
  static constexpr float kHintDelay = 0.1f;
  static constexpr float kNextDelay = 0.05f;

  Platform::Ref<Platform::Transform> PaintPattern;  // the pattern mask instance

  void ActivateStage(ToolsType previousTool) override;
  void OnSpecialReaction() override {}
  bool IncrementProgress() override { return false; }
  ToolsType StageTool() const override { return ToolsType::Painter; }
  void ForceComplete();
  void InstantiatePaintPatternPrefab();
  // The Next button's action: the pattern stays where the player left it; the paint tool's turn.
  void OnNextPressed();
  bool nextPressed() const { return _nextPressed; }

 private:
  bool _nextPressed = false;
};

// The vacuum and aligner stages: complete by the tool's ForceComplete while enabled, once.
class ProgressStageData : public ABaseStageData {
 public:
  Platform::Ref<VacuumStageProgressData> ProgressData;

  void OnSpecialReaction() override {}
  bool IncrementProgress() override { return false; }
  void ForceComplete();
  bool IsComplete() const;
  bool CheckMinimalPercent(float percentForShowNext) const;
  bool enabled() const { return _enabled; }
  bool wasFinished() const { return _wasFinished; }

 protected:
  void ActivateWithTool(ToolsType previousTool);

 private:
  bool _enabled = false;
  bool _wasFinished = false;
};

class AlignerStageData : public ProgressStageData {
 public:
  void ActivateStage(ToolsType previousTool) override;
  ToolsType StageTool() const override { return ToolsType::Aligner; }
};

class VacuumStageData : public ProgressStageData {
 public:
  void ActivateStage(ToolsType previousTool) override { ActivateWithTool(previousTool); }
  ToolsType StageTool() const override { return ToolsType::Vacuum; }
};

class GrassCutStageData : public ABaseStageData {
 public:
  void ActivateStage(ToolsType previousTool) override;
  void OnSpecialReaction() override {}
  bool IncrementProgress() override;
  ToolsType StageTool() const override { return ToolsType::GrassCutter; }
  int NeedProgress() const { return _needProgress; }
  void SetNeedProgress(int needProgress) { _needProgress = needProgress; }
  bool enabled() const { return _enabled; }
  int count() const { return _count; }

 private:
  bool _enabled = false;
  int _count = 0;
  int _needProgress = 0;
};

}  // namespace Brightwick::Casual::Yewfield
