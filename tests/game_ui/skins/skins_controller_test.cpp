// SkinsController on the shipped catalogue: equipping skins, previews, the random skins of
// the accumulation bar and the prize machine, and the catalogue itself.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/player_controller.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"
#include "platform/store/player_prefs.h"
#include "game_ui/skins/skins_world.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using testing::SkinsWorld;

// A change happens in two steps: ChangeSkin renames the outgoing object at once and puts the new
// one in place, but the old object only goes away with the next frame. Until then a child count
// under the player root could include both, so the test counts children after Frames(1).
TEST(ChangeSkin, ReplacesTheSkinUnderThePlayerRootAndTellsTheManager) {
  SkinsWorld world;
  std::vector<SceneObject*> before = SkinsWorld::Children(*world.playerRoot);
  ASSERT_EQ(before.size(), 1u) << "start-up equipped the stored skin";
  // Held through a Ref, not the raw pointer, because the object is destroyed further down and the
  // test still has to ask whether it is alive.
  Platform::Ref<SceneObject> old(before[0]);
  world.skins->ChangeSkin(12, false);
  // This has to be read before the frame runs. The suffix marks the outgoing skin while it waits
  // for removal, and after Frames(1) there is no object left to name.
  EXPECT_EQ(old->name(), "Skin10_Shovel_DELETE");
  world.Frames(1);
  EXPECT_FALSE(old.Alive());
  std::vector<SceneObject*> after = SkinsWorld::Children(*world.playerRoot);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]->name(), "Skin12_Hammer");
  EXPECT_EQ(world.manager->CurrentSkin, 12);
  // On its own this equality would also hold if both sides were null, so the next line rules that
  // out.
  EXPECT_EQ(world.manager->CurrentPlayerController.Get(), after[0]->GetComponent<PlayerController>());
  EXPECT_NE(world.manager->CurrentPlayerController.Get(), nullptr);
  EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameManager::CURRENT_SKIN), 12);
  EXPECT_TRUE(SkinsWorld::Children(*world.previewRoot).empty()) << "no preview asked for";

  // With true as the second argument the same call also fills the preview root and moves the
  // window's selection to 31. The preview is a separate object from its own template, not the one
  // under the player root.
  world.skins->ChangeSkin(31, true);
  world.Frames(1);
  std::vector<SceneObject*> preview = SkinsWorld::Children(*world.previewRoot);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0]->name(), "Preview31_MagicBroom");
  EXPECT_EQ(world.customize->CurrentSelectedSkin, 31);
}

// An unknown id has to be refused before anything is touched. Comparing the pointer shows that the
// same object is still there rather than a fresh copy of skin 10, and its name without the _DELETE
// suffix shows that it was never marked for removal.
TEST(ChangeSkin, UnknownIdKeepsTheCurrentSkin) {
  SkinsWorld world;
  SceneObject* current = SkinsWorld::Children(*world.playerRoot).at(0);
  LogCapture log;
  world.skins->ChangeSkin(99, true);
  world.Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Skin 99 does not exist"), 1);
  ASSERT_EQ(SkinsWorld::Children(*world.playerRoot).size(), 1u);
  EXPECT_EQ(SkinsWorld::Children(*world.playerRoot)[0], current);
  EXPECT_EQ(current->name(), "Skin10_Shovel");
  EXPECT_EQ(world.manager->CurrentSkin, 10);
  // The default of -1 keeps a missing entry from passing: only a really stored 10 satisfies the
  // check.
  EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameManager::CURRENT_SKIN, -1), 10);
}

