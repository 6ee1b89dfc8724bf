// The spray gun in the cleaner stage of shipped levels, in the shipped game scene: the player's
// swipes wash each shipped plate clean and the level goes on to the engraver; the next
// button is offered once near the end and goes when the plate comes clean; its tap finishes the
// stage once; a resting finger does not complete a plate that has come clean.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "level/level_controller.h"
#include "level/shipped_game.h"
#include "level/stage_driver.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level/tomb_plate_data.h"
#include "platform/input.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paintable_texture.h"
#include "platform/resources/layers.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/spray/spray_gun_controller.h"
#include "ui/game_gui.h"

namespace Brightwick::Casual::Yewfield {
namespace {

using shipped_test::kFrame;
using shipped_test::ShippedGame;
using K = Platform::PointerEventKind;

// A shipped level (by default the first: grinder, cleaner, engraver) started, its stages before
// the cleaner completed through their own operations, and the spray gun in the player's hand.
class CleanerStage {
 public:
  explicit CleanerStage(int counter = 1) {
    SDK::GameManager& manager = game.Boot(counter, true);
    manager.StartGame();
    game.Run(2.0);
    for (int i = 0; i < 100 && game.CurrentTool() != ToolsType::Cleaner; ++i) {
      if (game.CurrentTool() != ToolsType::None) shipped_test::CompleteWhenReady(game.Level(), game.CurrentTool());
      game.Run(0.25);
    }
    game.Run(0.6);  // the gun drops in
    stage = game.Level().CleanerStageData.Get();
    plate = game.Level().TombPlateData();
    gun = game.engine.FindObjectOfType<SprayGunController>();
    if (stage) stage->OnCompleteStage.AddListener([this] { ++completions; });
  }
  float Dirt() { return plate->ChangeCounter->Ratio(); }
  // The grime left on `share` of the plate's counted coat (the rest washed clean).
  void LeaveDirty(float share) {
    Platform::PaintableTexture& coat = *plate->ChangeCounter->gameObject().GetComponent<Platform::PaintableTexture>();
    Platform::PaintSurface& surface = coat.surface();
    Platform::RgbaImage image(surface.width(), surface.height(), Platform::Rgba8{0, 0, 0, 0});
    const size_t dirty = static_cast<size_t>(std::lround(share * static_cast<float>(image.pixels.size())));
    for (size_t i = 0; i < dirty; ++i) image.pixels[i] = Platform::Rgba8{90, 70, 40, 255};
    surface.SetPixels(image);
    EXPECT_NEAR(Dirt(), share, 0.001f) << "the counter follows the coat";
  }
  void Finger(K kind) {
    Platform::Input::Inject({0, kind, _finger});
    game.Run(kFrame);
  }
  // The finger, held, moves by `delta` pixels a frame for `frames` frames.
  void Swipe(glm::vec2 delta, int frames) {
    for (int i = 0; i < frames; ++i) {
      _finger += delta;
      Finger(K::Move);
    }
  }
  size_t NextListeners() { return GameGUI::Instance()->NextBtn->onClick.RuntimeListenerCount(); }
  glm::vec3 GunAt() const { return gun->ObjectForMove->position(); }

  ShippedGame game;
  CleanerStageData* stage = nullptr;
  TombPlateData* plate = nullptr;
  SprayGunController* gun = nullptr;
  int completions = 0;

