/*
 * Builds object trees from template files and checks their shape, overrides, references and the
 * order of lifecycle calls. The test components write their calls into a shared journal and note
 * what their references held at Awake, so the tests can tell both when something ran and what was
 * already wired by then. Each test starts with an empty journal and its own engine, and the
 * resource root is put back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "resources/test_components.h"

namespace resources_test {
namespace {

using namespace Platform;
using Lines = std::vector<std::string>;

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/templates");
    // The journal outlives a test, so lines from an earlier one would spoil the exact comparisons.
    Journal().clear();
  }
  void TearDown() override { Resources::SetRoot("assets"); }

  // Gives a reference so that checks can be chained. When the object or its probe is missing, the
  // failure is recorded and a shared blank probe is returned, so the test goes on instead of
  // following a null pointer.
  static Probe& ProbeOf(SceneObject* object) {
    EXPECT_NE(object, nullptr);
    Probe* probe = object ? object->GetComponent<Probe>() : nullptr;
    EXPECT_NE(probe, nullptr) << (object ? object->Path() : "");
    static Probe none;
    return probe ? *probe : none;
  }

  Engine engine;
  // Declared after the engine because it is initialised from it; members are built in the order of
  // their declaration.
  Scene& scene = engine.activeScene();
};

// Writes a tree as one line, children in order inside brackets and a leaf as its bare name: a
// Vacuum with three leaves gives "Vacuum(Model Handle Nozzle)". One comparison then covers names,
// order and nesting.
std::string Shape(const SceneObject& o) {
  std::string s = o.name();
  if (o.childCount() == 0) return s;
  s += "(";
  for (int i = 0; i < o.childCount(); ++i) s += (i ? " " : "") + Shape(o.child(i));
  return s + ")";
}

TEST_F(InstantiateTest, NestedTemplateWithOverridesBuildsTheExpectedTree) {
  SceneObject* level = Instantiate("levels/level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Shape(*level), "Level(Vacuum(Model Handle Nozzle) Ground)");
  EXPECT_EQ(level->layer(), 8) << "layer by name";
  EXPECT_EQ(level->tag(), "Level");

  SceneObject* vacuum = level->Find("Vacuum");
  EXPECT_EQ(vacuum->transform().localPosition(), glm::vec3(1, 2, 3)) << "the nesting object's transform";
  EXPECT_NEAR(vacuum->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(ProbeOf(vacuum).Speed, 5) << "override on the nested root";
  EXPECT_EQ(ProbeOf(vacuum).Label, "tool") << "fields not overridden keep the nested template's value";

  SceneObject* model = level->Find("Vacuum/Model");
  EXPECT_EQ(ProbeOf(model).Speed, 2);
  EXPECT_EQ(model->tag(), "Player");
  EXPECT_EQ(model->layer(), 11);
  EXPECT_FALSE(level->Find("Vacuum/Handle")->activeSelf());
  EXPECT_EQ(level->Find("Ground")->transform().localScale(), glm::vec3(10, 1, 10));

  // The nested template's own reference names its own child; the override's names an object
  // of the outer file.
  EXPECT_EQ(ProbeOf(vacuum).Target.Get(), model);
  // Compared by address: a reference must lead to the component built in this instance, not to an
  // equal one elsewhere.
  EXPECT_EQ(ProbeOf(model).Partner.Get(), &ProbeOf(vacuum));
  EXPECT_EQ(ProbeOf(level).Pivot.Get(), &model->transform());
  EXPECT_FALSE(ProbeOf(level->Find("Vacuum/Nozzle")).enabled()) << "\"enabled\": false";
}

TEST_F(InstantiateTest, OutermostOverrideWinsInAVariantOfAVariant) {
  SceneObject* variant = Instantiate("levels/level_variant");
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->name(), "Variant");
  EXPECT_EQ(Shape(*variant), "Variant(Vacuum(Model Handle Nozzle) Ground)");
  EXPECT_EQ(ProbeOf(variant->Find("Vacuum")).Speed, 9) << "the variant's value over the level's 5";
  EXPECT_TRUE(variant->Find("Vacuum/Handle")->activeSelf());
  EXPECT_EQ(ProbeOf(variant->Find("Vacuum/Model")).Partner.Get(), &ProbeOf(variant->Find("Vacuum")));
}

TEST_F(InstantiateTest, ReferencesAreSetBeforeAwakeAndAwakeRunsParentsFirst) {
  SceneObject* level = Instantiate("levels/level");
  ASSERT_NE(level, nullptr);
  // These values were noted during Awake, so they show that the references were in place by then;
  // looking at the references now would not.
  EXPECT_EQ(ProbeOf(level->Find("Vacuum")).targetAtAwake, "Model");
  EXPECT_EQ(ProbeOf(level->Find("Vacuum/Model")).partnerAtAwake, "Vacuum");
  EXPECT_EQ(ProbeOf(level).pivotAtAwake, "Model");
  // The inactive Handle does not wake; the disabled Nozzle wakes but is not enabled.
  EXPECT_EQ(Journal(), (Lines{"level.Awake", "level.OnEnable", "tool.Awake", "tool.OnEnable", "model.Awake",
                              "model.OnEnable", "nozzle.Awake"}));
}

TEST_F(InstantiateTest, StartWaitsForTheNextUpdatePhase) {
  SceneObject* tool = Instantiate("tools/tool");
  ASSERT_NE(tool, nullptr);
  // Building the tree may wake and enable objects, but no Start may have run yet.
  for (const std::string& line : Journal()) EXPECT_EQ(line.find("Start"), std::string::npos) << line;
  // Drops the Awake and OnEnable lines, so that what follows comes from the tick alone.
  Journal().clear();
  engine.Tick(1.0 / 60);
  EXPECT_EQ(Journal(), (Lines{"tool.Start", "model.Start"}));
}

TEST_F(InstantiateTest, EventListenersAreWiredToTheirTargetsInOrder) {
  SceneObject* button = Instantiate("prefabs/button");
  ASSERT_NE(button, nullptr);
  Emitter* emitter = button->GetComponent<Emitter>();
  ASSERT_EQ(emitter->OnFire.PersistentListeners().size(), 3u);
  emitter->Fire();
  // The three listeners split into two on the child and one on the root. The argument 5 comes from
  // the template, as Fire is given none.
  EXPECT_EQ(button->Find("Counter")->GetComponent<Receiver>()->calls, (Lines{"Counter.Hit", "Counter.Add(5)"}));
  EXPECT_EQ(button->GetComponent<Receiver>()->calls, (Lines{"Button.Hit"})) << "\"@\" is the instance root";
  emitter->OnFire.RemoveAllListeners();
  EXPECT_EQ(emitter->OnFire.PersistentListeners().size(), 3u) << "wiring from the template stays";
}

TEST_F(InstantiateTest, TemplateAndAssetReferencesLoadLater) {
  SceneObject* spawner = Instantiate("prefabs/spawner");
  ASSERT_NE(spawner, nullptr);
  Spawner* s = spawner->GetComponent<Spawner>();
  EXPECT_EQ(s->Prefab.path(), "prefabs/coin");
  // The reference held only a path until here; this call builds the object under the spawner.
  SceneObject* coin = s->Prefab.Instantiate(*spawner);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->parent(), spawner);
  EXPECT_EQ(ProbeOf(coin).Label, "coin");
  ASSERT_NE(s->Config.Get(), nullptr);
  EXPECT_EQ(s->Config.Get()->Coins, 40);
  EXPECT_EQ(s->Config.Get(), s->Config.Get()) << "the asset is read once";
}

TEST_F(InstantiateTest, WorldPoseIsKeptUnderAMovedParent) {
  // The parent is both moved and turned, so a pose wrongly taken as local would show. A world yaw
  // of 45 under a parent at 90 needs a local yaw of -45.
  SceneObject& parent = SceneObject::Create("Parent", scene);
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  auto coin = Resources::Load("prefabs/coin");
  ASSERT_NE(coin, nullptr);
  SceneObject* placed = Instantiate(*coin, glm::vec3(1, 2, 3), EulerToQuat({0, 45, 0}), &parent);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->parent(), &parent);
  glm::vec3 p = placed->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  EXPECT_NEAR(placed->transform().eulerAngles().y, 45, 1e-3f);
}

TEST_F(InstantiateTest, ParentOutsideAnySceneIsRefused) {
  auto detached = SceneObject::CreateDetached("Loose");
  auto coin = Resources::Load("prefabs/coin");
  LogCapture log;
  EXPECT_EQ(Instantiate(*coin, *detached), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "is not in a scene"), 1);
  // Refused before anything woke: an Awake would have left a line here.
  EXPECT_TRUE(Journal().empty());
}

TEST_F(InstantiateTest, TemplateMadeInCodeBuildsLikeAFile) {
  // The target "@" means the root of the instance, so the probe refers to the object it sits on.
  auto t = Template::FromJson("inline/probe", {{"components", {{{"type", "Probe"}, {"Label", "inline"}, {"Target", "@"}}}}});
  SceneObject* o = Instantiate(*t, scene);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "probe") << "an unnamed root takes the template's base name";
  EXPECT_EQ(ProbeOf(o).targetAtAwake, "probe");
}

}  // namespace
}  // namespace resources_test