// Unlike an unknown id, skin 11 is in the catalogue, so the change goes ahead and takes the old
// object away before the missing template stops it. The player root ends up empty while
// CurrentSkin still says 10, so the two can disagree after a failed change.
TEST(ChangeSkin, SkinWithoutTemplateLeavesThePlayerRootEmpty) {
  auto catalogue = std::make_shared<SkinsConfigurationPreset>();
  catalogue->Skins.push_back(Skin{"", "", 10, SkinUniqueness::Common, Platform::TemplateRef("skins/skin_10_shovel"), {}});
  catalogue->Skins.push_back(Skin{"", "", 11, SkinUniqueness::Common, {}, {}});
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  // The catalogue is built in memory and stored under a name, so it has to be there before the
  // world below is constructed with that name. The resource root is set as well because skin 10
  // still refers to a shipped template.
  Platform::Resources::StoreBuilt(typeid(SkinsConfigurationPreset), "test/no_template_catalogue", catalogue);
  SkinsWorld world("test/no_template_catalogue");
  ASSERT_EQ(SkinsWorld::Children(*world.playerRoot).size(), 1u);
  // Capturing starts after the world is up, so messages from start-up do not enter the count.
  LogCapture log;
  world.skins->ChangeSkin(11, false);
  world.Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Info, "SkinPrefab for 11 skin does not exist. Instantiation failed"), 1);
  EXPECT_TRUE(SkinsWorld::Children(*world.playerRoot).empty());
  EXPECT_EQ(world.manager->CurrentSkin, 10) << "nothing was equipped";
}

TEST(ChangeSkin, FindsTheWindowItselfWhenItIsMissing) {
  SkinsWorld world;
  world.skins->CustomizeUiController = nullptr;
  LogCapture log;
  // Skin 10 is already equipped, yet the request still gets as far as looking for the window. The
  // controller logs one warning and stores the window it found, so later calls have it again.
  world.skins->ChangeSkin(10, false);
  EXPECT_EQ(log.Count(LogLevel::Warning, "CustomizeUiController is null. Reinitialize"), 1);
  EXPECT_EQ(world.skins->CustomizeUiController.Get(), world.customize);
}

// The rows shrink the pool from two skins to one to none. With nothing left the draw gives -1,
// which callers must test for before using the result as a skin id.
TEST(RandomSkins, AccumulationDrawsOnlySkinsThePlayerDoesNotOwn) {
  SkinsWorld world;
  std::vector<int> accumulation = world.Ids(SkinUniqueness::Accumulation);
  ASSERT_EQ(accumulation.size(), 2u);
  struct Row { std::vector<int> owned; std::set<int> drawn; };
  const Row rows[] = {{{10}, {accumulation[0], accumulation[1]}},
                      {{10, accumulation[0]}, {accumulation[1]}},
                      {{10, accumulation[0], accumulation[1]}, {-1}}};
  for (const Row& row : rows) {
    world.Own(row.owned);
    std::set<int> drawn;
    // Sixty draws are collected in a set, so the row checks both that nothing owned comes up and
    // that each free skin does. With two equally likely skins, missing one in 60 draws has a
    // chance of about 2 in 2^60.
    for (int i = 0; i < 60; ++i) drawn.insert(world.skins->GetRandomSkinForAccumulation());
    EXPECT_EQ(drawn, row.drawn) << row.owned.size() << " owned";
  }
}

// Here the class has no skins at all, rather than only owned ones. Both cases must end in -1
// instead of drawing from an empty list.
TEST(RandomSkins, EmptyAccumulationClassGivesMinusOne) {
  auto catalogue = std::make_shared<SkinsConfigurationPreset>();
  catalogue->Skins.push_back(Skin{"", "", 10, SkinUniqueness::Common, Platform::TemplateRef("skins/skin_10_shovel"), {}});
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  Platform::Resources::StoreBuilt(typeid(SkinsConfigurationPreset), "test/common_only_catalogue", catalogue);
  SkinsWorld world("test/common_only_catalogue");
  EXPECT_EQ(world.skins->GetRandomSkinForAccumulation(), -1);
}

