// The 3D pass through the real window: clear colour, lighting, painted textures, 3D text,
// fog, blending order, culling, lines and mesh edits, checked as pixels at known points.

#include "platform/mesh/line_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/paint/paintable_texture.h"
#include "render/render_fixture.h"

namespace Platform::testing {
namespace {

using SceneRender = RenderFixture;

// The frame is 320 x 480, so the four points are its outermost pixels: a clear that missed an edge
// or left a border would show there.
TEST_F(SceneRender, CameraBackgroundFillsTheCornersAndTheFallbackShowsWithoutOne) {
  Camera& camera = MakeCamera();
  Picture withCamera = Render();
  for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(319, 479), glm::ivec2(0, 479), glm::ivec2(319, 0)})
    EXPECT_TRUE(Near(withCamera.At(corner.x, corner.y), Bytes(kBackground), 1));

  // With its only camera disabled the scene has nothing to take a background from, and the frame
  // must still be cleared, now to the fixed fallback blue rather than to kBackground or the last
  // picture.
  camera.SetEnabled(false);  // no main camera any more
  Picture without = Render();
  EXPECT_TRUE(Near(without.At(5, 5), Bytes(glm::vec4(0.19f, 0.30f, 0.47f, 1)), 1));
}

TEST_F(SceneRender, LitFaceIsBrighterThanTheFaceTurnedAwayFromTheLight) {
  MakeCamera({0, 0, -6});
  // The ambient share is set here because both expected colours are worked out from it: 0.2 * 255
  // = 51 is all that a face turned from the light receives.
  RenderSettings::Current().ambientColor = glm::vec4(0.2f, 0.2f, 0.2f, 1);
  MakeLight({0, 90, 0});  // shines along +X
  // Turned 45 degrees so the camera sees two faces: one turned towards -X (into the light),
  // one towards +X (away from it).
  SceneObject& box = MakeMesh("Box", MeshGen::Box(glm::vec3(2.0f)), Lit(glm::vec4(1.0f)), {0, 0, 0}, {0, 45, 0});
  Picture frame = Render();

  const Transform& t = box.transform();
  glm::vec3 towardsLight(-1, 0, 0);
  glm::vec3 lit, shadowed;
  // Tries the four side faces and keeps the two the camera sees. After the 45 degree turn each
  // normal has a dot product of about 0.71 or -0.71 with the direction to the camera, so the 0.5
  // limit drops the two rear faces and fills lit and shadowed once each.
  for (glm::vec3 local : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
    glm::vec3 normal = t.TransformDirection(local);
    if (glm::dot(normal, glm::vec3(0, 0, -1)) < 0.5f) continue;  // not facing the camera
    (glm::dot(normal, towardsLight) > 0 ? lit : shadowed) = t.TransformPoint(local * 0.6f);
  }
  // The lit face should read 255 * 0.9071, about 231.
  glm::ivec3 litColour = frame.At(Screen(lit)), shadowColour = frame.At(Screen(shadowed));
  // ambient + n.l: 0.2 + cos 45 on the lit face, the ambient alone on the other.
  EXPECT_TRUE(Near(litColour, glm::ivec3(glm::round(255 * (0.2f + 0.7071f))), 4));
  EXPECT_TRUE(Near(shadowColour, glm::ivec3(51), 4));
}

