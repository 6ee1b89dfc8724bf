/*
 * Checks how renderers share materials and make their own copies on demand, how textures report
 * changes, and how line and text components take their values. Reading sharedMaterial leaves a
 * slot as it is, while asking for material or materials turns the slot into an instance. Template
 * values go in as JSON through the setters found in the type registry, and a value that does not
 * fit raises FieldError. Material and texture names are looked up in the engine's MaterialLibrary,
 * so they must be registered first.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/line_renderer.h"
#include "platform/mesh/material_library.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/type_registry.h"

namespace Platform {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  // Declared first because members are initialised in order and both renderers are created in this
  // engine's scene.
  Engine engine;
  std::shared_ptr<Material> stone = std::make_shared<Material>("Lit", "Stone");
  MeshRenderer& a = SceneObject::Create("A", engine.activeScene()).AddComponent<MeshRenderer>();
  MeshRenderer& b = SceneObject::Create("B", engine.activeScene()).AddComponent<MeshRenderer>();
  void SetUp() override {
    stone->SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});
    // The same material fills both slots, so a test can see that making an instance for one slot
    // leaves the other alone.
    a.SetSharedMaterials({stone, stone});
    b.SetSharedMaterial(stone);
  }
  // Sets a field the way template data does, by looking up its setter and passing JSON. Both the
  // type and the field must be registered names.
  void SetField(Component& c, const char* type, const char* field, const nlohmann::json& value) {
    NullFieldContext ctx;
    TypeRegistry::Instance().Find(type)->FindField(field)->set(c, value, ctx);
  }
};

TEST_F(RendererTest, TintingTheInstanceLeavesTheSharedMaterialAndOthersAlone) {
  // This call is what creates the instance. From here on slot 1 no longer points at the stone.
  Material* own = a.material(1);
  ASSERT_NE(own, nullptr);
  own->SetColor("_BaseColor", {1, 0, 0, 1});

  EXPECT_EQ(stone->GetColor("_BaseColor"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(b.sharedMaterial(), stone);
  EXPECT_EQ(a.sharedMaterials()[0], stone);  // only the slot asked for became an instance
  EXPECT_EQ(a.sharedMaterials()[1].get(), own);
  EXPECT_EQ(a.material(1), own);             // one instance per slot, not one per call
  EXPECT_EQ(own->name(), "Stone (Instance)");
  EXPECT_TRUE(a.isInstanced(1));
  EXPECT_FALSE(a.isInstanced(0));
}

TEST_F(RendererTest, MaterialsInstancesEverySlotAndSettingASlotDropsItsInstance) {
  const auto& all = a.materials();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(all[0], stone);
  // Both slots began with the same stone, yet each gets an instance of its own.
  EXPECT_NE(all[0], all[1]);
  a.SetSharedMaterial(0, stone);
  EXPECT_FALSE(a.isInstanced(0));
  EXPECT_EQ(a.sharedMaterial(), stone);
}

TEST_F(RendererTest, MissingSlotsAndEmptySlotsGiveNoMaterial) {
  // The renderer has slots 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(a.material(2), nullptr);
  EXPECT_EQ(a.material(-1), nullptr);
  // Setting slot 3 grows the list from two slots to four and leaves slot 2 empty. An empty slot
  // gives null, not an instance of nothing.
  a.SetSharedMaterial(3, nullptr);
  EXPECT_EQ(a.materialCount(), 4);
  EXPECT_EQ(a.material(3), nullptr);
  EXPECT_EQ(a.material(2), nullptr);
}

TEST_F(RendererTest, PropertiesExistOnceSetAndReadFallbacksOtherwise) {
  Material m("Unlit");
  EXPECT_FALSE(m.HasProperty("_Color"));
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0));
  EXPECT_EQ(m.GetFloat("_Smoothness"), 0.0f);
  m.SetColor("_Color", {0, 1, 0, 1});
  m.SetFloat("_Smoothness", 0.25f);
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_Smoothness"));
  EXPECT_EQ(m.color(), glm::vec4(0, 1, 0, 1));  // no _BaseColor: the main colour is _Color
  // Once both colours are set, _BaseColor wins over _Color as the main colour.
  m.SetColor("_BaseColor", {0, 0, 1, 1});
  EXPECT_EQ(m.color(), glm::vec4(0, 0, 1, 1));
  EXPECT_FALSE(m.HasProperty("_MainTex"));
  m.SetMainTexture(std::make_shared<Texture2D>(2, 2));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
}

TEST_F(RendererTest, TextureOffsetOnAnInstanceIsItsOwn) {
  stone->SetMainTexture(std::make_shared<Texture2D>(4, 4));
  a.material(0)->SetMainTextureOffset({0.25f, 0.5f});
  EXPECT_EQ(a.material(0)->mainTextureOffset(), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(stone->mainTextureOffset(), glm::vec2(0));
  EXPECT_EQ(a.material(0)->mainTexture(), stone->mainTexture());  // pixels stay shared
}

TEST_F(RendererTest, TemplateMaterialsComeByNameOrInline) {
  engine.System<MaterialLibrary>().RegisterMaterial("Stone", stone);
  engine.System<MaterialLibrary>().RegisterTexture("atlas", std::make_shared<Texture2D>(8, 8));
  // A string picks the registered material itself, while an object describes a new material
  // inline. The two forms can be mixed in one array.
  SetField(b, "MeshRenderer", "materials",
           nlohmann::json::array({"Stone",
                                  {{"name", "Face"},
                                   {"colors", {{"_MainColor", {1, 0.5, 0}}}},
                                   {"mainTexture", "atlas"},
                                   {"mainTextureOffset", {0.25, 0}}}}));
  ASSERT_EQ(b.materialCount(), 2);
  EXPECT_EQ(b.sharedMaterials()[0], stone);
  const Material& face = *b.sharedMaterials()[1];
  EXPECT_EQ(face.GetColor("_MainColor"), glm::vec4(1, 0.5f, 0, 1));  // alpha defaults to 1
  EXPECT_EQ(face.mainTexture(), engine.System<MaterialLibrary>().FindTexture("atlas"));
  EXPECT_EQ(face.mainTextureOffset(), glm::vec2(0.25f, 0));

  SetField(b, "MeshRenderer", "shadowCastingMode", "Off");
  EXPECT_EQ(b.shadowCastingMode, ShadowCastingMode::Off);

  struct Bad {
    nlohmann::json value;
    const char* mentions;
  };
  // An unregistered material, an unknown key, a colour that is not a list and an unregistered
  // texture. The error must name the offending word so the template's author can find it.
  const Bad bad[] = {{"Marble", "Marble"},
                     {{{"colour", {}}}, "colour"},
                     {{{"colors", {{"_Color", "red"}}}}, "_Color"},
                     {{{"mainTexture", "nope"}}, "nope"}};
  for (const Bad& x : bad) {
    try {
      SetField(b, "MeshRenderer", "material", x.value);
      // Reached only when the setter did not throw. The plain try block is used so that the
      // message can be examined too.
      ADD_FAILURE() << "accepted " << x.value.dump();
    } catch (const FieldError& e) {
      EXPECT_NE(std::string(e.what()).find(x.mentions), std::string::npos) << e.what();
    }
  }
}

TEST_F(RendererTest, MeshRendererBoundsFollowTheObject) {
  MeshFilter& filter = a.gameObject().AddComponent<MeshFilter>();
  filter.SetSharedMesh(MeshGen::Box({2, 2, 2}));
  a.transform().SetPosition({10, 0, 0});
  a.transform().SetLocalScale({1, 3, 1});
  // The box of side 2 is stretched three times in Y, giving 2 by 6 by 2, and its centre moves with
  // the object to x = 10.
  Bounds box = a.bounds();
  EXPECT_NEAR(glm::distance(box.center, glm::vec3(10, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(box.size, glm::vec3(2, 6, 2)), 0, 1e-5f);
}

// A texture kind of its own (a painted one) works wherever a Texture2D does.
class StripedTexture : public Texture2D {
 public:
  StripedTexture() : Texture2D(4, 1) {}
  void Paint() {
    // Four bytes make a pixel, so a step of 8 clears the red of pixels 0 and 2 and leaves 1 and 3
    // at their starting value.
    for (size_t i = 0; i < MutablePixels().size(); i += 8) MutablePixels()[i] = 0;
    // Announces the direct byte writes, so whoever compares versions knows to read the pixels
    // again.
    MarkChanged();
  }
};

TEST(TextureTest, WritesBumpTheVersionAndBadSizesAreRefused) {
  LogCapture log;
  Texture2D t(2, 2, {10, 20, 30, 255});
  t.SetName("dirt");
  uint64_t v = t.version();
  EXPECT_EQ(t.GetPixel(1, 1), glm::u8vec4(10, 20, 30, 255));
  t.SetPixel(0, 1, {1, 2, 3, 4});
  EXPECT_GT(t.version(), v);
  // The point (-5, 9) clamps to (0, 1), the pixel written just above.
  EXPECT_EQ(t.GetPixel(-5, 9), glm::u8vec4(1, 2, 3, 4));  // reads clamp to the edge
  v = t.version();
  t.SetPixel(2, 0, {9, 9, 9, 9});  // off the texture: ignored
  EXPECT_EQ(t.version(), v);
  // A 2 by 2 texture needs 16 bytes, so 15 are refused with one error and the version stays put.
  EXPECT_FALSE(t.SetPixels(std::vector<uint8_t>(15)));
  EXPECT_EQ(log.Count(LogLevel::Error, "texture 'dirt'"), 1);
  EXPECT_EQ(t.version(), v);

  auto striped = std::make_shared<StripedTexture>();
  Material m;
  m.SetMainTexture(striped);
  uint64_t before = m.mainTexture()->version();
  striped->Paint();
  // The version is read through the material's Texture2D pointer, so a derived texture's painting
  // must show there as well.
  EXPECT_GT(m.mainTexture()->version(), before);
  EXPECT_EQ(m.mainTexture()->GetPixel(0, 0).x, 0);
  EXPECT_EQ(m.mainTexture()->GetPixel(1, 0).x, 255);
}

TEST(LineRendererTest, LocalPointsFollowTheObjectAndCountsResize) {
  Engine engine;
  LineRenderer& line = SceneObject::Create("Beam", engine.activeScene()).AddComponent<LineRenderer>();
  NullFieldContext ctx;
  const TypeInfo* type = TypeRegistry::Instance().Find("LineRenderer");
  type->FindField("positions")->set(line, {{0, 0, 0}, {0, 0, 2}}, ctx);
  type->FindField("useWorldSpace")->set(line, false, ctx);
  type->FindField("startWidth")->set(line, 0.5, ctx);
  ASSERT_NE(type->FindField("materials"), nullptr);  // inherited from Renderer
  line.transform().SetPosition({1, 0, 0});
  EXPECT_EQ(line.WorldPositions(), (std::vector<glm::vec3>{{1, 0, 0}, {1, 0, 2}}));
  // The two points span 2 in Z alone. Half the width of 0.5 is added on each side, which gives
  // 0.5, 0.5 and 2.5.
  EXPECT_EQ(line.bounds().size, glm::vec3(0.5f, 0.5f, 2.5f));
  // The added third point starts as a copy of the last one.
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(2), glm::vec3(0, 0, 2));
  line.SetPosition(7, {9, 9, 9});  // ignored
  EXPECT_EQ(line.positionCount(), 3);
  // A negative count is taken as zero and empties the line.
  line.SetPositionCount(-1);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST(TextMeshTest, TemplateFieldsSetTheText) {
  Engine engine;
  TextMesh& text = SceneObject::Create("Name", engine.activeScene()).AddComponent<TextMesh>();
  NullFieldContext ctx;
  const TypeInfo* type = TypeRegistry::Instance().Find("TextMesh");
  type->FindField("text")->set(text, "Here lies", ctx);
  type->FindField("anchor")->set(text, "UpperLeft", ctx);
  type->FindField("alignment")->set(text, "Right", ctx);
  // Three numbers are enough for a colour, and the alpha becomes 1.
  type->FindField("color")->set(text, {0.2, 0.2, 0.2}, ctx);
  type->FindField("characterSize")->set(text, 0.1, ctx);
  EXPECT_EQ(text.text, "Here lies");
  EXPECT_EQ(text.anchor, TextAnchor::UpperLeft);
  EXPECT_EQ(text.alignment, TextAlignment::Right);
  EXPECT_EQ(text.color, glm::vec4(0.2f, 0.2f, 0.2f, 1));
  EXPECT_FLOAT_EQ(text.characterSize, 0.1f);
  // An anchor name that does not exist is refused rather than replaced by a default.
  EXPECT_THROW(type->FindField("anchor")->set(text, "Middle", ctx), FieldError);
}

}  // namespace
}  // namespace Platform
