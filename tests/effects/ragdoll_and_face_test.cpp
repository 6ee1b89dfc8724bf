/*
 * Checks two character effects: a ragdoll that hands humanoid bones from the animator to physics
 * and back, and a face picker that shifts a material's texture offset to one cell of an atlas. The
 * ragdoll tests build a small skeleton in which only some bones qualify, then switch it and watch
 * whether the hips fall. The face tests run a frame so that the component applies its face, then
 * read the offset from the renderer's own material, with seeded draws where an exact cell is
 * expected. Missing animators, renderers and material slots are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "effects/effects_frame.h"
#include "effects/face_data.h"
#include "effects/faces_example.h"
#include "effects/faces_texture_settings.h"
#include "effects/human_ragdoll.h"
#include "effects/human_ragdoll_example.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {
namespace {

using Platform::Engine;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Random;
using Platform::SceneObject;


// A humanoid: Hips and Spine carry a body and a collider, Head only a body, LeftHand only a
// collider, "Tail" (no humanoid bone) both.
class RagdollRig : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the engine comes first and each
  // parent before its children.
  Engine engine;
  SceneObject& character = SceneObject::Create("Character", engine.activeScene());
  Platform::Animator& animator = character.AddComponent<Platform::Animator>();
  SceneObject& hips = Bone("Hips", character, true, true);
  SceneObject& spine = Bone("Spine", hips, true, true);
  SceneObject& head = Bone("Head", spine, true, false);
  SceneObject& hand = Bone("LeftHand", spine, false, true);
  SceneObject& tail = Bone("Tail", hips, true, true);

  // Every bone sits half a metre above its parent. The two flags decide which components it gets,
  // and so whether the ragdoll may take it.
  SceneObject& Bone(const char* name, SceneObject& parent, bool body, bool collider) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().SetLocalPosition({0, 0.5f, 0});
    if (collider) o.AddComponent<Platform::BoxCollider>();
    if (body) o.AddComponent<Platform::Rigidbody>();
    return o;
  }
  // Only for bones that have a Rigidbody, as the component is dereferenced unchecked; ColliderOn
  // likewise needs a collider.
  static bool Kinematic(SceneObject& o) { return o.GetComponent<Platform::Rigidbody>()->isKinematic(); }
  static bool ColliderOn(SceneObject& o) { return o.GetComponent<Platform::Collider>()->enabled(); }
};

TEST_F(RagdollRig, BonesStayInertWhileAnimatedAndPhysicsTakesOverOnRequest) {
  // Lifted by three metres, which leaves the hips room to fall once physics has them.
  character.transform().SetPosition({0, 3, 0});
  HumanRagdoll ragdoll(&animator);
  // Of the five objects, only Hips and Spine are humanoid bones with both a body and a collider,
  // and they are listed in that order.
  ASSERT_EQ(ragdoll.bones().size(), 2u);
  EXPECT_EQ(ragdoll.bones()[0].Bone, HumanBodyBones::Hips);
  EXPECT_EQ(ragdoll.bones()[1].Bone, HumanBodyBones::Spine);

  struct Row {
    const char* what;
    void (HumanRagdoll::*act)();
    bool animatorOn, ragdollPhysics, hipsFalls;
  };
  // The rows are steps on the same ragdoll, so their order matters: the last one shows that
  // switching back undoes what the second did. The first has no action and checks the state left
  // by the constructor.
  const Row rows[] = {
      {"built: inert under the animator", nullptr, true, false, false},
      {"enabled: physics takes over", &HumanRagdoll::EnabledRagdoll, false, true, true},
      {"disabled: back to the animator", &HumanRagdoll::DisabledRagdoll, true, false, false},
  };
  for (const Row& r : rows) {
    if (r.act) (ragdoll.*r.act)();
    EXPECT_EQ(animator.enabled(), r.animatorOn) << r.what;
    // While animated, a bone's body is kinematic and its collider is off; under physics both are
    // reversed.
    for (SceneObject* bone : {&hips, &spine}) {
      EXPECT_EQ(Kinematic(*bone), !r.ragdollPhysics) << r.what << " " << bone->name();
      EXPECT_EQ(ColliderOn(*bone), r.ragdollPhysics) << r.what << " " << bone->name();
    }
    // Bones with only one of the two, and objects that are no humanoid bone, keep their own.
    EXPECT_FALSE(Kinematic(head)) << r.what;
    EXPECT_TRUE(ColliderOn(hand)) << r.what;
    EXPECT_FALSE(Kinematic(tail)) << r.what;
    const float y = hips.transform().position().y;
    engine.Run(20, kFrame);
    // A drop of more than a centimetre counts as falling, so tiny numerical movement does not.
    EXPECT_EQ(hips.transform().position().y < y - 0.01f, r.hipsFalls) << r.what;
  }
}

TEST_F(RagdollRig, ExampleBuildsOnItsFirstFrameAndSwitchesByName) {
  SceneObject& o = SceneObject::Create("Example", engine.activeScene());
  auto& example = o.AddComponent<HumanRagdollExample>();
  example.Animator = &animator;
  example.EnabledRagdoll();  // before the first frame: no ragdoll yet, nothing happens
  EXPECT_TRUE(animator.enabled());
  engine.Run(1, kFrame);
  ASSERT_TRUE(example.humanRagdoll().has_value());
  EXPECT_TRUE(Kinematic(hips));
  // SendMessage finds the method by its name and returns how many receivers it reached, here the
  // one example component.
  EXPECT_EQ(o.SendMessage("EnabledRagdoll"), 1);
  EXPECT_FALSE(animator.enabled());
  EXPECT_FALSE(Kinematic(hips));
  EXPECT_EQ(o.SendMessage("DisabledRagdoll"), 1);
  EXPECT_TRUE(animator.enabled());
}

TEST(HumanRagdoll, NoAnimatorGivesAnEmptyRagdollThatDoesNothing) {
  HumanRagdoll ragdoll(nullptr);
  EXPECT_TRUE(ragdoll.bones().empty());
  ragdoll.EnabledRagdoll();
  ragdoll.DisabledRagdoll();
}

TEST(FacesTexture, RandomFaceOfTheDefaultGridIsOneOfSixteenCells) {
  Engine engine;
  // The seed makes the draws the same on every run. With 2000 draws over 16 cells, each cell is
  // expected about 125 times.
  Random::InitState(42);
  std::set<std::pair<float, float>> seen;
  for (int i = 0; i < 2000; ++i) {
    glm::vec2 face = FacesTextureExtention::GetRandomFace(FacesTextureSettings{});
    seen.insert({face.x, face.y});
  }
  // Cells can be compared exactly, because multiples of 0.25 have no rounding error as floats.
  std::set<std::pair<float, float>> cells;
  for (float x : {0.0f, 0.25f, 0.5f, 0.75f})
    for (float y : {0.0f, 0.25f, 0.5f, 0.75f}) cells.insert({x, y});
  EXPECT_EQ(seen, cells) << "every cell, and never 1.0";
}

// A character with a body material in slot 0 and the face atlas in slot 1.
class FaceRig : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  std::shared_ptr<Platform::Material> body = std::make_shared<Platform::Material>("Lit", "Body");
  std::shared_ptr<Platform::Material> atlas = std::make_shared<Platform::Material>("Lit", "Faces");
  SceneObject& character = SceneObject::Create("Character", engine.activeScene());
  Platform::MeshRenderer& renderer = character.AddComponent<Platform::MeshRenderer>();

  void SetUp() override { renderer.SetSharedMaterials({body, atlas}); }
  // The fields are set before the next frame runs, since that is when the component reads them to
  // show its first face.
  FaceData& AddFace(bool random, glm::vec2 defaultFace, bool withRenderer = true, int materialId = 1) {
    auto& face = character.AddComponent<FaceData>();
    face.Random = random;
    face.DefaultFace = defaultFace;
    face.MaterialId = materialId;
    if (withRenderer) face.SkinnedMeshRenderer = &renderer;
    return face;
  }
  // Reads the renderer's own material in slot 1, not the shared atlas, which has to stay at zero.
  glm::vec2 Shown() { return renderer.material(1)->mainTextureOffset(); }
};

TEST_F(FaceRig, FirstFrameShowsTheDefaultOrTheSeededRandomFaceOnTheRenderersOwnMaterial) {
  struct Row {
    const char* what;
    bool random;
    glm::vec2 defaultFace;
  };
  const Row rows[] = {{"the default", false, {0.5f, 0.25f}}, {"a random cell", true, {0.5f, 0.25f}}};
  for (const Row& r : rows) {
    // Each row has its own engine but uses the fixture's two materials, so a write to the shared
    // atlas would be seen.
    Engine local;
    SceneObject& o = SceneObject::Create("Character", local.activeScene());
    auto& mesh = o.AddComponent<Platform::MeshRenderer>();
    mesh.SetSharedMaterials({body, atlas});
    auto& face = o.AddComponent<FaceData>();
    face.SkinnedMeshRenderer = &mesh;
    face.Random = r.random;
    face.DefaultFace = r.defaultFace;
    Random::InitState(1234);
    glm::vec2 expected = r.defaultFace;
    // The expected cell is drawn with the same seed, which uses up a random number. Seeding again
    // lets the component's first draw repeat it.
    if (r.random) {
      expected = FacesTextureExtention::GetRandomFace(FacesTextureSettings{});
      Random::InitState(1234);
    }
    local.Run(1, kFrame);
    EXPECT_EQ(mesh.material(1)->mainTextureOffset(), expected) << r.what << ": set within the first frame";
    EXPECT_EQ(atlas->mainTextureOffset(), glm::vec2(0.0f)) << r.what << ": the shared atlas is untouched";
    EXPECT_EQ(mesh.material(0)->mainTextureOffset(), glm::vec2(0.0f)) << r.what << ": only MaterialId moves";
  }
}

TEST_F(FaceRig, ForcedRandomAndTheExampleUseTheirSettings) {
  FaceData& face = AddFace(false, {0, 0});
  // Two by two cells of half the texture each, so the offsets can only be 0 or 0.5 on both axes.
  face.FacesTextureSettings = {0.5f, 0.5f, 2, 2};
  engine.Run(1, kFrame);
  std::set<std::pair<float, float>> own, global;
  SceneObject& o = SceneObject::Create("Faces", engine.activeScene());
  auto& example = o.AddComponent<FacesExample>();
  example.Faces = {&face};
  // A single column of eight rows: x stays 0 while y runs from 0 to 0.875 in steps of 0.125. That
  // sets these faces apart from the face's own grid.
  example.GlobalTextureSettings = {0.125f, 0.125f, 1, 8};
  for (int i = 0; i < 200; ++i) {
    face.SetupRandomFaceForced();
    own.insert({Shown().x, Shown().y});
    // With the global switch off, the example has to use each face's own settings, so the result
    // goes into the same set as the forced draw.
    example.UseGlobalTextureSettings = false;
    example.RandomizeFaces();
    own.insert({Shown().x, Shown().y});
    example.UseGlobalTextureSettings = true;
    example.RandomizeFaces();
    global.insert({Shown().x, Shown().y});
  }
  EXPECT_EQ(own, (std::set<std::pair<float, float>>{{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}}));
  EXPECT_EQ(global.size(), 8u);
  for (auto [x, y] : global) EXPECT_EQ(x, 0.0f);
}

TEST_F(FaceRig, MissingRendererOrMaterialIsReportedOnceNotACrash) {
  struct Row {
    const char* what;
    bool withRenderer;
    int materialId;
    const char* message;
  };
  const Row rows[] = {
      {"no renderer", false, 1, "FaceData on Character: no SkinnedMeshRenderer set; the face stays as it is"},
      {"a slot the renderer lacks", true, 5,
       "FaceData on Character: MaterialId 5 names no material of Character (it has 2); the face stays as it is"},
      {"a negative slot", true, -1,
       "FaceData on Character: MaterialId -1 names no material of Character (it has 2); the face stays as it is"},
  };
  for (const Row& r : rows) {
    // The capture belongs to the fixture and would otherwise still hold the warning of the
    // previous row.
    log.Clear();
    FaceData& face = AddFace(true, {0.25f, 0.25f}, r.withRenderer, r.materialId);
    engine.Run(1, kFrame);
    // A second attempt after the one in the first frame; the warning must not be repeated.
    face.SetupRandomFaceForced();
    EXPECT_EQ(log.Count(LogLevel::Warning, r.message), 1) << r.what;
    // Together with the line above, this rules out a further warning with a different text.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << r.what;
    EXPECT_EQ(atlas->mainTextureOffset(), glm::vec2(0.0f)) << r.what;
    // All rows put their component on the same character, so this one is switched off before the
    // next is added.
    face.SetEnabled(false);
  }
}

}  // namespace
}  // namespace Brightwick::Casual::SDK
