// The shipped vacuum pipe (and its aligner variant) as the tool set switches it: hidden until activated, dropped in, usable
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

// Loads each pipe template from the project's assets folder into a fresh engine and takes it
// through an activation, a deactivation and a second activation. The template hangs under a tool
// set built by hand, so all switching goes through the set's controller. Between the calls a fixed
// number of frames is run, and the checks then read the pipe's state and the captured log.
constexpr double kFrame = 1.0 / 60.0;

// One shipped tool template in a tool set of its own.
class ShippedPipe {
 public:
  // Returns early if the template cannot be instantiated, and leaves vacuum null if the child or
  // its controller is absent, so a test has to assert vacuum before using the other pointers.
  explicit ShippedPipe(const char* path) {
    // The resource root is static and outlives this object, so the destructor points it at assets
    // again for whatever runs next.
    Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
    SceneObject& setObject = SceneObject::Create("GraveyardToolSet", engine.activeScene());
    set = &setObject.AddComponent<GraveyardToolSetController>();
    tool = Platform::Instantiate(path, &setObject);
    if (!tool) return;
    set->Tools.emplace_back(tool->GetComponent<ToolController>());
    pipe = tool->Find("Vacuum");
    vacuum = pipe ? pipe->GetComponent<VacuumController>() : nullptr;
    engine.Run(2, kFrame);
  }
  ~ShippedPipe() { Platform::Resources::SetRoot("assets"); }

  Platform::Engine engine;
  Platform::LogCapture log;
  GraveyardToolSetController* set = nullptr;
  SceneObject* tool = nullptr;
  SceneObject* pipe = nullptr;
  VacuumController* vacuum = nullptr;
};

TEST(ShippedPipes, ComeInOnActivationAndTakeInputOnlyOnceLanded) {
  const struct {
    const char* path;
    ToolsType tool;
  } cases[] = {{"tools/vacuum_tool", ToolsType::Vacuum}, {"tools/aligner_tool", ToolsType::Aligner}};
  for (const auto& c : cases) {
    ShippedPipe w(c.path);
    ASSERT_NE(w.vacuum, nullptr) << c.path;
    EXPECT_EQ(w.vacuum->ToolsType, c.tool) << c.path;
    EXPECT_FALSE(w.pipe->activeSelf()) << c.path << ": hidden until the stage asks for it";
    w.set->ActivateTool(c.tool);
    EXPECT_TRUE(w.pipe->activeSelf()) << c.path;
    EXPECT_EQ(w.log.Count(Platform::LogLevel::Info, "InitializeDragAndDrop BasedOnCurrentPosition"), 1) << c.path;
    EXPECT_FALSE(w.vacuum->_enabled) << c.path;
    // Six frames are 0.1 s, part way through the drop. The 30 below bring it to 0.6 s, when the
    // root must be at exactly zero, as the vectors are compared without tolerance.
    w.engine.Run(6, kFrame);
    EXPECT_GT(w.vacuum->RootObject->localPosition().y, 0.0f) << c.path << ": the model drops in from above";
    EXPECT_FALSE(w.vacuum->_enabled) << c.path << ": no input while it comes in";
    w.engine.Run(30, kFrame);
    EXPECT_EQ(w.vacuum->RootObject->localPosition(), glm::vec3(0.0f)) << c.path;
    EXPECT_TRUE(w.vacuum->_enabled) << c.path;
    EXPECT_EQ(w.pipe->transform().localPosition(), w.vacuum->DefaultPosition) << c.path;
    EXPECT_FALSE(w.vacuum->Activator->activeSelf()) << c.path << ": no suction before a pick-up";
    EXPECT_FALSE(w.vacuum->VacuumFX->activeSelf()) << c.path;

    w.set->DeactivateCurrentTool();
    EXPECT_FALSE(w.pipe->activeSelf()) << c.path;
    w.set->ActivateTool(c.tool);
    // The shorter text also matches the line logged by the first activation, so one set-up per
    // activation makes two.
    EXPECT_EQ(w.log.Count(Platform::LogLevel::Info, "InitializeDragAndDrop"), 2) << c.path << ": a fresh drag set-up each time";
    EXPECT_TRUE(w.vacuum->_itemsForMove.empty()) << c.path;
  }
}

}  // namespace
}  // namespace vacuum_tool_template_test
