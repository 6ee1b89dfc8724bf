// Each shipped level in the game window at phone size (540 x 960, portrait), started as a
// player starts it: its opening stage fills the screen with what it is about, the plate of
// the cleaning stage stands whole on screen with its dirt, and the plate's lines are tall
// enough to read, the face mask and the pattern stencil lie whole on the plate, and the coffin
// lies whole in view beside the open grave. YEWFIELD_KEEP_FRAMES=1 keeps the frames: the first
// stage, the leaves and the grass from above, the dirty plate, the face mask to engrave, the
// pattern stencil, the written plate, the coffin and the earth to level.

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "game_scene_render_fixture.h"
#include "level/level_controller.h"
#include "level/level_settings_profile.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/store/player_prefs.h"
#include "tools/engraver/engraver_face_data.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::Yewfield::LevelController;
using Brightwick::Casual::Yewfield::ToolsType;

constexpr float kMargin = 8.0f;       // pixels kept free round what must be seen whole
constexpr float kReadableLine = 18.0f;  // the smallest line height, in pixels, read at arm's length

class ShippedLevelScreens : public GameSceneRender, public ::testing::WithParamInterface<int> {
 public:
  ShippedLevelScreens() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, GetParam() + 1);
  }
  ~ShippedLevelScreens() override { PlayerPrefs::DeleteAll(); }

 protected:
  void Seconds(double s) { Wait(static_cast<int>(s * 60 + 0.5)); }
  LevelController& Level() { return *GameManager::Instance()->CurrentLevelController.Get(); }

  // The screen box of a renderer's world bounds.
  std::pair<glm::vec2, glm::vec2> ScreenBox(const MeshRenderer& renderer) {
    const Bounds b = renderer.bounds();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
      glm::vec2 s = Screen(corner);
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
    return {lo, hi};
  }
  // The box lies inside the screen, kMargin clear of its edges.
  void ExpectInsideMargins(glm::vec2 lo, glm::vec2 hi) {
    EXPECT_GE(lo.x, kMargin);
    EXPECT_GE(lo.y, kMargin);
    EXPECT_LE(hi.x, windowSize.x - kMargin);
    EXPECT_LE(hi.y, windowSize.y - kMargin);
  }
  void ExpectWholeOnScreen(const MeshRenderer& renderer, float minShare, const char* what) {
    auto [lo, hi] = ScreenBox(renderer);
    SCOPED_TRACE(what);
    ExpectInsideMargins(lo, hi);
    // a tall stone by its height, a wide one by its width
    const float share = std::max((hi.x - lo.x) / windowSize.x, (hi.y - lo.y) / windowSize.y);
    EXPECT_GE(share, minShare) << "big enough to work on with a finger";
  }
  // Pixels on screen of one text line of the plate.
  float LineHeight(const TextMesh& text) {
    const glm::vec3 at = text.transform().position();
    const float half = text.characterSize * text.transform().lossyScale().y * 0.5f;
    return std::abs(Screen(at + glm::vec3(0, half, 0)).y - Screen(at - glm::vec3(0, half, 0)).y);
  }

  // Completes the stages before the cleaner the way their tools do.
  void PlayToTheCleaner() {
    LevelController& level = Level();
    const auto& settings = *level.LevelSettings();
    if (settings.FirstTool == ToolsType::TombChanging) {
      level.OldTombObject()->SetActive(false);  // the shredder took the stone in
      level.DragDropOldTombStageData->ForceComplete();
      Seconds(0.3);
      if (settings.ContainsTool(ToolsType::Vacuum)) {
        Render();  // the leaves from above
        level.VacuumStageData->ForceComplete();
        Seconds(0.3);
      }
      if (settings.ContainsTool(ToolsType::GrassCutter)) {
        Render();  // the grass from above
        while (!level.GrassCutStageData->IncrementProgress()) {
        }
        Seconds(0.3);
      }
      Seconds(2.0);  // through the fade
    }
    while (!level.GrinderStageData->IncrementProgress()) {
    }
    Seconds(1.5);  // the camera settles
  }
};