// The stamps are placed and the pixels looked up through the same UvToWorld, so the test fails if
// the uvs the mesh is drawn with disagree with the mapping the brush uses.
TEST_F(SceneRender, PaintedTexelShowsWhereItsUvProjectsAndLaterStampsFollow) {
  MakeCamera({0, 0, -3});
  SceneObject& plate = MakeMesh("Plate", Quad(), Unlit(glm::vec4(1.0f)));
  PaintableTexture& paint = plate.AddComponent<PaintableTexture>();  // 256 x 256 white, 1 x 1, XY
  BrushSettings red{{1, 0, 0, 1}, 1.0f, PaintBlend::Replace, 1.0f};
  // On the 1 x 1 plate a radius of 0.15 round u = 0.75 covers u from 0.6 to 0.9, which leaves the
  // samples at u = 0.25 and at v = 0.9 white.
  paint.Paint(*paint.SphereShape(paint.UvToWorld({0.75f, 0.5f}), 0.15f), red);

  Picture first = Render();
  EXPECT_TRUE(Near(first.At(Screen(paint.UvToWorld({0.75f, 0.5f}))), {255, 0, 0}));
  EXPECT_TRUE(Near(first.At(Screen(paint.UvToWorld({0.25f, 0.5f}))), {255, 255, 255}));
  EXPECT_TRUE(Near(first.At(Screen(paint.UvToWorld({0.75f, 0.9f}))), {255, 255, 255}));  // v runs up

  // A second stamp uploads as a dirty rectangle; the first stays.
  BrushSettings blue{{0, 0, 1, 1}, 1.0f, PaintBlend::Replace, 1.0f};
  // This stamp spans u from 0.1 to 0.4 and does not touch the red one, so red missing from the
  // second frame would mean the upload had overwritten texels outside the new stamp.
  paint.Paint(*paint.SphereShape(paint.UvToWorld({0.25f, 0.5f}), 0.15f), blue);
  Picture second = Render();
  EXPECT_TRUE(Near(second.At(Screen(paint.UvToWorld({0.25f, 0.5f}))), {0, 0, 255}));
  EXPECT_TRUE(Near(second.At(Screen(paint.UvToWorld({0.75f, 0.5f}))), {255, 0, 0}));
}

TEST_F(SceneRender, MaterialTextureHonoursOffsetAndScale) {
  MakeCamera({0, 0, -3});
  auto texture = std::make_shared<Texture2D>(2, 1);
  texture->SetPixel(0, 0, {255, 0, 0, 255});
  texture->SetPixel(1, 0, {0, 255, 0, 255});
  // Point filtering keeps each half of the quad one pure colour; blending between the two texels
  // would mix red and green around the middle.
  texture->filter = TextureFilter::Point;
  auto material = Unlit(glm::vec4(1.0f));
  material->SetMainTexture(texture);
  MakeMesh("Quad", Quad(), material);
  Picture plain = Render();
  EXPECT_TRUE(Near(plain.At(Screen({-0.25f, 0, 0})), {255, 0, 0}));
  EXPECT_TRUE(Near(plain.At(Screen({0.25f, 0, 0})), {0, 255, 0}));

  // The left sample moves from u = 0.25 to 0.75 and reads green; the right one moves from 0.75 to
  // 1.25, which wraps round to 0.25 and reads red. The swap therefore needs the texture to repeat.
  material->SetMainTextureOffset({0.5f, 0});  // the texture slides half a width: the halves swap
  Picture shifted = Render();
  EXPECT_TRUE(Near(shifted.At(Screen({-0.25f, 0, 0})), {0, 255, 0}));
  EXPECT_TRUE(Near(shifted.At(Screen({0.25f, 0, 0})), {255, 0, 0}));

  // The offset is still in force, so texel 0 shows on the right half, and that is where the blue
  // is looked for. The material is not touched again: the edit has to arrive through the texture
  // it already holds.
  texture->SetPixel(0, 0, {0, 0, 255, 255});  // a changed texture is uploaded again
  Picture edited = Render();
  EXPECT_TRUE(Near(edited.At(Screen({0.25f, 0, 0})), {0, 0, 255}));
}

