// The content templates the grave stages load: every resource path of the shipped level list,
// and the faces, face masks and patterns by mask, builds cleanly and carries what its stage and
// tool look for (tags, layers, named children, colliders, paintables and masks with pictures).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/level_settings_profile.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/assets.h"
#include "platform/resources/image_resources.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/layers.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "level/tomb_plate_data.h"

namespace Brightwick::Casual::Yewfield {
namespace {

using Platform::SceneObject;

// Every object of the tree, inactive ones included.
void Walk(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  // Visits a parent before its children, so lists made from this walk follow the order of the
  // tree, with the root first.
  visit(object);
  for (int i = 0; i < object.childCount(); ++i) Walk(object.child(i), visit);
}

// The root itself is tested as well, so a template whose tagged or layered object is its root is
// found too.
std::vector<SceneObject*> Collect(SceneObject& root, const std::function<bool(SceneObject&)>& keep) {
  std::vector<SceneObject*> found;
  Walk(root, [&](SceneObject& o) {
    if (keep(o)) found.push_back(&o);
  });
  return found;
}

// Looks at direct children only and returns the first with that name, or null when there is none;
// a deeper object of the same name is not found.
SceneObject* Child(SceneObject& root, const std::string& name) {
  for (int i = 0; i < root.childCount(); ++i)
    if (root.child(i).name() == name) return &root.child(i);
  return nullptr;
}

int Layer(const char* name) { return Platform::LayerMask::NameToLayer(name); }

// The surfaces a vacuum or aligner flattens: on the deformable layer, a mesh with enough
// vertices to be worked a little at a time, and a mesh collider for the tool's ray.
void ExpectDeformables(SceneObject& root) {
  // Objects are picked by layer, and each one found must then carry the full set of parts, so a
  // single incomplete surface fails the template.
  auto deformables = Collect(root, [](SceneObject& o) { return o.layer() == Layer("DeformableMesh"); });
  ASSERT_FALSE(deformables.empty()) << "nothing on the DeformableMesh layer";
  for (SceneObject* d : deformables) {
    // The trace adds the object's name to failures below, which would otherwise not say which of
    // the surfaces is at fault.
    SCOPED_TRACE(d->name());
    auto* filter = d->GetComponent<Platform::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_GE(filter->sharedMesh()->vertexCount(), 100);
    EXPECT_NE(d->GetComponent<Platform::MeshCollider>(), nullptr);
  }
}

void ExpectLeaves(SceneObject& root) {
  // An ASSERT that fails inside this helper ends only the helper, so the litter is still checked
  // afterwards.
  ExpectDeformables(root);
  auto litter = Collect(root, [](SceneObject& o) { return o.CompareTag("Item"); });
  EXPECT_GE(litter.size(), 8u) << "loose leaves and rubbish to suck up";
  for (SceneObject* item : litter) {
    SCOPED_TRACE(item->name());
    auto* collider = item->GetComponent<Platform::Collider>();
    ASSERT_NE(collider, nullptr) << "the pipe's trigger must notice it";
    // Litter has to be solid, the opposite of the grass tufts, which start as triggers.
    EXPECT_FALSE(collider->isTrigger());
  }
}

void ExpectGrass(SceneObject& root) {
  auto tufts = Collect(root, [](SceneObject& o) { return o.CompareTag("grass"); });
  EXPECT_GE(tufts.size(), 10u);
  for (SceneObject* tuft : tufts) {
    SCOPED_TRACE(tuft->name());
    auto* collider = tuft->GetComponent<Platform::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger()) << "the blade turns it solid when it cuts";
    EXPECT_NE(tuft->GetComponent<Platform::MeshFilter>(), nullptr);
  }
}

void ExpectCoffin(SceneObject& root) {
  EXPECT_EQ(root.layer(), Layer("DragDrop")) << "the drag ray hits only that layer";
  auto* collider = root.GetComponent<Platform::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->isTrigger()) << "it must land in the grave's trigger";
  EXPECT_NE(root.GetComponent<Platform::Rigidbody>(), nullptr);
}

// Ties a path member of a level entry to the check for what that path builds. The pointer to
// member lets one loop read a different field for each case, and the field name serves only the
// failure text.
struct ContentCase {
  const char* field;
  std::string LevelSettingsProfileEntity::*path;
  void (*expect)(SceneObject&);
};

