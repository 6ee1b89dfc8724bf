/*
 * Checks three small visual components: a texture offset that scrolls with game time, a colour
 * flash on a renderer, and an event relay that can be called by name. The first two change
 * materials, so the renderers share one material across two slots, and the tests compare the
 * renderer's own copy with the shared one to show that nothing leaks. Time is stepped in fixed
 * frames, which lets the expected offsets and colours be worked out from frame counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "effects/bws_invoke_event_from_inspector.h"
#include "effects/color_flash_tween.h"
#include "effects/material_offset_animator.h"
#include "platform/engine.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::Material;
using Platform::MeshRenderer;
using Platform::SceneObject;

// Fifty of these frames make one second, so the frame counts below turn into times easily.
constexpr double kFrame50Hz = 0.02;

class Looks : public ::testing::Test {
 protected:
  // A renderer with two slots sharing `shared`, so instancing can be seen.
  MeshRenderer& Renderer(const char* name) {
    SceneObject& o = SceneObject::Create(name, engine.activeScene());
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetSharedMaterials({shared, shared});
    return r;
  }
  Platform::Engine engine;
  std::shared_ptr<Material> shared = std::make_shared<Material>("Lit", "Shared");
};

TEST_F(Looks, OffsetFollowsGameTimeAndAPauseFreezesThenJumps) {
  // The second axis starts away from zero, so an animator that overwrote it while scrolling the
  // first would be caught.
  shared->SetMainTextureOffset({0.0f, 0.7f});
  MeshRenderer& r = Renderer("Belt");
  auto& offset = r.gameObject().AddComponent<MaterialOffsetAnimator>();
  offset.MaterialIndex = 1;
  offset.Speed = -0.5f;
  engine.Run(50, kFrame50Hz);  // 1 s
  ASSERT_NE(offset.MaterialReference, nullptr);
  EXPECT_NE(offset.MaterialReference, shared) << "works on an instance of its own";
  EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0.0f, 0.7f)) << "the shared material is untouched";
  const glm::vec2 running = offset.MaterialReference->mainTextureOffset();
  EXPECT_NEAR(running.x, -0.5f * 1.0f, 1e-4f) << "game time times speed";
  EXPECT_FLOAT_EQ(running.y, 0.7f) << "the other axis is kept";

  offset.PauseAnim(true);
  engine.Run(50, kFrame50Hz);
  EXPECT_EQ(offset.MaterialReference->mainTextureOffset(), running) << "a pause freezes the picture";
  offset.PauseAnim(false);
  // Time ran on during the pause: 1 s running, 1 s paused and this 0.02 s frame make 2.02 s, so
  // the offset is -1.01. Had the pause stopped the clock, it would be -0.51.
  engine.Run(1, kFrame50Hz);
  EXPECT_NEAR(offset.MaterialReference->mainTextureOffset().x, -0.5f * 2.02f, 1e-4f)
      << "a resume jumps to where the time says";

  // The axis may be changed while running, and the new one takes its offset from the same clock:
  // 2.04 s times -0.5 gives -1.02.
  offset.Axis = OffsetAxis::Y;
  engine.Run(1, kFrame50Hz);
  EXPECT_NEAR(offset.MaterialReference->mainTextureOffset().y, -0.5f * 2.04f, 1e-4f);
}

TEST_F(Looks, ColorFlashGoesToTheTargetAndBackAndRunsOneAtATime) {
  shared->SetColor("_MainColor", {0.2f, 0.2f, 0.2f, 1.0f});
  MeshRenderer& r = Renderer("Plate");
  auto& flash = r.gameObject().AddComponent<ColorFlashTween>();
  flash.MeshRenderer = &r;
  flash.Target = {1.0f, 0.0f, 0.0f, 1.0f};
  flash.TargetFloatValue = 3;
  engine.Run(1, kFrame50Hz);
  EXPECT_EQ(flash.Current, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)) << "Current is read on the first frame";

  flash.Run();
  flash.Run();  // a second Run while one flashes starts nothing
  // The target is reached one second after Run and the start colour one second later. A second
  // flash queued by the extra Run would show as a wrong colour in the last row.
  const struct {
    int frames;       // after Run
    glm::vec4 colour;
    float value;
  } rows[] = {{50, {1, 0, 0, 1}, 3}, {100, {0.2f, 0.2f, 0.2f, 1}, 0}};
  int ran = 0;
  for (const auto& row : rows) {
    // Row frames count from Run, so only the difference is stepped: 50 frames, then 50 more.
    engine.Run(row.frames - ran, kFrame50Hz);
    ran = row.frames;
    SCOPED_TRACE(row.frames);
    const glm::vec4 seen = r.material(0)->GetColor("_MainColor");
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(seen[i], row.colour[i], 0.03f);
    EXPECT_NEAR(flash.FloatValue, row.value, 0.1f);
  }
  // A few frames of slack let the tween finish before the running flag is read.
  engine.Run(5, kFrame50Hz);
  EXPECT_FALSE(flash.running()) << "the end of the colour flash allows the next";
  EXPECT_EQ(shared->GetColor("_MainColor"), glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)) << "only this renderer flashed";
  flash.Run();
  // Half a second is midway to the target. The middle between 0.2 and 1.0 is 0.6, so red above 0.5
  // shows that the flash is under way again.
  engine.Run(25, kFrame50Hz);
  EXPECT_GT(r.material(0)->GetColor("_MainColor").x, 0.5f) << "a later Run flashes again";
}

TEST_F(Looks, InspectorEventRaisesItsListenersByName) {
  SceneObject& o = SceneObject::Create("Relay", engine.activeScene());
  auto& relay = o.AddComponent<BWSInvokeEventFromInspector>();
  int heard = 0;
  relay.Event.AddListener([&] { ++heard; });
  relay.Invoke();
  const Platform::TypeInfo* type = Platform::TypeRegistry::Instance().TypeOf(relay);
  ASSERT_NE(type, nullptr);
  const Platform::MethodInfo* invoke = type->FindMethod("Invoke");
  ASSERT_NE(invoke, nullptr);
  // The direct call and this one through the type registry must both reach the listener, which
  // makes two.
  invoke->call(relay, nullptr);
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
