/*
 * Opens single templates with OpenSample in a windowless engine and looks at the scene it builds.
 * A test sets the resource root first, opens the sample, then follows the SampleReplayer, whose
 * instance() and plays() show which copy is alive and how often one was started. Time passes only
 * through engine.Run, so replays are checked by counting frames. The failure test reads the
 * message written to the stream passed in and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/sample_scene.h"
#include "platform/camera/camera.h"
#include "platform/camera/free_camera_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/resources/resources.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"

namespace Yewfield::App {
namespace {

using namespace Platform;

class SampleSceneTest : public ::testing::Test {
 protected:
  // The resource root is shared by the whole process, so it is put back for the tests that run
  // after this one.
  void TearDown() override { Resources::SetRoot("assets"); }
  // Searches the scene on each call and gives null when no sample is open.
  SampleReplayer* Replayer() const { return engine.FindObjectOfType<SampleReplayer>(); }

  Engine engine;
  std::ostringstream err;
};

// What is left is the path below the resources folder without the .json ending. The last case
// drops everything up to and including "resources/", leaving ui/window.
TEST(SamplePath, TypedFormsNameTheSameResource) {
  EXPECT_EQ(SampleResourcePath("effects/puff_fx"), "effects/puff_fx");
  EXPECT_EQ(SampleResourcePath("effects/puff_fx.json"), "effects/puff_fx");
  EXPECT_EQ(SampleResourcePath("assets/resources/effects/puff_fx.json"), "effects/puff_fx");
  EXPECT_EQ(SampleResourcePath("/home/me/game/assets/resources/ui/window.json"), "ui/window");
}

TEST_F(SampleSceneTest, EffectSitsAtTheOriginOfALitCameraRigAndReplaysAfterItEnds) {
  Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  ASSERT_TRUE(OpenSample(engine, "effects/puff_fx", err)) << err.str();
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_NE(Camera::main()->GetComponent<FreeCameraController>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Light>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<MeshRenderer>(), nullptr) << "the ground";

  SampleReplayer* replayer = Replayer();
  ASSERT_NE(replayer, nullptr);
  // A Ref compares equal to null once its object is destroyed, which the check after the run
  // relies on; a plain pointer would be left dangling.
  Ref<SceneObject> first = replayer->instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(replayer->plays(), 1);

  engine.Run(150);  // 2.5 s: the puff is over and destroyed itself, the replay not yet due
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(replayer->plays(), 1);
  // Brings the total to 190 frames, about 3.2 s, so the replay has to fall between 2.5 s and that
  // moment.
  engine.Run(40);
  EXPECT_EQ(replayer->plays(), 2);
  ASSERT_NE(replayer->instance(), nullptr);
  // The second copy must be giving off particles, not merely exist.
  EXPECT_GT(replayer->instance()->GetComponent<ParticleSystem>()->particleCount(), 0);
}

TEST_F(SampleSceneTest, LoopingEffectIsNeverCutShortAndStandsAtTheOrigin) {
  Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/sample");
  ASSERT_TRUE(OpenSample(engine, "looping_fx", err)) << err.str();
  Ref<SceneObject> fountain = Replayer()->instance();
  EXPECT_EQ(fountain->transform().position(), glm::vec3(0.0f)) << "the template's own position is replaced";
  // Ten seconds, far beyond the point at which the puff in the test before was replayed.
  engine.Run(600);
  // The same object and a count still at 1 together show that the loop was neither replaced nor
  // restarted.
  EXPECT_EQ(Replayer()->instance(), fountain.Get());
  EXPECT_EQ(Replayer()->plays(), 1);
}

TEST_F(SampleSceneTest, WindowGetsACanvasToSitIn) {
  Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/sample");
  ASSERT_TRUE(OpenSample(engine, "window", err)) << err.str();
  SceneObject* window = Replayer()->instance();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(UI::Canvas::RootCanvasOf(*window), nullptr);
}

TEST_F(SampleSceneTest, MissingOrBrokenTemplateFailsWithOneClearLine) {
  Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/sample");
  struct Case {
    const char* argument;
    const char* says;
  };
  const Case cases[] = {
      {"nothing/here", "resources/nothing/here.json: no such file"},
      {"../outside", "is not a template path"},
      {"broken", "\"broken\" could not be instantiated"},
  };
  for (const Case& c : cases) {
    // A stream for each case, so the line count below covers one message only. The engine is
    // shared: a failed open must leave it fit for the next case.
    std::ostringstream out;
    LogCapture log;
    EXPECT_FALSE(OpenSample(engine, c.argument, out)) << c.argument;
    std::string said = out.str();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Wrapped in a string so that the text is compared and not two pointers.
    if (std::string(c.argument) == "broken") {
      EXPECT_TRUE(log.Contains("unknown value \"Doughnut\"")) << "the template's own problem is logged";
    }
  }
}

}  // namespace
}  // namespace Yewfield::App