TEST(LevelContent, EveryResourcePathOfTheShippedLevelListBuildsWhatItsStageNeeds) {
  // The engine comes first because the objects instantiated below need one to live in, and it
  // outlasts them all.
  Platform::Engine engine;
  auto levels = Platform::Assets::Load<LevelSettingsProfile>("config/levels/level_settings_profile");
  ASSERT_NE(levels, nullptr);
  // Leaves and grave fillings both need deformable surfaces; the leaves' check adds the loose
  // litter on top of that.
  const ContentCase cases[] = {
      {"LeafsPrefabName", &LevelSettingsProfileEntity::LeafsPrefabName, ExpectLeaves},
      {"GrassCutStagePrefabName", &LevelSettingsProfileEntity::GrassCutStagePrefabName, ExpectGrass},
      {"GraveFillingPrefabName", &LevelSettingsProfileEntity::GraveFillingPrefabName, ExpectDeformables},
      {"CoffinPrefabName", &LevelSettingsProfileEntity::CoffinPrefabName, ExpectCoffin},
  };
  for (size_t i = 0; i < levels->Levels.size(); ++i) {
    for (const ContentCase& c : cases) {
      // The member pointer picks the path from this level's entry, so a new row in the table is
      // enough to cover another field for the whole list.
      const std::string& path = levels->Levels[i].*c.path;
      SCOPED_TRACE("Levels/" + std::to_string(i) + "/" + c.field + " = \"" + path + "\"");
      // An empty path in any level ends the test here, so each level of the list must fill in all
      // four fields, even for stages it does not run.
      ASSERT_FALSE(path.empty());
      // Problems in the data are reported one by one before the template is built, so a failed
      // build below comes with its reasons.
      for (const Platform::DataProblem& p : Platform::Validate(path)) ADD_FAILURE() << p.ToString();
      SceneObject* root = Platform::Instantiate(path);
      ASSERT_NE(root, nullptr);
      c.expect(*root);
      // Each template is removed before the next is built, which keeps the tree small over the
      // whole list.
      engine.Destroy(*root);
    }
  }
  // A last frame runs after the Destroy calls, so that work left for the end of a frame is done
  // while the engine still exists.
  engine.Run(1, 0.02);
}

// Faces, face masks and patterns are chosen by the level's FaceMask and PatternMask (Mask1..Mask5).
TEST(LevelContent, EveryMaskHasAFaceAStencilAndAPatternWithTheirPictures) {
  Platform::Engine engine;
  // The pictures come from resource files, so this loader has to be installed before the first
  // template with an image is instantiated.
  Platform::InstallResourceImageLoader();
  for (int mask = 1; mask <= 5; ++mask) {
    // The templates are numbered with two digits, so mask 3 gives "03" and the path
    // "faces/face_03_pref". The fixed leading zero fits because masks stop at 5.
    const std::string n = "0" + std::to_string(mask);
    SCOPED_TRACE("Mask" + std::to_string(mask));
    for (const std::string& path : {"faces/face_" + n + "_pref", "face_masks/face_mask_" + n + "_pref",
                                   "patterns/pattern_mask_" + n + "_pref"})
      for (const Platform::DataProblem& p : Platform::Validate(path)) ADD_FAILURE() << path << ": " << p.ToString();

    SceneObject* face = Platform::Instantiate("faces/face_" + n + "_pref");
    ASSERT_NE(face, nullptr);
    SceneObject* painted = Child(*face, "Painted");
    SceneObject* full = Child(*face, "Full");
    // Both children are required together, as the checks below use each of them without a further
    // null test.
    ASSERT_TRUE(painted && full);
    EXPECT_FALSE(full->activeSelf()) << "the finished face shows only on completion";
    ASSERT_NE(painted->GetComponent<Platform::PaintableTexture>(), nullptr);
    auto* counter = painted->GetComponent<Platform::ChangeCounter>();
    ASSERT_NE(counter, nullptr);
    // A ratio of 0 alone would also fit a counter with nothing to count, so the total is checked
    // along with it.
    EXPECT_FLOAT_EQ(counter->Ratio(), 0.0f) << "nothing engraved yet";
    EXPECT_GT(counter->Total(), 0) << "the portrait's area is counted";
    auto* portrait = full->GetComponent<Platform::PaintableTexture>();
    ASSERT_NE(portrait, nullptr);
    EXPECT_FALSE(portrait->Image.empty());
    // The picture loaded: an oval portrait, clear in the corners, opaque in the middle.
    Platform::PaintSurface& picture = portrait->surface();
    const auto pixels = picture.Pixels();
    const int w = picture.width(), h = picture.height();
    // The size must match before indexing: pixels lie row after row, so the middle is at (h / 2) *
    // w + w / 2. A picture 8 wide and 6 high gives 3 * 8 + 4 = 28.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h);
    EXPECT_EQ(pixels[0].a, 0);
    EXPECT_EQ(pixels[static_cast<size_t>(h / 2) * w + w / 2].a, 255);

    // Face stencils and pattern stencils are used in the same way, so both go through the same
    // checks, each built and destroyed on its own.
    for (const std::string& path : {"face_masks/face_mask_" + n + "_pref", "patterns/pattern_mask_" + n + "_pref"}) {
      SCOPED_TRACE(path);
      SceneObject* stencil = Platform::Instantiate(path);
      ASSERT_NE(stencil, nullptr);
      auto* paintMask = stencil->GetComponent<Platform::PaintMask>();
      ASSERT_NE(paintMask, nullptr);
      ASSERT_NE(paintMask->image(), nullptr) << "the mask picture loaded";
      EXPECT_FALSE(paintMask->image()->Empty());
      engine.Destroy(*stencil);
    }
    engine.Destroy(*face);
  }
  engine.Run(1, 0.02);
}

