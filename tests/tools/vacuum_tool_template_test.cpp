// The shipped vacuum pipe as the tool set switches it: hidden until activated, dropped in, usable
// only once it has landed, hidden again on deactivation, and set up afresh on the next activation.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/tool_controller.h"
#include "tools/vacuum/vacuum_controller.h"

namespace vacuum_tool_template_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::SceneObject;

constexpr double kFrame = 1.0 / 60.0;

class ShippedPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    SceneObject& setObject = SceneObject::Create("GraveyardToolSet", engine.activeScene());
    set = &setObject.AddComponent<GraveyardToolSetController>();
    tool = Platform::Instantiate("tools/vacuum_tool", &setObject);
    ASSERT_NE(tool, nullptr);
    set->Tools.emplace_back(tool->GetComponent<ToolController>());
    pipe = tool->Find("Vacuum");
    ASSERT_NE(pipe, nullptr);
    vacuum = pipe->GetComponent<VacuumController>();
    ASSERT_NE(vacuum, nullptr);
    engine.Run(2, kFrame);
  }
  void TearDown() override { Platform::Resources::SetRoot("assets"); }

  Platform::Engine engine;
  Platform::LogCapture log;
  GraveyardToolSetController* set = nullptr;
  SceneObject* tool = nullptr;
  SceneObject* pipe = nullptr;
  VacuumController* vacuum = nullptr;
};

TEST_F(ShippedPipe, ComesInOnActivationAndTakesInputOnlyOnceLanded) {
  EXPECT_FALSE(pipe->activeSelf()) << "hidden until the stage asks for it";
  set->ActivateTool(ToolsType::Vacuum);
  EXPECT_TRUE(pipe->activeSelf());
  EXPECT_EQ(log.Count(Platform::LogLevel::Info, "InitializeDragAndDrop BasedOnCurrentPosition"), 1);
  EXPECT_FALSE(vacuum->_enabled);
  engine.Run(6, kFrame);
  EXPECT_GT(vacuum->RootObject->localPosition().y, 0.0f) << "the model drops in from above";
  EXPECT_FALSE(vacuum->_enabled) << "no input while it comes in";
  engine.Run(30, kFrame);
  EXPECT_EQ(vacuum->RootObject->localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(vacuum->_enabled);
  EXPECT_EQ(pipe->transform().localPosition(), vacuum->DefaultPosition);
  EXPECT_FALSE(vacuum->Activator->activeSelf()) << "no suction before a pick-up";
  EXPECT_FALSE(vacuum->VacuumFX->activeSelf());

  set->DeactivateCurrentTool();
  EXPECT_FALSE(pipe->activeSelf());
  set->ActivateTool(ToolsType::Vacuum);
  EXPECT_EQ(log.Count(Platform::LogLevel::Info, "InitializeDragAndDrop"), 2) << "a fresh drag set-up each time";
  EXPECT_TRUE(vacuum->_itemsForMove.empty());
}

}  // namespace
}  // namespace vacuum_tool_template_test