TEST_P(ShippedLevelScreens, FirstStageThePlateAndItsLinesFitAPhoneScreen) {
  GameManager& manager = *GameManager::Instance();
  LevelController& level = Level();
  ASSERT_NE(level.LevelSettings(), nullptr) << "the shipped list has twenty graves";
  const auto settings = *level.LevelSettings();
  Click(CentreOf("MainScreen/GameStartHelper"));  // the player taps to start
  ASSERT_FALSE(manager.GameOver) << "the level has started";
  Seconds(2.5);
  Render();  // the opening stage
  if (settings.FirstTool == ToolsType::Grinder) {
    ASSERT_NE(level.TombPlateData(), nullptr);
    ExpectWholeOnScreen(*level.TombPlateData()->MainMeshRenderer.Get(), 0.4f, "the crusted plate");
  } else {
    ASSERT_NE(level.OldTombObject(), nullptr);
    MeshRenderer* stone = level.OldTombObject()->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(stone, nullptr);
    ExpectWholeOnScreen(*stone, 0.2f, "the old tombstone");
  }

  PlayToTheCleaner();
  Render();  // the dirty plate
  ASSERT_NE(level.TombPlateData(), nullptr);
  auto& plate = *level.TombPlateData();
  EXPECT_TRUE(plate.Dirty->activeInHierarchy());
  ExpectWholeOnScreen(*plate.MainMeshRenderer.Get(), 0.4f, "the dirty plate");
  for (const auto* line : {plate.Name.Get(), plate.Years.Get(), plate.Text.Get()}) {
    ASSERT_NE(line, nullptr);
    SCOPED_TRACE(line->gameObject().name());
    EXPECT_GE(LineHeight(*line), kReadableLine) << "a line of the plate is too small to read on a phone";
  }

  level.CleanerStageData->ForceComplete();
  Seconds(0.5);
  Render();  // the face mask over the clean plate, to engrave
  ASSERT_NE(level.EngraverStageData->EngravePattern.Get(), nullptr);
  MeshRenderer* sheet = level.EngraverStageData->EngravePattern->gameObject().GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(sheet, nullptr);
  ExpectWholeOnScreen(*sheet, 0.15f, "the face mask");
  level.EngraverStageData->ForceComplete();
  Seconds(0.3);
  if (settings.ContainsTool(ToolsType::Painter)) {
    Seconds(0.2);
    Render();  // the pattern stencil over the plate, to move and paint through
    ASSERT_NE(level.PainterStageData->PaintPattern.Get(), nullptr);
    MeshRenderer* card = level.PainterStageData->PaintPattern->gameObject().GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(card, nullptr);
    ExpectWholeOnScreen(*card, 0.3f, "the pattern stencil");
    level.PainterStageData->OnNextPressed();
    level.PainterStageData->ForceComplete();
  }
  Seconds(0.95);  // the lines type in over a second; the next stage comes after it
  Render();       // the written plate
  EXPECT_FALSE(plate.Name->text.empty()) << "the stage that writes the plate wrote it";

  if (!settings.ContainsCoffinDragDrop()) return;
  Seconds(1.5);
  Render();  // the coffin beside the open grave, from above
  ASSERT_NE(level.DragDropCoffinStageData->instance(), nullptr);
  MeshRenderer* coffin = level.DragDropCoffinStageData->instance()->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(coffin, nullptr);
  ExpectWholeOnScreen(*coffin, 0.2f, "the coffin");
  if (!settings.ContainsTool(ToolsType::Aligner)) return;
  level.DragDropCoffinStageData->ForceComplete();
  Seconds(0.5);
  Render();  // the fresh earth to level
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelScreens, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

// The engraver's and the painter's near view on the first levels, whose plates differ in shape
// and hold the face at different heights: once the camera has settled, the face to engrave and
// the pattern card to paint through lie whole on screen, centred across it, and wide enough on a
// phone to see what the finger does.
class CloseViewScreens : public ShippedLevelScreens {
 protected:
  void ExpectFramed(const MeshRenderer& renderer, float minWidthShare, const char* what) {
    auto [lo, hi] = ScreenBox(renderer);
    SCOPED_TRACE(what);
    ExpectInsideMargins(lo, hi);
    EXPECT_GE((hi.x - lo.x) / windowSize.x, minWidthShare) << "too small to follow the tool on a phone";
    EXPECT_NEAR((lo.x + hi.x) / 2, windowSize.x / 2.0f, 0.1f * windowSize.x) << "off the screen's middle";
  }
};

constexpr float kFaceShare = 0.33f;     // the face to engrave, of the screen's width
constexpr float kPatternShare = 0.5f;   // the pattern card, of the screen's width

TEST_P(CloseViewScreens, TheFaceAndThePatternFillTheNearView) {
  LevelController& level = Level();
  const auto settings = *level.LevelSettings();
  Click(CentreOf("MainScreen/GameStartHelper"));
  Seconds(2.5);
  PlayToTheCleaner();
  level.CleanerStageData->ForceComplete();
  Seconds(1.5);  // the camera blends over to the face
  Brightwick::Casual::Yewfield::EngraverFaceData* face = level.EngraverStageData->EngraverFaceData.Get();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->Painted.Get(), nullptr);
  Render();  // the face to engrave, close up
  ExpectFramed(*face->Painted.Get(), kFaceShare, "the face to engrave");
  if (!settings.ContainsTool(ToolsType::Painter)) return;
  level.EngraverStageData->ForceComplete();
  Seconds(1.5);
  ASSERT_NE(level.PainterStageData->PaintPattern.Get(), nullptr);
  MeshRenderer* card = level.PainterStageData->PaintPattern->gameObject().GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(card, nullptr);
  Render();  // the pattern card over the plate, close up
  ExpectFramed(*card, kPatternShare, "the pattern card");
}

INSTANTIATE_TEST_SUITE_P(PlateShapes, CloseViewScreens, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace Platform::testing