TEST_F(SceneRender, TextMeshGlyphsSitOnTheirAnchorSideAndReadFromTheFront) {
  MakeCamera({0, 0, -5});
  const glm::ivec3 yellow{255, 220, 0};
  struct Case {
    TextAnchor anchor;
    bool right;  // the glyphs lie right of the anchor point (else left)
  };
  for (Case c : {Case{TextAnchor::MiddleLeft, true}, Case{TextAnchor::MiddleRight, false}}) {
    SceneObject& o = SceneObject::Create("Text", engine.activeScene());
    TextMesh& text = o.AddComponent<TextMesh>();
    text.text = "HHH";
    text.characterSize = 0.5f;
    text.color = glm::vec4(glm::vec3(yellow) / 255.0f, 1.0f);
    text.anchor = c.anchor;
    Picture frame = Render();
    // The object stands at the world origin, so this pixel is the anchor point and the text must
    // lie wholly to one side of it.
    glm::ivec2 origin(Screen({0, 0, 0}));
    // Two boxes of 148 x 80 pixels, one on each side of the anchor. The gap of 2 pixels next to it
    // keeps a glyph edge that touches the anchor from counting on the wrong side.
    int rightSide = frame.Count(origin + glm::ivec2(2, -40), origin + glm::ivec2(150, 40), yellow, 40);
    int leftSide = frame.Count(origin + glm::ivec2(-150, -40), origin + glm::ivec2(-2, 40), yellow, 40);
    SCOPED_TRACE(c.right ? "MiddleLeft" : "MiddleRight");
    EXPECT_GT(c.right ? rightSide : leftSide, 200);
    EXPECT_EQ(c.right ? leftSide : rightSide, 0);
    // The text has to go before the next case, which expects no yellow at all on the side this one
    // filled.
    Engine::Current().DestroyImmediate(o);
  }
}

TEST_F(SceneRender, FogTintsObjectsByTheirDistance) {
  // With the camera at the origin looking along +Z, an object's z is also its depth.
  MakeCamera({0, 0, 0});
  RenderSettings& fog = RenderSettings::Current();
  fog.fog = true;
  fog.fogColor = glm::vec4(0.8f, 0.8f, 0.8f, 1);
  fog.fogStart = 10;
  fog.fogEnd = 30;
  struct Case {
    float depth;
    float fogShare;  // how much of the colour is fog
  };
  // One case before the fog starts, one half way and one past its end: at depth 20 the share is
  // (20 - 10) / (30 - 10) = 0.5, while 5 and 40 are held at 0 and 1.
  const Case cases[] = {{5, 0.0f}, {20, 0.5f}, {40, 1.0f}};
  for (const Case& c : cases) {
    // Sized to the same on-screen size at every depth; each one alone in the frame.
    SceneObject& o = MakeMesh("Box", Quad(glm::vec2(c.depth * 0.3f)), Unlit({1, 0, 0, 1}), {0, 0, c.depth});
    Picture frame = Render();
    // At half fog red becomes (0.9, 0.4, 0.4), about (230, 102, 102) in bytes.
    glm::vec3 expected = glm::mix(glm::vec3(1, 0, 0), glm::vec3(0.8f), c.fogShare) * 255.0f;
    EXPECT_TRUE(Near(frame.At(Screen({0, 0, c.depth})), glm::ivec3(glm::round(expected)), 3)) << "depth " << c.depth;
    // A nearer box left in place would hide the centre of every farther one.
    Engine::Current().DestroyImmediate(o);
  }
}

TEST_F(SceneRender, TransparentMeshesBlendBackToFrontWhateverTheirOrderInTheScene) {
  MakeCamera({0, 0, -5});
  // Added nearest first, so drawing in scene order would put the far one on top.
  MakeMesh("Near green", Quad(), Unlit({0, 1, 0, 0.5f}), {0, 0, -1});
  MakeMesh("Far red", Quad(), Unlit({1, 0, 0, 0.5f}), {0, 0, 0});
  MakeMesh("Opaque blue", Quad(glm::vec2(3)), Unlit({0, 0, 1, 1}), {0, 0, 1});
  // Step by step the pixel goes from (0, 0, 255) to (128, 0, 128) to (64, 128, 64). With green
  // blended before red it would end near (128, 64, 64), so the expected colour proves the order.
  Picture frame = Render();
  // blue, then red at half, then green at half.
  EXPECT_TRUE(Near(frame.At(Screen({0, 0, 0})), {64, 128, 64}, 3));
}

