/*
 * Builds a small scene by hand and checks where the particle controller puts each effect, what it
 * returns, and what happens when a template, a parent or a player is absent. SetUp first points
 * the resources at the test data, then creates the player, garage and grid, and last fills in the
 * controller and hands it its configuration. Spawns with an explicit position take it as a world
 * position, while pickup effects keep their template's placement relative to the player. Delayed
 * hands and the score label are followed over simulated frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "effects/effects_frame.h"
#include "effects/floating_score_label.h"
#include "effects/particle_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/text_mesh.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "ui/skins/skins_controller.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Ref;
using Platform::SceneObject;
using Platform::TemplateRef;


bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// A scene with a player, a skins preview stage and a grid, and a particle controller whose
// templates are tiny named objects from tests/data/feedback (fx/cell is moved and turned, fx/key
// sits one metre up, fx/hand and fx/hand_b are turned, fx/label carries a FloatingScoreLabel).
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Resources::SetRoot(std::string(YEWFIELD_TEST_DATA_DIR) + "/feedback");
    player = &SceneObject::Create("PlayerRoot", engine.activeScene());
    player->SetTag("Player");
    // The player is moved and turned so that an effect ignoring its parent's transform would miss
    // the expected place or rotation.
    player->transform().SetPosition({1, 0, 2});
    player->transform().SetEulerAngles({0, 30, 0});
    garage = &SceneObject::Create("Garage", engine.activeScene());
    garage->transform().SetPosition({20, 0, 0});
    // PlaySkinUnlocked is expected to put its effect under Garage, the parent of this object, and
    // not under the preview root itself.
    SceneObject& previewRoot = SceneObject::Create("PreviewRoot", *garage);
    SceneObject& skinsObject = SceneObject::Create("SkinsController", engine.activeScene());
    // The object stays inactive until the component has its preview root and is switched off, so
    // it is never active half set up.
    skinsObject.SetActive(false);
    SkinsController& skins = skinsObject.AddComponent<SkinsController>();
    skins.PreviewRootObj = &previewRoot.transform();
    skins.SetEnabled(false);  // only its preview stage is used here
    skinsObject.SetActive(true);
    grid = &SceneObject::Create("Grid", engine.activeScene());
    grid->transform().SetPosition({0, 0, 10});
    // With the grid moved and turned, treating a world position as a local one would put the
    // effect somewhere other than the requested point.
    grid->transform().SetEulerAngles({0, 90, 0});

    controller = &SceneObject::Create("ParticleController", engine.activeScene()).AddComponent<ParticleController>();
    controller->RocksFX = TemplateRef("fx/rocks");
    controller->RocksFX2 = TemplateRef("fx/gravel");
    controller->CoinIncrease = TemplateRef("fx/coins");
    controller->PuffFX = TemplateRef("fx/puff");
    controller->CoinHand = TemplateRef("fx/hand");
    controller->CoinHand2 = TemplateRef("fx/grave_hand");
    controller->BuyCell = TemplateRef("fx/cell");
    controller->Flowers = TemplateRef("fx/flowers");
    // A single variant makes the draw certain: SpawnCoinHand gives "Hand B" here, and "Hand" from
    // CoinHand only for an empty entry.
    controller->CoinHands = {TemplateRef("fx/hand_b")};
    // One empty entry, so SpawnCoinHand2 has to fall back to CoinHand2, whose object is "Grave
    // Hand".
    controller->CoinHandsGrave = {TemplateRef()};
    ParticleConfig config;
    config.CoinsParticleSmallPrefab = "fx/small_coins";
    config.CoinsParticleBigPrefab = "fx/big_coins";
    config.KeysPrefab = "fx/key";
    config.SkinUnlockedPrefab = "fx/confetti";
    config.SimpleCollectibleScore = "fx/label";
    controller->Initialize(config);
  }
  void TearDown() override { Platform::Resources::SetRoot("assets"); }

  // The child of `parent` named `name` (a root of the scene when parent is null).
  SceneObject* Made(SceneObject* parent, const std::string& name) {
    if (parent) return parent->Find(name);
    return engine.activeScene().Find(name);
  }

  // The engine owns the scene; the pointers below only refer into it and become valid in SetUp.
  Platform::Engine engine;
  SceneObject* player = nullptr;
  SceneObject* garage = nullptr;
  SceneObject* grid = nullptr;
  ParticleController* controller = nullptr;
};

TEST_F(Particles, EveryOperationCreatesItsEffectUnderTheRightParentAtTheRightPlace) {
  const glm::vec3 at(3, 1, 12);
  const glm::quat none(1, 0, 0, 0);
  const glm::quat playerTurn = Platform::EulerToQuat({0, 30, 0});
  // Parents are given as functions so that they are looked up when the row runs. SpawnBuyCell
  // shows the rotation rule: the template and the grid are both turned by 90 degrees about y, and
  // the result must be 90 in the world, not 180. For the key, the template's one metre up on a
  // player at (1, 0, 2) gives (1, 1, 2).
  const struct Row {
    const char* operation;
    std::function<void(ParticleController&)> call;
    std::function<SceneObject*()> parent;
    const char* made;
    glm::vec3 position;
    glm::quat rotation;  // world rotation: the template's own (local to the parent for the pickups)
  } rows[] = {
      {"SpawnRocksFX", [&](auto& c) { c.SpawnRocksFX(grid, at); }, [&] { return grid; }, "Rocks", at, none},
      {"SpawnRocksFX2", [&](auto& c) { c.SpawnRocksFX2(grid, at); }, [&] { return grid; }, "Gravel", at, none},
      {"SpawnFlowers", [&](auto& c) { c.SpawnFlowers(grid, at); }, [&] { return grid; }, "Flowers", at, none},
      {"SpawnCoinIncrease", [&](auto& c) { c.SpawnCoinIncrease(grid, at); }, [&] { return grid; }, "Coins", at, none},
      {"SpawnPuffFX at the scene root", [&](auto& c) { c.SpawnPuffFX(nullptr, at); }, [] { return nullptr; }, "Puff",
       at, none},
      {"SpawnBuyCell", [&](auto& c) { c.SpawnBuyCell(grid, at); }, [&] { return grid; }, "Cell", at,
       Platform::EulerToQuat({0, 90, 0})},
      {"SpawnCoinHand", [&](auto& c) { c.SpawnCoinHand(grid, at); }, [&] { return grid; }, "Hand B", at,
       Platform::EulerToQuat({0, 0, 30})},
      {"SpawnCoinHand2 (empty entry: CoinHand2)", [&](auto& c) { c.SpawnCoinHand2(grid, at); }, [&] { return grid; },
       "Grave Hand", at, none},
      {"PlayCoinsCollectedOnPlayer(true)", [](auto& c) { c.PlayCoinsCollectedOnPlayer(true); },
       [&] { return player; }, "Big Coins", {1, 0, 2}, playerTurn},
      {"PlayCoinsCollectedOnPlayer(false)", [](auto& c) { c.PlayCoinsCollectedOnPlayer(false); },
       [&] { return player; }, "Small Coins", {1, 0, 2}, playerTurn},
      {"PlayKeysCollectedOnPlayer", [](auto& c) { c.PlayKeysCollectedOnPlayer(); }, [&] { return player; }, "Key",
       {1, 1, 2}, playerTurn},
      {"PlaySkinUnlocked", [](auto& c) { c.PlaySkinUnlocked(); }, [&] { return garage; }, "Confetti", {20, 0, 0},
       none},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    // A capture for each row, so that the warnings and errors counted below come from this
    // operation alone.
    LogCapture log;
    row.call(*controller);
    SceneObject* made = Made(row.parent(), row.made);
    ASSERT_NE(made, nullptr) << "nothing named " << row.made << " under the expected parent";
    EXPECT_EQ(made->parent(), row.parent());
    EXPECT_NEAR(glm::distance(made->transform().position(), row.position), 0.0f, 1e-4f);
    EXPECT_TRUE(SameRotation(made->transform().rotation(), row.rotation)) << "not the template's own rotation";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    // Removed at once rather than at the end of a frame, so the next row's search by name starts
    // without this effect.
    engine.DestroyImmediate(*made);
  }
}

TEST_F(Particles, SpawnsReturnTheMarkerAndTheCoinHands) {
  Ref<SceneObject> cell = controller->SpawnBuyCell(grid, {1, 2, 3});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->name(), "Cell");
  EXPECT_EQ(controller->SpawnCoinHand(nullptr, {0, 0, 0})->name(), "Hand B");
  // Unlike an empty coin hand entry, an empty BuyCell has no fallback, and the caller gets an
  // empty reference.
  controller->BuyCell = TemplateRef();
  EXPECT_FALSE(controller->SpawnBuyCell(grid, {1, 2, 3})) << "no marker template: none";
}

TEST_F(Particles, CoinHandIsDrawnUniformlyOverItsVariants) {
  // The three entries lead to three different names: "Hand B", "Hand" through the fallback, and
  // "Gravel".
  controller->CoinHands = {TemplateRef("fx/hand_b"), TemplateRef(), TemplateRef("fx/gravel")};
  std::map<std::string, int> seen;
  for (int i = 0; i < 300; ++i) {
    Ref<SceneObject> hand = controller->SpawnCoinHand(grid, {0, 0, 0});
    ASSERT_TRUE(hand);
    ++seen[hand->name()];
    engine.DestroyImmediate(*hand);
  }
  ASSERT_EQ(seen.size(), 3u) << "every entry is chosen; the empty one gives CoinHand";
  // About 100 of the 300 draws fall on each name. No seed is set, so the bound of 60 leaves nearly
  // five standard deviations of room, yet still catches a clearly uneven draw.
  for (const auto& [name, count] : seen) EXPECT_GT(count, 60) << name;
  EXPECT_GT(seen["Hand"], 0);
}

TEST_F(Particles, MissingTemplatesAndParentsSpawnNothing) {
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> call;
    LogLevel level;  // what is logged; Info: nothing
    const char* message;
  } rows[] = {
      {"template not set", [&] { controller->RocksFX = TemplateRef(); },
       [&] { controller->SpawnRocksFX(grid, {0, 0, 0}); }, LogLevel::Info, ""},
      {"no coin hand variants", [&] { controller->CoinHands.clear(); },
       [&] { EXPECT_FALSE(controller->SpawnCoinHand(grid, {0, 0, 0})); }, LogLevel::Error, "CoinHands is empty"},
      {"no object tagged Player", [&] { player->SetTag("Untagged"); },
       [&] { controller->PlayKeysCollectedOnPlayer(); }, LogLevel::Warning, "no object tagged \"Player\""},
      {"pickup template not configured",
       [&] {
         // The tag is restored because the row before took it away; now the empty configuration is
         // the only reason for nothing to appear.
         player->SetTag("Player");
         controller->Initialize(ParticleConfig{});
       },
       [&] { controller->PlayCoinsCollectedOnPlayer(true); }, LogLevel::Info, ""},
  };
  for (const auto& row : rows) {  // each row keeps what the rows before it changed
    SCOPED_TRACE(row.what);
    row.prepare();
    // The root count is watched as well, since an effect created without its parent would show up
    // there and not under the player or the grid.
    const int before = engine.activeScene().rootCount();
    const int playerChildren = player->childCount(), gridChildren = grid->childCount();
    LogCapture log;
    row.call();
    EXPECT_EQ(engine.activeScene().rootCount(), before);
    EXPECT_EQ(player->childCount(), playerChildren);
    EXPECT_EQ(grid->childCount(), gridChildren);
    if (row.level == LogLevel::Info)
      EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    else
      EXPECT_EQ(log.Count(row.level, row.message), 1);
  }
}

TEST_F(Particles, CoinHandWithDelayAppearsAfterTheDelay) {
  // The two runs bracket the delay: 25 frames must stay short of half a second and 35 in total
  // must pass it.
  controller->SpawnCoinHandWithDelay(grid, {0, 0, 0}, 0.5f);
  engine.Run(25, kFrame);
  EXPECT_EQ(grid->Find("Hand"), nullptr) << "spawned before its delay";
  engine.Run(10, kFrame);
  EXPECT_NE(grid->Find("Hand"), nullptr);

  SceneObject& gone = SceneObject::Create("Gone", engine.activeScene());
  controller->SpawnCoinHandWithDelay(&gone, {0, 0, 0}, 0.2f);
  engine.Destroy(gone);
  // Destroy takes effect later, so this count still includes "Gone". Afterwards one root fewer is
  // right; a hand spawned at the root would bring the count back to the same number.
  const int roots = engine.activeScene().rootCount();
  engine.Run(30, kFrame);
  EXPECT_EQ(engine.activeScene().rootCount(), roots - 1) << "its parent went: nothing spawned at the root";

  controller->CoinHand = TemplateRef();
  // The delayed spawn depends on CoinHand itself, and the check is made before any frame runs, so
  // a task that had started would still be counted. The two earlier tasks must have finished too.
  controller->SpawnCoinHandWithDelay(grid, {0, 0, 0}, 0.1f);
  EXPECT_EQ(controller->RunningTaskCount(), 0) << "without CoinHand no task starts";
}

TEST_F(Particles, ScoreLabelReadsPlusTheValueAtTheCollectibleUnrotated) {
  SceneObject& collectible = SceneObject::Create("Gem", *grid);
  // A position in the world, though the gem hangs under the turned grid. The label must take over
  // the place but not the grid's rotation.
  collectible.transform().SetPosition({2, 1, 4});
  controller->PlayScoreIncrease(collectible, 25);
  SceneObject* label = Made(nullptr, "Label");
  ASSERT_NE(label, nullptr) << "the label is a root of the scene";
  EXPECT_NEAR(glm::distance(label->transform().position(), glm::vec3(2, 1, 4)), 0.0f, 1e-4f);
  EXPECT_TRUE(SameRotation(label->transform().rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_EQ(label->Find("Text")->GetComponent<Platform::TextMesh>()->text, "+25");
  // The reference turns false once the object is destroyed, whereas the raw pointer could no
  // longer be examined after the run.
  Ref<SceneObject> alive = label;
  engine.Run(40, kFrame);
  EXPECT_FALSE(alive) << "the label removes itself after its lifetime";
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
