#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "services/scene_loader_canvas.h"

namespace Brightwick::AppSDK::Services {
namespace {

using namespace Platform;

class SceneLoaderCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetSceneBuilder([](Scene& scene) { SceneObject::Create("built " + scene.name(), scene); });
    engine.LoadScene("preloader");
  }
  // The overlay kept across the load, so the test can read it after the scene changed.
  SceneLoaderCanvas& MakeOverlay() {
    SceneObject& root = SceneObject::Create("SceneLoaderCanvas", engine.activeScene());
    root.AddComponent<UI::Canvas>();
    SceneObject& fill = SceneObject::Create("Fill", root);
    auto& image = fill.AddComponent<UI::Image>();
    image.type = UI::ImageType::Filled;
    image.fillAmount = 0.5f;
    auto& loader = root.AddComponent<SceneLoaderCanvas>();
    loader.ProgressBar = Ref<UI::Image>(&image);
    engine.DontDestroyOnLoad(root);
    return loader;
  }
  Engine engine;
};

TEST_F(SceneLoaderCanvasTest, WaitsItsDelayThenLoadsTheNextSceneAndFillsTheBarToOne) {
  SceneLoaderCanvas& loader = MakeOverlay();
  EXPECT_EQ(loader.Delay, 1.0f);
  EXPECT_EQ(loader.NextSceneNameBase, "main_scene");
  loader.Initialize();

  // 1 s of game time at 0.125 s a frame: no load has started before the delay is over.
  for (int frame = 1; frame <= 7; ++frame) {
    engine.Tick(0.125);
    EXPECT_EQ(loader.LoadingOperation, nullptr) << "frame " << frame;
  }
  engine.Tick(0.125);  // 1.0 s: the load starts
  ASSERT_NE(loader.LoadingOperation, nullptr);
  EXPECT_FALSE(loader.LoadingOperation->isDone);
  EXPECT_EQ(engine.activeScene().name(), "preloader") << "the loader scene is still drawn once";

  engine.Tick(0.125);  // the next frame's end replaces the loader scene
  EXPECT_TRUE(loader.LoadingOperation->isDone);
  EXPECT_EQ(engine.activeScene().name(), "main_scene");
  EXPECT_NE(engine.activeScene().Find("built main_scene"), nullptr);
  engine.Tick(0.125);
  EXPECT_EQ(loader.ProgressBar->fillAmount, 1.0f);
}

TEST_F(SceneLoaderCanvasTest, BarFollowsTheLoadsProgressWhileItRuns) {
  SceneLoaderCanvas& loader = MakeOverlay();
  loader.Delay = 0;
  loader.Initialize();
  engine.Tick(0.1);  // the task's wait ends here and asks for the load
  ASSERT_NE(loader.LoadingOperation, nullptr);
  EXPECT_EQ(loader.ProgressBar->fillAmount, 0.5f) << "nothing to show before the load exists";
  engine.Tick(0.0);  // the bar shows the load under way, then the frame's end swaps the scene
  EXPECT_EQ(loader.ProgressBar->fillAmount, 0.0f);
  EXPECT_EQ(engine.activeScene().name(), "main_scene");
  engine.Tick(0.0);
  EXPECT_EQ(loader.ProgressBar->fillAmount, 1.0f);
}

TEST(AsyncSceneLoad, AskedOutsideAFrameLoadsAtTheEndOfTheNextAndALaterAskReplacesAPendingOne) {
  Engine engine;
  engine.SetSceneBuilder([](Scene&) {});
  engine.LoadScene("a");
  auto first = engine.LoadSceneAsync("b");
  auto second = engine.LoadSceneAsync("c");
  EXPECT_EQ(first->progress, 0.0f);
  engine.Tick(1.0 / 60);
  EXPECT_EQ(engine.activeScene().name(), "c");
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(second->progress, 1.0f);
  EXPECT_FALSE(first->isDone) << "a replaced request never completes";
}

}  // namespace
}  // namespace Brightwick::AppSDK::Services