TEST_F(SceneRender, BackFacesAreCulledUnlessTheMaterialTurnsCullingOff) {
  MakeCamera({0, 0, -3});
  struct Case {
    float yaw;
    float cull;  // -1: the material does not say
    bool drawn;
  };
  // The four cases separate the settings: with none given the back is hidden, 0 shows it, and 1
  // hides the side that faces the camera at yaw 0.
  const Case cases[] = {{0, -1, true}, {180, -1, false}, {180, 0, true}, {0, 1, false}};
  for (const Case& c : cases) {
    auto material = Unlit({1, 1, 0, 1});
    if (c.cull >= 0) material->SetFloat("_Cull", c.cull);
    SceneObject& o = MakeMesh("Quad", Quad(), material, {0, 0, 0}, {0, c.yaw, 0});
    Picture frame = Render();
    // Comparing with true turns the result of Near into a plain bool that can be matched against
    // drawn, since half of the cases expect the colour to be absent.
    EXPECT_EQ(Near(frame.At(Screen({0, 0, 0})), {255, 255, 0}) == true, c.drawn) << "yaw " << c.yaw << " cull " << c.cull;
    Engine::Current().DestroyImmediate(o);
  }
}

TEST_F(SceneRender, EditedMeshIsDrawnWhereItsNewVerticesAre) {
  MakeCamera({0, 0, -4});
  SceneObject& o = MakeMesh("Quad", Quad(glm::vec2(0.5f)), Unlit({0, 1, 0, 1}));
  // Drawing once before the edit matters: the second frame then has to replace vertices already in
  // use instead of taking them up for the first time.
  Picture before = Render();
  EXPECT_TRUE(Near(before.At(Screen({0, 0, 0})), {0, 255, 0}));

  Mesh& mesh = o.GetComponent<MeshFilter>()->mesh();
  std::vector<glm::vec3> moved = mesh.vertices();
  // The quad is 0.5 wide, so it moves from -0.25..0.25 to 0.75..1.25 and leaves the centre bare.
  // The object's transform stays put, so only the new vertices can account for the move.
  for (glm::vec3& v : moved) v.x += 1.0f;
  mesh.SetVertices(moved);
  Picture after = Render();
  EXPECT_TRUE(Near(after.At(Screen({0, 0, 0})), Bytes(kBackground)));
  EXPECT_TRUE(Near(after.At(Screen({1, 0, 0})), {0, 255, 0}));
}

TEST_F(SceneRender, LineRendererDrawsAStripOfItsWidthAndColour) {
  MakeCamera({0, 0, -6});
  SceneObject& o = SceneObject::Create("Jet", engine.activeScene());
  LineRenderer& line = o.AddComponent<LineRenderer>();
  line.positions = {{-1, 0, 0}, {1, 0, 0}};
  line.SetWidth(0.2f);
  line.SetColor({0, 1, 1, 1});
  Picture frame = Render();
  EXPECT_TRUE(Near(frame.At(Screen({0, 0, 0})), {0, 255, 255}));
  // A width of 0.2 reaches 0.1 to each side of the line: 0.07 is still on the strip and 0.16 is
  // off it.
  EXPECT_TRUE(Near(frame.At(Screen({0, 0.07f, 0})), {0, 255, 255}));
  EXPECT_TRUE(Near(frame.At(Screen({0, 0.16f, 0})), Bytes(kBackground)));  // beyond half the width
  EXPECT_TRUE(Near(frame.At(Screen({1.3f, 0, 0})), Bytes(kBackground)));   // beyond the end
}

