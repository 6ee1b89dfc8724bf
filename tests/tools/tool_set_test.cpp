// The tool set's switching: which tool's events each operation raises and what CurrentTool
// reads after it, for every tool, for a tool the scene does not carry, and for None.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/level_enums.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/tool_controller.h"

namespace tool_set_test {
namespace {

using Brightwick::Casual::Yewfield::GraveyardToolSetController;
using Brightwick::Casual::Yewfield::ToolController;
using Brightwick::Casual::Yewfield::ToolsType;
using Platform::SceneObject;

// Switches tools on and off through the tool set and compares the complete ordered trace of raised
// events, together with CurrentTool. A ToolSetWorld gives each listed tool a controller whose two
// events append to the trace, so an event too many, one missing or a wrong order all fail the same
// comparison. Each case uses its own world, because both the trace and the current tool carry over
// from one operation to the next. The list holds the ten tools with events to raise; None and
// Finish are tried separately as values that activate nothing.
constexpr ToolsType kEveryTool[] = {ToolsType::Grinder,     ToolsType::Cleaner,      ToolsType::Engraver,
                                    ToolsType::Painter,     ToolsType::Vacuum,       ToolsType::Aligner,
                                    ToolsType::GrassCutter, ToolsType::GrassFilling, ToolsType::CoffinDragDrop,
                                    ToolsType::TombChanging};

// A tool set over one ToolController per listed tool; each event raised is written to a trace
// as "+Tool" (activate) or "-Tool" (deactivate).
class ToolSetWorld {
 public:
  explicit ToolSetWorld(const std::vector<ToolsType>& carried) {
    SceneObject& setObject = SceneObject::Create("GraveyardToolSet", engine.activeScene());
    set = &setObject.AddComponent<GraveyardToolSetController>();
    for (ToolsType tool : carried) {
      SceneObject& toolObject = SceneObject::Create(Platform::EnumName(tool), engine.activeScene());
      auto& controller = toolObject.AddComponent<ToolController>();
      controller.ToolsType = tool;
      const std::string name = Platform::EnumName(tool);
      // The name is captured by value because the local one ends with this loop pass, while the
      // listener is called later. Capturing this ties the listeners to the world, which therefore
      // has to stay where it was built.
      controller.OnActivate.AddListener([this, name] { trace.push_back("+" + name); });
      controller.OnDeactivate.AddListener([this, name] { trace.push_back("-" + name); });
      set->Tools.emplace_back(&controller);
    }
    // One frame runs so that the new components have had their start before the first operation.
    engine.Tick(0.02);
  }

