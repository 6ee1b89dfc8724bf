/*
 * Checks that a scene file becomes a live scene through the builder handed to the engine.
 * LoadScene asks that builder for the objects, and the Probe components among them note in the
 * Journal and in their own fields what they saw on waking. The builder must therefore be set, and
 * the Journal cleared, before a scene is loaded. The shipped scenes are first validated as data
 * and then loaded for real.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "resources/test_components.h"

namespace resources_test {
namespace {

using namespace Platform;

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/templates");
    // The Journal is one list for the whole process, so entries of earlier tests would otherwise
    // end up in the comparison.
    Journal().clear();
    engine.SetSceneBuilder(SceneBuilderFromResources());
  }
  void TearDown() override { Resources::SetRoot("assets"); }
  Engine engine;
};

TEST_F(SceneLoaderTest, SceneRootsAllExistAndReferencesAreBoundBeforeTheFirstAwake) {
  engine.LoadScene("test_scene");
  Scene& scene = engine.activeScene();
  EXPECT_EQ(scene.name(), "test_scene");
  ASSERT_EQ(scene.rootCount(), 2);
  EXPECT_EQ(scene.root(0).name(), "Main Camera");
  EXPECT_EQ(scene.root(1).name(), "Game");
  Probe* camera = scene.root(0).GetComponent<Probe>();
  EXPECT_EQ(camera->targetAtAwake, "Player") << "a scene reference starts at a root's name";
  EXPECT_EQ(camera->sceneRootsAtAwake, 2) << "the first root wakes with the others already in the scene";
  // Each object is woken and enabled before the next one wakes. No Start appears, because loading
  // alone runs no frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"camera.Awake", "camera.OnEnable", "player.Awake", "player.OnEnable"}));
}

TEST_F(SceneLoaderTest, MissingSceneLeavesAnEmptySceneAndOneError) {
  LogCapture log;
  engine.LoadScene("no_such_scene");
  EXPECT_EQ(engine.activeScene().rootCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "resources/scenes/no_such_scene.json"), 1);
}

TEST_F(SceneLoaderTest, SceneRootMayHoldOnlyChildren) {
  // Even an empty "components" array is refused, so it is the key itself that a scene root may not
  // have.
  auto t = Template::FromJson("scenes/bad", {{"children", nlohmann::json::array()}, {"components", nlohmann::json::array()}});
  LogCapture log;
  EXPECT_FALSE(BuildScene(engine.activeScene(), *t));
  EXPECT_EQ(log.Count(LogLevel::Error, "scenes/bad at /components"), 1);
}

TEST(ShippedScenes, MainSceneAndPreloaderAreValidAndLoad) {
  Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  // One engine loads both scenes in turn, so main_scene is also tested as the successor of a scene
  // already loaded.
  Engine engine;
  engine.SetSceneBuilder(SceneBuilderFromResources());
  for (const char* name : {"preloader", "main_scene"}) {
    SCOPED_TRACE(name);
    std::vector<DataProblem> problems = Validate(std::string("scenes/") + name);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0].ToString());
    // A new capture for each scene keeps errors of the first out of the count for the second.
    LogCapture log;
    engine.LoadScene(name);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Scene& scene = engine.activeScene();
    EXPECT_NE(scene.Find("Main Camera"), nullptr);
    EXPECT_NE(scene.Find("Game"), nullptr);
  }
  Resources::SetRoot("assets");
}

}  // namespace
}  // namespace resources_test