TEST_F(SceneRender, InactiveObjectsDisabledRenderersAndMaskedLayersAreNotDrawn) {
  Camera& camera = MakeCamera({0, 0, -3});
  SceneObject& o = MakeMesh("Quad", Quad(), Unlit({1, 0, 1, 1}));
  EXPECT_TRUE(Near(Render().At(Screen({0, 0, 0})), {255, 0, 255}));

  o.SetActive(false);
  EXPECT_TRUE(Near(Render().At(Screen({0, 0, 0})), Bytes(kBackground)));
  // Each way of hiding is undone before the next is tried, so every empty frame has a single
  // cause.
  o.SetActive(true);
  o.GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_TRUE(Near(Render().At(Screen({0, 0, 0})), Bytes(kBackground)));
  o.GetComponent<MeshRenderer>()->SetEnabled(true);
  o.SetLayer(5);
  // All layers but number 5 stay in the mask, and the object was just moved to that one.
  camera.cullingMask = ~(1 << 5);
  EXPECT_TRUE(Near(Render().At(Screen({0, 0, 0})), Bytes(kBackground)));
}

TEST_F(SceneRender, SameSceneFitsTwoWindowSizes) {
  // A tall window first, then a wide one, so the aspect goes from about 0.56 to 1.5.
  for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(480, 320)}) {
    ASSERT_TRUE(Open(size)) << openError;
    // The scene is built on the first pass only; the second window draws the same camera and
    // marker, which is what the test is about.
    if (!Camera::main()) {
      MakeCamera({0, 0, -6});
      MakeMesh("Marker", Quad(glm::vec2(0.4f)), Unlit({1, 0.5f, 0, 1}), {1, 1, 0});
    }
    Picture frame = Render();
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    ASSERT_EQ(frame.width, size.x);
    ASSERT_EQ(frame.height, size.y);
    // The camera follows the new aspect: the marker is where its projection says.
    EXPECT_TRUE(Near(frame.At(Screen({1, 1, 0})), {255, 128, 0}));
    // The marker covers 0.8 to 1.2 on both axes, so the opposite point is empty unless the picture
    // is turned over.
    EXPECT_TRUE(Near(frame.At(Screen({-1, -1, 0})), Bytes(kBackground)));
  }
}

}  // namespace
}  // namespace Platform::testing

namespace Platform::testing {
namespace {

TEST_F(SceneRender, ParticlesDrawAsBillboardsWhereTheyAreAndVanishWhenTheyDie) {
  MakeCamera({0, 0, -6});
  SceneObject& fx = SceneObject::Create("Sparks", engine.activeScene());
  auto& sparks = fx.AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.shape = ParticleShape::Point;
  // With a point shape and no speed the particles all sit on the object's origin, so one pixel is
  // enough to judge them by.
  sparks.startSpeed = {0, 0};  // they stay where they are born
  sparks.startSize = {1.5f, 1.5f};
  sparks.startLifetime = {0.5f, 0.5f};
  sparks.startColor = glm::vec4(1, 1, 0, 1);
  sparks.colorOverLifeEnd = glm::vec4(1.0f);
  sparks.blend = ParticleBlend::Additive;
  sparks.Play();
  // Three particles on the same spot add up, which lifts the centre well clear of the background.
  sparks.Emit(3);

  Picture frame = Render();
  glm::vec2 centre = Screen({0, 0, 0});
  EXPECT_GT(Brightness(frame.At(centre)), Brightness(Bytes(kBackground)) + 150) << "yellow added over the blue";
  EXPECT_TRUE(Near(frame.At(5, 5), Bytes(kBackground), 1)) << "far from the particles nothing changed";

  // 40 ticks of 1/60 s make about 0.67 s, past the lifetime of 0.5 s.
  for (int i = 0; i < 40; ++i) engine.Tick(1.0 / 60.0);
  Picture later = Render();
  EXPECT_TRUE(Near(later.At(centre), Bytes(kBackground), 2)) << "dead particles are not drawn";
}

}  // namespace
}  // namespace Platform::testing
