/*
 * Drives the paint components together in a live scene: a brush object is placed, the engine ticks
 * or a stamp is called directly, and the result is read back from texels, the surface version,
 * captured log lines or a counter. A paintable gets its fields while its object is inactive,
 * whereas a ChangeCounter is configured after it is added and then rebuilt. A brush without
 * targets paints whatever paintable it reaches, which matters where a test puts two plates in one
 * place. World to UV mapping, picture loading and registration by name are tested with engines of
 * their own or with none.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paint_image_loader.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paint_sphere.h"
#include "platform/paint/paintable_texture.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

const Rgba8 kWhite{255, 255, 255, 255};
const Rgba8 kBlack{0, 0, 0, 255};

// A paintable built as a template builds it: fields set before it wakes.
PaintableTexture& NewPlate(Scene& scene, const char* name, int w, int h, glm::vec2 size = {1, 1},
                           SurfacePlane plane = SurfacePlane::XY) {
  SceneObject& o = SceneObject::Create(name, scene);
  // An added component would otherwise wake at once with its default size; activating the object
  // after the assignments wakes it with the values given here.
  o.SetActive(false);
  auto& p = o.AddComponent<PaintableTexture>();
  p.Width = w;
  p.Height = h;
  p.Size = size;
  p.Plane = plane;
  o.SetActive(true);
  return p;
}

// A white 1 x 1 m plate of 64 x 64 texels standing in the world XY plane at the origin, and a
// black sphere brush of 0.1 m that replaces what it touches.
class PaintScene : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared and use the ones above them: scene
  // needs engine, plate needs scene, and brush needs brushObject. Moving one up would make it read
  // a member that is not set yet.
  Engine engine;
  Scene& scene = engine.activeScene();
  PaintableTexture& plate = NewPlate(scene, "Plate", 64, 64);
  SceneObject& plateObject = plate.gameObject();
  SceneObject& brushObject = SceneObject::Create("Brush", scene);
  PaintSphere& brush = MakeBrush(brushObject);

  // Static, because it runs in a member initialiser while the fixture is still being built. On the
  // 64-texel, 1 m plate the radius of 0.1 m is 6.4 texels.
  static PaintSphere& MakeBrush(SceneObject& o) {
    auto& b = o.AddComponent<PaintSphere>();
    b.Radius = 0.1f;
    b.Color = {0, 0, 0, 1};
    b.BlendMode = PaintBlend::Replace;
    return b;
  }
  // The texel under a world point of the plate's plane.
  Rgba8 TexelAt(PaintableTexture& p, glm::vec3 world) {
    // UV (0, 0) is the plate's lower corner, so world (-0.4, 0.1) is UV (0.1, 0.6), or 6.4 and
    // 38.4 in texels, and the cast picks texel (6, 38). The point must lie on the plate: nothing
    // here clamps it.
    glm::vec2 t = p.WorldToUv(world) * glm::vec2(p.surface().width(), p.surface().height());
    return p.surface().At(static_cast<int>(t.x), static_cast<int>(t.y));
  }
};

TEST_F(PaintScene, BrushPaintsOnlyWhileActiveAndEnabled) {
  struct Frame {
    bool active, enabled, paints;
  };
  // Paint is expected just where both flags are true. The working state comes back after each kind
  // of pause, so a brush that failed to resume would show too.
  const Frame frames[] = {{true, true, true},   {false, true, false}, {true, true, true},
                          {true, false, false}, {false, false, false}, {true, true, true}};
  float x = -0.4f;
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << "active " << f.active << ", enabled " << f.enabled);
    brushObject.SetActive(f.active);
    brush.SetEnabled(f.enabled);
    glm::vec3 at(x, 0.1f, 0.0f);
    brushObject.transform().SetPosition(at);
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(TexelAt(plate, at) == kBlack, f.paints);
    // The 0.15 m step is longer than the 0.1 m radius, so an earlier stamp cannot have blackened
    // the texel the next frame looks at.
    x += 0.15f;  // each frame paints a fresh spot
  }
}

TEST_F(PaintScene, DisabledPaintableTakesNoPaint) {
  struct Case {
    const char* name;
    bool active, enabled, paints;
  };
  const Case cases[] = {{"enabled", true, true, true},
                        {"component disabled", true, false, false},
                        {"object inactive", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plate.Clear({1, 1, 1, 1});
    plateObject.SetActive(c.active);
    plate.SetEnabled(c.enabled);
    // Read after Clear and the state changes, so that from here on paint alone accounts for a new
    // version.
    uint64_t version = plate.surface().version();
    brushObject.transform().SetPosition({0, 0, 0});
    engine.Tick(1.0 / 60.0);
    // Stamp returns how many paintables took paint, so 1 is this plate and 0 means it was passed
    // over. The stamp lands away from the centre texel, which is left to show what the tick did.
    EXPECT_EQ(brush.Stamp({0.3f, 0.3f, 0.0f}) == 1, c.paints) << "a programmatic stamp obeys it too";
    EXPECT_EQ(plate.surface().version() != version, c.paints);
    EXPECT_EQ(plate.surface().At(32, 32) == kBlack, c.paints);
  }
}

TEST_F(PaintScene, SphereAwayFromThePlaneOrBeyondTheRectanglePaintsNothing) {
  uint64_t version = plate.surface().version();
  // Reach is exclusive: at a distance equal to the radius the sphere merely touches the plane, and
  // that must leave no paint.
  brushObject.transform().SetPosition({0, 0, 0.1f});  // exactly one radius in front
  engine.Tick(1.0 / 60.0);
  // The plate ends at x = 0.5, so the centre is 0.15 m past the edge, more than the 0.1 m radius
  // can bridge.
  brushObject.transform().SetPosition({0.65f, 0, 0});  // beyond the plate's right edge
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(plate.surface().version(), version);
  brushObject.transform().SetPosition({0, 0, -0.05f});  // behind, but within reach
  engine.Tick(1.0 / 60.0);
  EXPECT_NE(plate.surface().version(), version);
}

TEST_F(PaintScene, BadBrushInputPaintsNothingAndWarnsOnce) {
  LogCapture log;
  uint64_t version = plate.surface().version();
  brush.Radius = 0;
  // Three frames with radius 0 and the stamp with -1 all meet the same bad field, yet a single
  // warning is expected at the end: the brush must not fill the log once per frame.
  engine.Run(3);
  brush.Radius = -1;
  EXPECT_EQ(brush.Stamp({0, 0, 0}), 0);
  // A valid radius again, so the calls below are turned down for their position, or for the radius
  // passed to them, and not for the field.
  brush.Radius = 0.1f;
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(brush.Stamp({nan, 0, 0}), 0);
  EXPECT_TRUE(brush.StampAt(plate, {nan, 0.5f}).Empty());
  EXPECT_TRUE(brush.StampAtTexel(plate, {32, 32}, -4).Empty());
  EXPECT_TRUE(brush.StampAt(plate, {3.0f, 3.0f}).Empty()) << "outside the surface";
  // Covers all the calls above at once: a rejected stamp may not even raise the version.
  EXPECT_EQ(plate.surface().version(), version);
  EXPECT_EQ(log.Count(LogLevel::Warning, "field Radius"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "not a number"), 1);
}

// World to texel through the object's transform, for both planes, turned and scaled.
TEST(PaintableMappingTest, WorldPointsLandOnTheTexelUnderThem) {
  Engine engine;
  Scene& scene = engine.activeScene();
  struct Case {
    const char* name;
    SurfacePlane plane;
    glm::vec3 position, euler, scale;
    glm::vec2 size;
  };
  const Case cases[] = {
      {"upright quad", SurfacePlane::XY, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1}},
      {"moved, scaled, wide", SurfacePlane::XY, {2, 1, 5}, {0, 0, 0}, {2, 0.5f, 1}, {1.5f, 3}},
      {"floor turned about Y", SurfacePlane::XZ, {0, -1, 0}, {0, 30, 0}, {1, 1, 1}, {2, 1}},
      {"tilted quad", SurfacePlane::XY, {0.3f, 0.2f, 1}, {20, -40, 10}, {1, 1, 1}, {0.8f, 1.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintableTexture& p = NewPlate(scene, c.name, 100, 50, c.size, c.plane);
    p.transform().SetPosition(c.position);
    p.transform().SetEulerAngles(c.euler);
    p.transform().SetLocalScale(c.scale);
    for (glm::vec2 uv : {glm::vec2(0.5f, 0.5f), glm::vec2(0.1f, 0.8f), glm::vec2(0.93f, 0.07f)}) {
      // The round trip alone would also pass if both directions shared the same mistake; the
      // corner check further down ties UV to a known local point.
      glm::vec3 world = p.UvToWorld(uv);
      glm::vec2 back = p.WorldToUv(world);
      EXPECT_NEAR(back.x, uv.x, 1e-4f);
      EXPECT_NEAR(back.y, uv.y, 1e-4f);
      EXPECT_NEAR(p.PlaneDistance(world), 0.0f, 1e-4f);
    }
    // The local corner of the rectangle is UV (0, 0).
    glm::vec3 localCorner = c.plane == SurfacePlane::XY ? glm::vec3(-c.size.x / 2, -c.size.y / 2, 0)
                                                        : glm::vec3(-c.size.x / 2, 0, -c.size.y / 2);
    glm::vec2 corner = p.WorldToUv(p.transform().TransformPoint(localCorner));
    EXPECT_NEAR(corner.x, 0.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-4f);

    // A stamp at a world point paints the texel under it and an area matching its world size.
    glm::vec3 at = p.UvToWorld({0.4f, 0.6f});
    // The radius is a length in metres, so each axis is scaled on its own. The upright quad is 1 x
    // 1 m on 100 x 50 texels: a radius of 0.05 m becomes 5 texels across and 2.5 up, an ellipse in
    // texels that is round in the world.
    glm::vec2 world = p.WorldSize();
    float radius = 0.05f * std::min(world.x, world.y);
    auto shape = p.SphereShape(at, radius);
    // SphereShape returns an optional, and the lines below dereference it, so an empty one must
    // end the test here.
    ASSERT_TRUE(shape.has_value());
    // UV times the texel size with no half-texel shift: 0.4 * 100 = 40 and 0.6 * 50 = 30.
    EXPECT_NEAR(shape->centre.x, 40.0f, 1e-2f);
    EXPECT_NEAR(shape->centre.y, 30.0f, 1e-2f);
    EXPECT_NEAR(shape->radius.x, radius / world.x * 100.0f, 1e-3f);
    EXPECT_NEAR(shape->radius.y, radius / world.y * 50.0f, 1e-3f);
  }
}

TEST_F(PaintScene, BrushWithTargetsPaintsOnlyThem) {
  PaintableTexture& other = NewPlate(scene, "Other", 64, 64);  // same place as the plate
  // With Targets left empty the brush would paint both plates, since they cover the same spot.
  brush.Targets = {Ref<PaintableTexture>(other)};
  brushObject.transform().SetPosition({0, 0, 0});
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(plate.surface().At(32, 32), kWhite);
  EXPECT_EQ(other.surface().At(32, 32), kBlack);
}

TEST_F(PaintScene, PerSecondOpacityLaysItsShareOfTheFrame) {
  brush.Rate = PaintRate::PerSecond;
  // The opacity is a rate here, so it may exceed 1: 6 per second over 1/60 s is 0.1.
  brush.Opacity = 6.0f;  // 0.1 a frame at 60 frames a second
  brushObject.transform().SetPosition({0, 0, 0});
  engine.Tick(1.0 / 60.0);
  // Black at 0.1 over white leaves 255 * 0.9 = 229.5, so the margin of 1 accepts rounding either
  // way.
  EXPECT_NEAR(plate.surface().At(32, 32).r, 255 * 0.9, 1.0);
}

// A mask object over the plate: paint passes only under its open part, and the stencil moves
// with the object.
TEST_F(PaintScene, MaskObjectStencilsThePaintAndMovesWithIt) {
  SceneObject& maskObject = SceneObject::Create("Pattern", scene);
  PaintMask& mask = maskObject.AddComponent<PaintMask>();
  // Half the plate's width and centred on it, so the mask covers texels 16 to 47 across and its
  // open half 32 to 47.
  mask.Size = {0.5f, 0.5f};
  MaskImage image(8, 8, 0);
  image.FillRect({0.5f, 0.0f}, {1.0f, 1.0f}, 255);  // right half open
  mask.SetImage(image);
  maskObject.transform().SetPosition({0, 0, -0.02f});  // floating just in front

  // Texel 60 is 28.5 texels from the centre and the brush reaches 32, so when it stays white the
  // mask is the cause and not the radius.
  brush.Radius = 0.5f;  // covers the whole plate
  brush.Stamp({0, 0, 0});
  // Texel 36 is right of centre inside the mask, 28 left of it; 60 is outside the mask.
  EXPECT_EQ(plate.surface().At(36, 32), kBlack);
  // Each mask column spans 4 texels and values blend between column centres, here 30 for the last
  // closed column and 34 for the first open one. Texels 28 and 36 lie outside that blend, so exact
  // colours can be expected.
  EXPECT_EQ(plate.surface().At(28, 32), kWhite);
  EXPECT_EQ(plate.surface().At(60, 32), kWhite) << "outside the mask paint is held back";

  plate.Clear({1, 1, 1, 1});
  // A quarter metre to the left is 16 texels: the mask now covers 0 to 31 and its open half 16 to
  // 31. Texel 20 becomes open, while 36, open before, falls outside the mask.
  maskObject.transform().SetPosition({-0.25f, 0, -0.02f});
  brush.Stamp({0, 0, 0});
  EXPECT_EQ(plate.surface().At(20, 32), kBlack);
  EXPECT_EQ(plate.surface().At(36, 32), kWhite);

  plate.Clear({1, 1, 1, 1});
  maskObject.SetActive(false);
  brush.Stamp({0, 0, 0});
  EXPECT_EQ(plate.surface().At(60, 32), kBlack) << "an inactive mask stencils nothing";

  // The mask is switched on again first, so that UseMasks is the one thing left that can let the
  // paint through.
  maskObject.SetActive(true);
  plate.Clear({1, 1, 1, 1});
  brush.UseMasks = false;
  brush.Stamp({0, 0, 0});
  EXPECT_EQ(plate.surface().At(60, 32), kBlack) << "a brush may ignore masks";
}

TEST_F(PaintScene, MaskAimedAtAnotherPaintableLeavesThisOneAlone) {
  PaintableTexture& other = NewPlate(scene, "Other", 64, 64);
  SceneObject& maskObject = SceneObject::Create("Face", scene);
  PaintMask& mask = maskObject.AddComponent<PaintMask>();
  // No image is set, so the whole rectangle is open: about 6 texels around the centre, which
  // leaves texel 5 outside it.
  mask.Size = {0.1f, 0.1f};
  mask.Target = other;
  brush.Radius = 0.5f;
  // Both plates count as painted: the mask narrows the paint on its target but does not keep the
  // brush off it.
  EXPECT_EQ(brush.Stamp({0, 0, 0}), 2);
  EXPECT_EQ(plate.surface().At(5, 32), kBlack);
  EXPECT_EQ(other.surface().At(5, 32), kWhite);
  EXPECT_EQ(other.surface().At(32, 32), kBlack);
}

// The counter hears of every stamp through the surface and never needs a rescan: after a run
// of frames its count is the brute-force one, and it tells painted from remaining share.
TEST_F(PaintScene, CounterFollowsEveryStampThroughTheSurface) {
  ChangeCounter& counter = plateObject.AddComponent<ChangeCounter>();
  counter.Reference = ChangeReference::Start;
  // The fields were changed after the component was added, so the counter has to be rebuilt to use
  // them. Start takes the surface as it is now, all white, which is why the ratio begins at 0.
  counter.Rebuild();
  ASSERT_TRUE(counter.attached());
  EXPECT_EQ(counter.Ratio(), 0.0f);
  EXPECT_EQ(counter.Total(), 64 * 64);

  RandomGenerator random(7);
  brush.Hardness = 0.3f;
  brush.BlendMode = PaintBlend::AlphaBlend;
  for (int i = 0; i < 40; ++i) {
    // Positions run past the plate's edge at 0.5 and up to 0.05 m off its plane, while the radius
    // can be as small as 0.02, so some frames miss altogether and must leave the count alone.
    brushObject.transform().SetPosition({random.Range(-0.6f, 0.6f), random.Range(-0.6f, 0.6f), random.Range(-0.05f, 0.05f)});
    brush.Radius = random.Range(0.02f, 0.2f);
    engine.Tick(1.0 / 60.0);
    ASSERT_EQ(counter.Count(), counter.CountFromScratch()) << "frame " << i;
  }
  EXPECT_GT(counter.Ratio(), 0.0f);
  EXPECT_FLOAT_EQ(counter.PaintedShare() + counter.RemainingShare(), 1.0f);

  // No tick follows: the counter has to learn of a Clear as directly as it does of a stamp.
  plate.Clear({0, 0, 0, 1});
  EXPECT_EQ(counter.Count(), counter.Total()) << "everything differs from the white start";
  EXPECT_EQ(counter.Recount(), counter.Total());
}

// The cleaning setup: a dirt layer the spray erases; the counter against the clean target
// reads the dirt that remains, and reaches 0 once the layer is washed off.
TEST_F(PaintScene, ErasingTheDirtLayerDrivesTheRemainingRatioToZero) {
  // The default brush sits at the origin, where the dirt plate also is, and would paint black into
  // the layer on each tick.
  brushObject.SetActive(false);
  PaintableTexture& dirt = NewPlate(scene, "Dirt", 32, 32);
  dirt.Clear({0.4f, 0.3f, 0.2f, 1.0f});
  ChangeCounter& counter = dirt.gameObject().AddComponent<ChangeCounter>();
  counter.Color = {0, 0, 0, 0};
  counter.Tolerance = {1, 1, 1, 0.05f};  // clean where the dirt's alpha is gone
  // x from 0.25 to 0.75 of 32 columns is 16 columns over all 32 rows, the 16 * 32 expected below.
  counter.Region = {0.25f, 0.0f, 0.5f, 1.0f};  // only the middle band is counted
  counter.Rebuild();
  EXPECT_EQ(counter.Ratio(), 1.0f);
  EXPECT_EQ(counter.Total(), 16 * 32);

  PaintSphere& spray = SceneObject::Create("Spray", scene).AddComponent<PaintSphere>();
  spray.BlendMode = PaintBlend::Erase;
  spray.Radius = 0.3f;
  spray.Targets = {Ref<PaintableTexture>(dirt)};
  // Sweeps the band from bottom to top. At its edge, 0.25 m from the middle, the 0.3 m sphere
  // still reaches sqrt(0.09 - 0.0625), about 0.17 m, up and down, so passes 0.05 m apart overlap
  // there several times.
  for (float y = -0.5f; y <= 0.5f; y += 0.05f) {
    spray.transform().SetPosition({0, y, 0});
    engine.Tick(1.0 / 60.0);
  }
  EXPECT_EQ(counter.Ratio(), 0.0f);
  EXPECT_EQ(plate.surface().At(16, 16), kWhite) << "a targeted brush leaves the others";
}

TEST_F(PaintScene, CounterOutlivesItsPaintableAndFindsNoneWithOneWarning) {
  LogCapture log;
  SceneObject& lone = SceneObject::Create("Lone", scene);
  ChangeCounter& stray = lone.AddComponent<ChangeCounter>();
  // Two reads with no paintable to be found: both give 0, and together they may log one warning.
  EXPECT_EQ(stray.Ratio(), 0.0f);
  EXPECT_EQ(stray.Count(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "ChangeCounter 'Lone'"), 1);

  ChangeCounter& counter = brushObject.AddComponent<ChangeCounter>();
  // The brush object has no paintable of its own, so a search made as soon as the component was
  // added would already have warned.
  counter.SetPaintable(&plate);
  EXPECT_EQ(log.Count(LogLevel::Warning, "ChangeCounter 'Brush'"), 0) << "naming the paintable after adding is fine";
  counter.Color = {0, 0, 0, 1};
  counter.Rebuild();
  brush.Stamp({0, 0, 0});
  int painted = counter.Count();
  EXPECT_GT(painted, 0);
  // From here on the fixture's plate and plateObject refer to a destroyed object and must not be
  // used.
  engine.Destroy(plateObject);
  engine.Tick(1.0 / 60.0);
  EXPECT_FALSE(counter.attached());
  EXPECT_EQ(counter.Count(), 0) << "with no paintable the counter reads 0";
}

TEST(PaintableTextureTest, ZeroSizeFieldsClampToOneTexelWithAWarningNamingTheObject) {
  Engine engine;
  LogCapture log;
  // Zero is clamped on both axes, but one warning has to cover the pair.
  PaintableTexture& p = NewPlate(engine.activeScene(), "Tiny", 0, 0);
  EXPECT_EQ(p.surface().width(), 1);
  EXPECT_EQ(p.surface().height(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "PaintableTexture 'Tiny'"), 1);
}

TEST(PaintableTextureTest, StartingImageComesFromTheInstalledLoader) {
  Engine engine;
  LogCapture log;
  // The loader is shared by the whole process, so the one it replaces is kept and put back for
  // later tests.
  PaintImageLoader previous = SetPaintImageLoader([](const std::string& path, std::string& error) -> std::optional<RgbaImage> {
    if (path != "faces/face_01") {
      error = "no such file";
      return std::nullopt;
    }
    return RgbaImage(4, 2, {7, 8, 9, 10});
  });
  SceneObject& o = SceneObject::Create("Face", engine.activeScene());
  o.SetActive(false);
  auto& good = o.AddComponent<PaintableTexture>();
  good.Image = "faces/face_01";
  auto& bad = o.AddComponent<PaintableTexture>();
  bad.Image = "faces/missing";
  bad.Width = 3;
  bad.Height = 3;
  // Waking is what loads the pictures, so the loader must be in place before this line and can be
  // restored right after it.
  o.SetActive(true);
  SetPaintImageLoader(previous);

  // The size comes from the picture, 4 x 2, as no Width or Height was set; texel (3, 1) is its
  // last one.
  EXPECT_EQ(good.surface().width(), 4);
  EXPECT_EQ(good.surface().At(3, 1), (Rgba8{7, 8, 9, 10}));
  EXPECT_EQ(bad.surface().width(), 3) << "a missing picture falls back to the size and colour";
  EXPECT_EQ(log.Count(LogLevel::Error, "faces/missing"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "field Image"), 1);
}

// Templates set these by name; a renamed field would silently drop a designer's value.
TEST(PaintRegistrationTest, ComponentsAndTheirFieldsAreRegisteredByName) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"PaintableTexture", {"Width", "Height", "Color", "Image", "Size", "Plane"}},
      {"PaintSphere", {"Radius", "Color", "Hardness", "BlendMode", "Opacity", "Rate", "UseMasks", "Targets"}},
      {"PaintMask", {"Size", "Plane", "Image", "Channel", "Inverted", "Target"}},
      {"ChangeCounter", {"Paintable", "Reference", "Color", "Texture", "Tolerance", "Region", "Mask", "MaskChannel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const TypeInfo* info = TypeRegistry::Instance().Find(c.type);
    // Ends the test on an unknown type, since info is dereferenced next. The field checks go on
    // after a failure, so all missing names are listed in one run.
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->create);
    for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << f;
  }

  Engine engine;
  SceneObject& o = SceneObject::Create("Brush", engine.activeScene());
  const TypeInfo* sphereType = TypeRegistry::Instance().Find("PaintSphere");
  // The cast holds because the object was created by the type registered as PaintSphere.
  auto& sphere = static_cast<PaintSphere&>(o.AddComponent(sphereType->create()));
  NullFieldContext ctx;
  // Enum fields are set by the name of the value, as text; a name the enum lacks must throw and
  // not fall back to some default, as the last line checks.
  sphereType->FindField("BlendMode")->set(sphere, "Erase", ctx);
  sphereType->FindField("Rate")->set(sphere, "PerSecond", ctx);
  sphereType->FindField("Color")->set(sphere, nlohmann::json::array({0.1, 0.2, 0.3}), ctx);
  EXPECT_EQ(sphere.BlendMode, PaintBlend::Erase);
  EXPECT_EQ(sphere.Rate, PaintRate::PerSecond);
  EXPECT_FLOAT_EQ(sphere.Color.w, 1.0f) << "a colour of three numbers is opaque";
  EXPECT_THROW(sphereType->FindField("BlendMode")->set(sphere, "Smudge", ctx), FieldError);
}

}  // namespace
}  // namespace Platform