 private:
  glm::vec2 _finger{270, 250};
};

int DetailsOn(Platform::SceneObject& dirty) {
  const int details = Platform::LayerMask::NameToLayer(SprayGunController::DETAILS_LAYER);
  int count = 0;
  for (int i = 0; i < dirty.transform().childCount(); ++i)
    count += dirty.transform().GetChild(i).gameObject().layer() == details ? 1 : 0;
  return count;
}

// Levels 1 to 6 carry the six plates, from the narrowest to the widest and the tallest.
TEST(SprayCleanerStage, ThePlayerSweepsEachShippedPlateCleanAndTheLevelGoesOnToTheEngraver) {
  for (int counter = 1; counter <= 6; ++counter) {
    SCOPED_TRACE("level " + std::to_string(counter));
    CleanerStage s(counter);
    ASSERT_NE(s.stage, nullptr);
    ASSERT_NE(s.plate, nullptr);
    ASSERT_NE(s.gun, nullptr) << "the tool set carries the spray gun";
    ASSERT_EQ(GraveyardToolSetController::Instance()->CurrentTool(), ToolsType::Cleaner);
    ASSERT_TRUE(s.gun->_isEnabled);
    EXPECT_GT(s.Dirt(), 0.99f) << "the whole face is grimy";
    const int details = DetailsOn(*s.plate->Dirty);
    EXPECT_GE(details, 6) << "loose bits lie on the plate";

    // Up to the top left, then across and back, a row lower each time.
    s.Finger(K::Down);
    s.Swipe({-2, 2}, 64);
    for (int row = 0; row < 30 && s.gun->_isEnabled; ++row) {
      s.Swipe({row % 2 ? -2.0f : 2.0f, 0}, 80);
      s.Swipe({0, -2}, 6);
    }
    EXPECT_FALSE(s.gun->_isEnabled) << "the clean plate stops the gun; grime left " << s.Dirt();
    EXPECT_TRUE(s.stage->wasFinished());
    EXPECT_EQ(s.completions, 1);
    EXPECT_LT(s.Dirt(), s.plate->CleanPercent) << "completed by washing, not by the next button";
    EXPECT_FALSE(s.plate->Dirty->activeSelf()) << "the last grime is hidden";
    EXPECT_LE(DetailsOn(*s.plate->Dirty), details / 2) << "the jet knocked the loose bits down";
    EXPECT_EQ(s.NextListeners(), 0u);
    s.Finger(K::Up);
    s.game.Run(0.5);
    EXPECT_EQ(GraveyardToolSetController::Instance()->CurrentTool(), ToolsType::Engraver);
    EXPECT_FALSE(s.gun->gameObject().activeInHierarchy()) << "the gun is put away";
    EXPECT_EQ(s.game.log.Count(Platform::LogLevel::Error, "SprayGunController"), 0);
  }
}

// On the first plate (1 m wide, its face 1.3 m tall under a grimy rounded top) the grime's sides
// and top come before the shipped gun's limits; at the bottom the limits come first (the gun
// stays off the ground), the brush reaching down the rest.
TEST(SprayCleanerStage, TheJetLandsOnThePlatesGrimeAndStopsAtItsEdgesOrTheLimits) {
  const struct {
    const char* what;
    glm::vec2 delta;  // pixels a frame, for two seconds
    int axis;         // 0 x, 1 y
    int edge;         // -1 the grime's low edge, +1 its high edge, 0 the gun's lower limit
  } cases[] = {
      {"far left", {-3, 0}, 0, -1},
      {"far right", {3, 0}, 0, 1},
      {"far up", {0, 3}, 1, 1},
      {"far down", {0, -3}, 1, 0},
  };
  for (const auto& c : cases) {
    CleanerStage s;
    ASSERT_NE(s.gun, nullptr);
    glm::vec2 low(1e9f), high(-1e9f);
    int coats = 0;
    for (Platform::PaintableTexture* grime : s.plate->Dirty->GetComponentsInChildren<Platform::PaintableTexture>()) {
      ++coats;
      for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 1)}) {
        low = glm::min(low, glm::vec2(grime->UvToWorld(corner)));
        high = glm::max(high, glm::vec2(grime->UvToWorld(corner)));
      }
    }
    ASSERT_EQ(coats, 2) << "the face's grime and the rounded top's";
    const Platform::PaintableTexture& coat = *s.plate->ChangeCounter->gameObject().GetComponent<Platform::PaintableTexture>();
    s.Finger(K::Down);
    s.Swipe(c.delta, 160);
    const glm::vec3 lands = s.gun->SprayPoint();
    EXPECT_NEAR(coat.PlaneDistance(lands), 0.0f, 1e-4f) << c.what << ": on the face's plane";
    EXPECT_NEAR(glm::length(s.gun->Painter->transform().position() - lands), 0.0f, 1e-4f) << c.what;
    if (c.edge != 0) {
      EXPECT_NEAR(lands[c.axis], c.edge < 0 ? low[c.axis] : high[c.axis], 0.005f) << c.what;
    } else {
      EXPECT_NEAR(s.GunAt()[c.axis], s.gun->YLimits.x, 1e-4f) << c.what;
      EXPECT_LT(lands[c.axis] - low[c.axis], 0.6f * 0.11f) << c.what << ": the brush (0.11) still reaches the bottom";
    }
  }
}