// The chest draw reports an empty pool with std::nullopt, while the accumulation draw uses -1, so
// the two results cannot be checked the same way.
TEST(RandomSkins, ChestRewardIsANotOwnedPrizeMachineSkin) {
  SkinsWorld world;
  std::vector<int> prize = world.Ids(SkinUniqueness::PrizeMachine);
  ASSERT_EQ(prize.size(), 3u);
  {
    // Owning the first and third prize skins leaves prize[1] as the only candidate. The draw is
    // then forced, and each of the 20 calls must return it and log it once.
    world.Own({10, prize[0], prize[2]});
    LogCapture log;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(world.skins->RequestRandomSkinIndexForChest(), prize[1]);
    EXPECT_EQ(log.Count(LogLevel::Info, "Skin for reward is available. Use id " + std::to_string(prize[1])), 20);
  }
  {
    world.Own({10, prize[0], prize[1], prize[2]});
    LogCapture log;
    EXPECT_EQ(world.skins->RequestRandomSkinIndexForChest(), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Info, "Skin for reward non available"), 1);
  }
}

TEST(SkinsController, PlayerTemplatesIconsAndGarage) {
  SkinsWorld world;
  // The field is set directly, without ChangeSkin, because GetPlayerSkinPrefab looks at the
  // manager's current values at the time of the call: CurrentSkin for false, SecondarySkin for
  // true.
  world.manager->CurrentSkin = 12;
  EXPECT_EQ(world.skins->GetPlayerSkinPrefab(false).path(), "skins/skin_12_hammer");
  world.manager->SecondarySkin = 41;
  EXPECT_EQ(world.skins->GetPlayerSkinPrefab(true).path(), "skins/skin_41_frost_axe");
  {
    world.manager->SecondarySkin = 100;  // the default: no such skin
    LogCapture log;
    EXPECT_TRUE(world.skins->GetPlayerSkinPrefab(true).empty());
    EXPECT_EQ(log.Count(LogLevel::Info, "Skin 100 does not exist"), 1);
  }
  EXPECT_EQ(world.skins->GetIconForSkin(20), "skins/icons/skin_20_unlocked");
  // An unknown id gives an empty path, so a caller can tell it from a real icon without a separate
  // lookup.
  EXPECT_EQ(world.skins->GetIconForSkin(99), "");
  EXPECT_EQ(world.skins->GetGarageRoot(), world.stage);
  world.skins->ShowHidePreviewCamera(true);
  EXPECT_TRUE(world.previewCamera->activeSelf());
  // Both previews are requested within one frame, which is the case where they could pile up. The
  // count is taken after the frame, once the first has been cleared away.
  world.skins->PreparePreview(20);
  world.skins->PreparePreview(21);  // replaces the first
  world.Frames(1);
  ASSERT_EQ(SkinsWorld::Children(*world.previewRoot).size(), 1u);
  EXPECT_EQ(SkinsWorld::Children(*world.previewRoot)[0]->name(), "Preview21_CrystalPickaxe");
  world.skins->RemovePreviewObj();
  world.skins->ShowHidePreviewCamera(false);
  world.Frames(1);
  EXPECT_TRUE(SkinsWorld::Children(*world.previewRoot).empty());
  EXPECT_FALSE(world.previewCamera->activeSelf());
}