  Platform::Engine engine;
  GraveyardToolSetController* set = nullptr;
  std::vector<std::string> trace;
};

// A Deactivate step leaves tool at its default, since the set switches off whatever is current.
struct Step {
  enum Kind { Activate, Deactivate } kind;
  ToolsType tool = ToolsType::None;  // for Activate
};
struct SwitchCase {
  const char* name;
  std::vector<ToolsType> carried;
  std::vector<Step> steps;
  std::vector<std::string> expectedTrace;
  ToolsType expectedCurrent;
};

TEST(ToolSet, EachToolIsActivatedAndDeactivatedAlone) {
  for (ToolsType tool : kEveryTool) {
    // The set carries all ten tools, so an event raised by a tool other than the one under test
    // would show up in the trace.
    ToolSetWorld w({std::begin(kEveryTool), std::end(kEveryTool)});
    const std::string name = Platform::EnumName(tool);
    w.set->ActivateTool(tool);
    EXPECT_EQ(w.set->CurrentTool(), tool) << name;
    EXPECT_TRUE(w.set->HasTool(tool)) << name;
    w.set->DeactivateCurrentTool();
    EXPECT_EQ(w.trace, (std::vector<std::string>{"+" + name, "-" + name})) << name;
    EXPECT_EQ(w.set->CurrentTool(), ToolsType::None) << name;
  }
}

// The case of an uncarried tool after a carried one runs like this: Grinder on gives +Grinder;
// Engraver differs, so Grinder goes off first with -Grinder and Engraver is recorded without an
// event; the final deactivation finds no controller for it and just resets to None. Asking for the
// current tool again gives no off event, so Vacuum twice is +Vacuum, +Vacuum.
TEST(ToolSet, SwitchingRaisesTheRightEventsAndRecordsTheTool) {
  using S = Step;
  const std::vector<ToolsType> all{std::begin(kEveryTool), std::end(kEveryTool)};
  const std::vector<SwitchCase> cases = {
      {"stages in turn, deactivated between them",
       all,
       {{S::Activate, ToolsType::Grinder}, {S::Deactivate}, {S::Activate, ToolsType::Cleaner}, {S::Deactivate}},
       {"+Grinder", "-Grinder", "+Cleaner", "-Cleaner"},
       ToolsType::None},
      {"the same tool twice raises its activate event twice",
       all,
       {{S::Activate, ToolsType::Vacuum}, {S::Activate, ToolsType::Vacuum}},
       {"+Vacuum", "+Vacuum"},
       ToolsType::Vacuum},
      {"another tool while one is current switches the current one off first",
       all,
       {{S::Activate, ToolsType::Painter}, {S::Activate, ToolsType::Aligner}},
       {"+Painter", "-Painter", "+Aligner"},
       ToolsType::Aligner},
      {"a tool the scene does not carry activates nothing but is recorded",
       {ToolsType::Grinder},
       {{S::Activate, ToolsType::GrassCutter}},
       {},
       ToolsType::GrassCutter},
      {"deactivating a tool the scene does not carry raises nothing",
       {ToolsType::Grinder},
       {{S::Activate, ToolsType::GrassCutter}, {S::Deactivate}},
       {},
       ToolsType::None},
      {"an uncarried tool after a carried one switches the carried one off",
       {ToolsType::Grinder},
       {{S::Activate, ToolsType::Grinder}, {S::Activate, ToolsType::Engraver}, {S::Deactivate}},
       {"+Grinder", "-Grinder"},
       ToolsType::None},
      {"None activates nothing", all, {{S::Activate, ToolsType::None}}, {}, ToolsType::None},
      {"a number outside the tools (damaged data) activates nothing and is recorded",
       all,
       {{S::Activate, static_cast<ToolsType>(42)}},
       {},
       static_cast<ToolsType>(42)},
      {"Finish activates nothing and is recorded", all, {{S::Activate, ToolsType::Finish}}, {}, ToolsType::Finish},
      {"deactivating with no current tool only resets to None",
       all,
       {{S::Activate, ToolsType::Finish}, {S::Deactivate}, {S::Deactivate}},
       {},
       ToolsType::None},
  };
  for (const SwitchCase& c : cases) {
    ToolSetWorld w(c.carried);
    for (const Step& s : c.steps) {
      if (s.kind == Step::Activate)
        w.set->ActivateTool(s.tool);
      else
        w.set->DeactivateCurrentTool();
    }
    EXPECT_EQ(w.trace, c.expectedTrace) << c.name;
    EXPECT_EQ(w.set->CurrentTool(), c.expectedCurrent) << c.name;
  }
}

TEST(ToolSet, DestroyedToolIsNotActivated) {
  ToolSetWorld w({ToolsType::Grinder});
  // Nothing here removes the entry from Tools, and the frame after this lets the destruction take
  // effect, so HasTool has to notice that the controller is gone rather than trust the list's
  // length.
  w.engine.Destroy(w.set->Tools[0]->gameObject());
  w.engine.Tick(0.02);
  EXPECT_FALSE(w.set->HasTool(ToolsType::Grinder));
  w.set->ActivateTool(ToolsType::Grinder);
  w.set->DeactivateCurrentTool();
  EXPECT_TRUE(w.trace.empty());
}

}  // namespace
}  // namespace tool_set_test