TEST(SprayCleanerStage, NextIsOfferedOnceBelowItsShareAndGoesWhenThePlateComesClean) {
  CleanerStage s;
  ASSERT_NE(s.gun, nullptr);
  const float offer = s.gun->PercentForShowNext;
  ASSERT_GT(offer, s.plate->CleanPercent) << "the shipped gun offers Next before the plate is clean";
  const struct {
    const char* step;
    float dirt;
    bool hideFirst;  // the player had the button hidden meanwhile
    size_t listeners;
    bool finished;
  } steps[] = {
      {"grime above the share", offer + 0.1f, false, 0, false},
      {"grime at or below the share", offer - 0.02f, false, 1, false},
      {"once the button went it is not offered again", offer - 0.05f, true, 0, false},
      {"the plate comes clean during the swipe", s.plate->CleanPercent - 0.02f, false, 0, true},
  };
  s.Finger(K::Down);
  for (const auto& step : steps) {
    if (step.hideFirst) GameGUI::Instance()->NextHide();
    s.LeaveDirty(step.dirt);
    s.Swipe({1, 0}, 1);
    EXPECT_EQ(s.NextListeners(), step.listeners) << step.step;
    EXPECT_EQ(s.stage->wasFinished(), step.finished) << step.step;
    EXPECT_EQ(s.gun->_isEnabled, !step.finished) << step.step;
  }
  const glm::vec3 stopped = s.GunAt();
  s.Swipe({3, 3}, 20);
  EXPECT_NEAR(glm::length(s.GunAt() - stopped), 0.0f, 1e-6f) << "a finished gun takes no input";
  EXPECT_EQ(s.completions, 1);
}

TEST(SprayCleanerStage, TappingNextFinishesTheStageOnceAndStopsTheGun) {
  CleanerStage s;
  ASSERT_NE(s.gun, nullptr);
  s.Finger(K::Down);
  s.LeaveDirty(s.gun->PercentForShowNext - 0.05f);
  s.Swipe({1, 0}, 1);
  ASSERT_EQ(s.NextListeners(), 1u);
  GameGUI::Instance()->NextBtn->onClick.Invoke();
  EXPECT_TRUE(s.stage->wasFinished());
  EXPECT_FALSE(s.plate->Dirty->activeSelf()) << "the rest of the grime is hidden";
  EXPECT_FALSE(s.gun->_isEnabled);
  EXPECT_FALSE(s.gun->spraying());
  EXPECT_EQ(s.NextListeners(), 0u);
  s.LeaveDirty(0.0f);
  s.Swipe({1, 0}, 5);
  s.stage->ForceComplete();
  EXPECT_EQ(s.completions, 1) << "the tap, a clean plate afterwards and a second ForceComplete complete once";
  s.game.Run(0.5);
  EXPECT_EQ(GraveyardToolSetController::Instance()->CurrentTool(), ToolsType::Engraver);
}

TEST(SprayCleanerStage, ARestingFingerDoesNotCompleteAPlateThatCameCleanUntilItMoves) {
  CleanerStage s;
  ASSERT_NE(s.gun, nullptr);
  s.Finger(K::Down);
  s.Swipe({1, 0}, 2);
  s.LeaveDirty(0.0f);
  s.game.Run(0.5);  // resting
  EXPECT_FALSE(s.stage->wasFinished()) << "no progress while the finger rests";
  EXPECT_TRUE(s.gun->spraying());
  s.Swipe({1, 0}, 1);
  EXPECT_TRUE(s.stage->wasFinished()) << "the first motion finds the plate clean";
}

}  // namespace
}  // namespace Brightwick::Casual::Yewfield