// The shipped catalogue: enough skins over enough pages, every class, every skin playable.
TEST(SkinCatalogue, ShippedSkinsArePlayableAndShowTheirIcons) {
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  auto catalogue = Platform::Assets::Load<SkinsConfigurationPreset>(testing::kCatalogue);
  ASSERT_NE(catalogue, nullptr);
  EXPECT_GE(catalogue->Skins.size(), 12u);
  std::set<int> pages;
  // Sets keep distinct values only, so their sizes below are the number of different pages and
  // classes, however many skins share one.
  std::set<SkinUniqueness> classes;
  for (const Skin& skin : catalogue->Skins) {
    pages.insert(skin.PageNumber());
    classes.insert(skin.Uniqueness);
  }
  EXPECT_GE(pages.size(), 2u);
  EXPECT_EQ(classes.size(), 4u) << "every class is in the catalogue";
  ASSERT_NE(catalogue->GetSkinById(10), nullptr) << "the default skin";
  EXPECT_EQ(catalogue->GetSkinById(10)->Uniqueness, SkinUniqueness::Common);
  EXPECT_EQ(catalogue->GetSkinById(99), nullptr);
  auto problems = Platform::Assets::Check<SkinsConfigurationPreset>(testing::kCatalogue);
  for (const auto& p : problems) ADD_FAILURE() << p.ToString() << " (every template and icon must be there)";

  Platform::Engine engine;
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  std::set<std::string> looks;
  for (const Skin& skin : catalogue->Skins) {
    // A failed instantiation must end the test here, since the next lines dereference the object.
    SceneObject* playable = skin.SkinPrefab.Instantiate(engine.activeScene());
    ASSERT_NE(playable, nullptr) << skin.Index;
    EXPECT_NE(playable->GetComponent<PlayerController>(), nullptr) << skin.Index;
    EXPECT_TRUE(playable->CompareTag("Player")) << skin.Index;
    EXPECT_NE(skin.SkinPreviewPrefab.Instantiate(engine.activeScene()), nullptr) << skin.Index;
    // A template that cannot be loaded adds an empty string instead of its path. The set reaches
    // the size of the catalogue only if no two skins give the same entry.
    looks.insert(skin.SkinPrefab.Load() ? skin.SkinPrefab.path() : "");
  }
  EXPECT_EQ(looks.size(), catalogue->Skins.size()) << "no two skins share a template";
  // The root is set through a static call and outlives this test, so it is pointed at "assets" for
  // whatever runs next.
  Platform::Resources::SetRoot("assets");
}

}  // namespace
}  // namespace Brightwick::Casual::SDK

namespace Brightwick::Casual::SDK {
namespace {

// Broken catalogues: each gives its one message at its field, and the rest still loads.
TEST(SkinCatalogue, BrokenEntriesAreNamedByField) {
  // The pointer is a path into the JSON with indexes from zero: "/Skins/1/Index" is the second
  // entry, so a duplicate id is reported at the repeat and not at the first use. The message only
  // has to occur somewhere in the reported text.
  struct Row { const char* json; const char* pointer; const char* message; };
  const Row rows[] = {
      {R"({"Skins": [{"Index": 10}, {"Index": 10}]})", "/Skins/1/Index", "skin id 10 is listed twice"},
      {R"({"Skins": [{"Index": 7}]})", "/Skins/0/Index", "skin id 7 is below 10"},
      {R"({"Skins": [{"Index": 10, "Uniqueness": "Golden"}]})", "/Skins/0/Uniqueness", "Golden"},
      {R"({"Skins": [{"Index": 10, "IconLocked": "../secret"}]})", "/Skins/0/IconLocked", "icon \"../secret\""},
      {R"({"Skins": [{"Index": 10, "SkinPrefab": "/abs"}]})", "/Skins/0/SkinPrefab", "SkinPrefab"},
      {R"({"Skins": [{"Index": 10, "SkinPreviewPrefab": 5}]})", "/Skins/0/SkinPreviewPrefab", "SkinPreviewPrefab"},
  };
  for (const Row& row : rows) {
    Platform::CollectingFieldContext ctx("resources/config/skins/broken.json", true);
    SkinsConfigurationPreset preset;
    // Reading must succeed even though the entry is faulty: the fault goes into ctx.problems and
    // does not fail the whole record.
    ASSERT_TRUE(Platform::ReadRecord(nlohmann::json::parse(row.json), ctx, preset, true)) << row.json;
    // Exactly one problem is wanted, so a single fault must not set off follow-up messages. The
    // failure text checks the size before each index, because this line fails for an empty list as
    // well as for a long one.
    ASSERT_EQ(ctx.problems.size(), 1u) << row.json << ": " << (ctx.problems.empty() ? "" : ctx.problems[0].ToString()) << " / "
                                       << (ctx.problems.size() > 1 ? ctx.problems[1].ToString() : "");
    EXPECT_EQ(ctx.problems[0].pointer, row.pointer) << row.json;
    EXPECT_NE(ctx.problems[0].message.find(row.message), std::string::npos)
        << row.json << " gave: " << ctx.problems[0].message;
    EXPECT_FALSE(preset.Skins.empty()) << "the entries still load";
  }
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