// A face on a plate's Paint object with its stencil over it: paint through the stencil counts as
// engraved inside the portrait, and the stencil holds back paint in the corners beside the oval.
TEST(LevelContent, EngravingThroughTheFaceMaskCountsOnlyInsideThePortrait) {
  Platform::Engine engine;
  Platform::InstallResourceImageLoader();
  SceneObject* plate = Platform::Instantiate("tombs/tomb_new_01_pref");
  ASSERT_NE(plate, nullptr);
  SceneObject* paintParent = plate->GetComponent<TombPlateData>()->Paint.Get();
  // The face is instantiated as a child of the plate's paint object, so its position, read below
  // for the stencil and the stamps, is the one it has on the plate.
  SceneObject* face = Platform::Instantiate("faces/face_03_pref", paintParent);
  ASSERT_NE(face, nullptr);
  SceneObject* mask = Platform::Instantiate("face_masks/face_mask_03_pref");
  ASSERT_NE(mask, nullptr);
  const glm::vec3 centre = face->transform().position();
  // The small step along z puts the stencil just in front of the face instead of in the same
  // plane, with both centred on the same point.
  mask->transform().SetPosition(centre + glm::vec3(0, 0, -0.01f));

  auto* surface = Child(*face, "Painted")->GetComponent<Platform::PaintableTexture>();
  auto* counter = Child(*face, "Painted")->GetComponent<Platform::ChangeCounter>();
  Platform::BrushSettings chisel;
  chisel.color = {0.9f, 0.9f, 0.88f, 1.0f};
  // Returns the rectangle that was painted. Its width is 0 both when the sphere misses the surface
  // and when the stencil lets nothing through, so a zero alone does not tell the two apart.
  auto stamp = [&](glm::vec3 at) {
    std::optional<Platform::StampShape> shape = surface->SphereShape(at, 0.04f);
    return shape ? surface->Paint(*shape, chisel) : Platform::IntRect{};
  };
  EXPECT_GT(stamp(centre).width(), 0);
  const float afterCentre = counter->Ratio();
  EXPECT_GT(afterCentre, 0.0f);
  // One small stamp covers only part of the portrait; a ratio near 1 would mean that the counter
  // measures against too small an area.
  EXPECT_LT(afterCentre, 0.2f);
  // The rectangle's corner, outside the oval: nothing passes, nothing counts.
  EXPECT_EQ(stamp(centre + glm::vec3(0.14f, 0.18f, 0)).width(), 0);
  EXPECT_FLOAT_EQ(counter->Ratio(), afterCentre);
  // Without the stencil the corner takes paint, but the counter still counts the portrait only.
  mask->SetActive(false);
  // The same point now takes paint, which shows that the earlier zero came from the stencil and
  // not from a stamp beside the surface.
  EXPECT_GT(stamp(centre + glm::vec3(0.14f, 0.18f, 0)).width(), 0);
  EXPECT_FLOAT_EQ(counter->Ratio(), afterCentre);
  engine.Destroy(*mask);
  engine.Destroy(*plate);
  engine.Run(1, 0.02);
}

TEST(LevelContent, GrassFillGrowsOnlyWhileItsSpeedParameterIsAboveZero) {
  Platform::Engine engine;
  SceneObject* fill = Platform::Instantiate("grass/grass_fill_01_pref");
  ASSERT_NE(fill, nullptr);
  auto* animator = fill->GetComponent<Platform::Animator>();
  ASSERT_NE(animator, nullptr);
  // Two frames let the animator start up before its state is asked for.
  engine.Run(2, 0.02);
  ASSERT_TRUE(animator->IsInState("Grass_Grow"));
  // One second passes with the parameter untouched, so a template whose default speed is above
  // zero would fail here.
  engine.Run(50, 0.02);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f) << "stands still at speed 0";
  animator->SetFloat("GrowSpeed", 0.1f);
  engine.Run(100, 0.02);  // two seconds held
  const float held = animator->NormalizedTime();
  // At a speed of 0.1 the growth is 0.1 / 0.25 = 0.4 per second, as in the stage's own test, so
  // two seconds give about 0.8, in the middle of these bounds.
  EXPECT_GT(held, 0.7f);
  EXPECT_LT(held, 0.9f);
  animator->SetFloat("GrowSpeed", 0.0f);
  engine.Run(50, 0.02);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), held) << "lifting the finger keeps the growth where it is";
  animator->SetFloat("GrowSpeed", 0.1f);
  // Another 0.6 s adds about 0.24 to the 0.8 reached before, which is enough to pass 0.9 only if
  // the growth went on from where it stood.
  engine.Run(30, 0.02);
  EXPECT_GE(animator->NormalizedTime(), 0.9f);
  engine.Destroy(*fill);
  engine.Run(1, 0.02);
}

}  // namespace
}  // namespace Brightwick::Casual::Yewfield
