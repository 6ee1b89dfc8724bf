// What a headless frame shows: the null backend's record, read as a game test reads the
// screen ("the win window shows 15 coins") without a GL context.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/null/null_backend.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

// A 540 x 960 headless screen with a camera at -10 looking +Z and one canvas (reference
// 1080 x 1920, so canvas units are half a pixel).
class HeadlessFrameTest : public ::testing::Test {
 protected:
  // The engine is declared before the backend, so it is destroyed after it; TearDown has already
  // shut the backend down by then.
  Engine engine;
  NullBackend backend;
  SceneObject* canvas = nullptr;

  void SetUp() override {
    ASSERT_TRUE(backend.Init(BackendConfig{}, engine));
    SceneObject& camera = SceneObject::Create("Main Camera", engine.activeScene());
    camera.SetTag("MainCamera");
    // From z = -10 an object at the origin lies in front of the camera, and one at z = -20 lies
    // behind it.
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    canvas = &SceneObject::Create("Canvas", engine.activeScene());
    canvas->AddComponent<UI::Canvas>();
  }
  void TearDown() override { backend.Shutdown(); }

  // Advances the engine by one 60 Hz step and then presents, so whatever a test changed beforehand
  // goes through a tick before it is recorded. The record comes back by reference, and the tests
  // finish reading one before they call Show again.
  const FrameRecord& Show() {
    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(backend.Present(engine));
    return backend.lastFrame();
  }

  // Position and size are in canvas units, with the position relative to the parent. Each object
  // gets its RectTransform here, before a caller adds an Image or Text to it.
  SceneObject& Element(const std::string& name, SceneObject& parent, glm::vec2 position = {0, 0},
                       glm::vec2 size = {400, 100}) {
    SceneObject& o = SceneObject::Create(name, parent);
    auto& rt = o.AddComponent<UI::RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }
  UI::Text& Label(SceneObject& o, std::string text) {
    auto& t = o.AddComponent<UI::Text>();
    t.text = std::move(text);
    t.fontSize = 60;
    return t;
  }
  SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec4 colour) {
    SceneObject& o = SceneObject::Create(name, engine.activeScene());
    o.transform().SetPosition(position);
    o.AddComponent<MeshFilter>().SetSharedMesh(MeshGen::Box({1, 1, 1}));
    // The second argument is the name that the frame record reports as the mesh's material.
    auto material = std::make_shared<Material>("Lit", "Stone");
    material->SetColor("_BaseColor", colour);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return o;
  }
  // A world-space label outside the canvas, so it is looked up among the frame's texts and not in
  // its UI records.
  TextMesh& Plate(const std::string& name, std::string text, glm::vec3 position = {0, 1, 0}) {
    SceneObject& o = SceneObject::Create(name, engine.activeScene());
    o.transform().SetPosition(position);
    auto& t = o.AddComponent<TextMesh>();
    t.text = std::move(text);
    return t;
  }
};

TEST_F(HeadlessFrameTest, WinWindowShowsItsCoinsAndThePlateShowsItsName) {
  SceneObject& window = Element("WinWindow", *canvas, {0, 0}, {900, 1200});
  window.AddComponent<UI::Image>().color = {0.1f, 0.1f, 0.1f, 0.9f};
  SceneObject& coins = Element("Coins", window, {0, -200}, {400, 120});
  Label(coins, "15").color = {1, 0.8f, 0, 1};
  Box("Tomb", {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
  TextMesh& plate = Plate("Plate", "<color=#FF0000>Ada</color> Lovelace\n1815");
  plate.color = {0, 0, 0, 1};

  const FrameRecord& frame = Show();
  const FrameUiRecord* label = frame.FindUiText("15");
  ASSERT_NE(label, nullptr) << "the win window's coin count is on screen";
  EXPECT_EQ(label->path, "Canvas/WinWindow/Coins");
  EXPECT_EQ(label->color, glm::vec4(1, 0.8f, 0, 1));
  EXPECT_EQ(label->lines, std::vector<std::string>{"15"});
  EXPECT_FLOAT_EQ(label->fontSize, 30.0f) << "canvas units are half a pixel on a 540-wide screen";
  // The centre of the 540 x 960 screen is (270, 480) and y grows upward. At half a pixel per unit
  // the offset (0, -200) moves the centre to (270, 380), and the size 400 x 120 becomes 200 x 60
  // pixels, which gives x 170 to 370 and y 350 to 410.
  EXPECT_EQ(label->rect, (UI::Rect{{170, 350}, {370, 410}}));
  std::vector<const FrameUiRecord*> shownByWindow = frame.UiUnder("Canvas/WinWindow");
  ASSERT_EQ(shownByWindow.size(), 2u);
  EXPECT_EQ(shownByWindow[0]->object, "WinWindow") << "the panel is drawn under its label";
  // Compares pointers, not contents: both lookups must return the same entry of the one frame
  // record.
  EXPECT_EQ(shownByWindow[1], label);

  const FrameTextRecord* name = frame.FindText("Ada Lovelace\n1815");
  ASSERT_NE(name, nullptr) << "the plate's text with its tags read out";
  EXPECT_EQ(name->object, "Plate");
  // The lookup above matches the text without its tags, but the record keeps the source string,
  // tags included.
  EXPECT_EQ(name->text, plate.text);
  EXPECT_EQ(name->color, glm::vec4(0, 0, 0, 1));

  const FrameMeshRecord* tomb = frame.FindMesh("Tomb");
  ASSERT_NE(tomb, nullptr);
  EXPECT_EQ(tomb->material, "Stone");
  EXPECT_EQ(tomb->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(tomb->transparent);

  // The next frame shows the count the game wrote since.
  coins.GetComponent<UI::Text>()->text = "30";
  // Writing the public field is enough; no call has to mark the label as changed before the next
  // tick.
  EXPECT_EQ(Show().FindUiText("15"), nullptr);
  EXPECT_NE(backend.lastFrame().FindUiText("30"), nullptr);
}

// Each case hides "Hidden" one way; "Shown", its twin, stays on screen.
struct HiddenCase {
  const char* name;
  // Receives the panel and the label inside it. The twin sits outside that panel, so a case may
  // hide the whole parent without taking the twin along.
  std::function<void(HeadlessFrameTest&, SceneObject& parent, SceneObject& hidden)> hide;
};

TEST_F(HeadlessFrameTest, WhatThePlayerCannotSeeIsNotInTheRecord) {
  const HiddenCase cases[] = {
      {"inactive object", [](auto&, auto&, SceneObject& o) { o.SetActive(false); }},
      {"inactive parent", [](auto&, SceneObject& p, auto&) { p.SetActive(false); }},
      {"disabled label", [](auto&, auto&, SceneObject& o) { o.GetComponent<UI::Text>()->SetEnabled(false); }},
      {"alpha-0 group above",
       [](auto&, SceneObject& p, auto&) { p.AddComponent<UI::CanvasGroup>().alpha = 0.0f; }},
      {"alpha-0 colour", [](auto&, auto&, SceneObject& o) { o.GetComponent<UI::Text>()->color.w = 0.0f; }},
      {"outside its mask",
       [](auto&, SceneObject& p, SceneObject& o) {
         // The panel is 300 units high and reaches 150 above its centre. Moved to 400, the
         // 100-unit label spans 350 to 450, wholly outside the mask; a partial overlap would not
         // prove that it is dropped.
         p.AddComponent<UI::RectMask>();
         o.GetComponent<UI::RectTransform>()->anchoredPosition = {0, 400};
       }},
      {"off the screen",
       [](auto&, auto&, SceneObject& o) { o.GetComponent<UI::RectTransform>()->anchoredPosition = {2000, 0}; }},
      {"every line truncated",
       [](auto&, auto&, SceneObject& o) {
         // The label's box is 100 units high, so a single line at font size 200 cannot fit and
         // truncation leaves no line to show.
         auto* t = o.GetComponent<UI::Text>();
         t->verticalOverflow = UI::VerticalWrapMode::Truncate;
         t->fontSize = 200;
       }},
  };
  for (const HiddenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine and backend, because a deactivated parent or an added mask
    // would otherwise carry over into the next case. This scene has no camera, so the twin also
    // shows that the canvas is recorded without one.
    Engine fresh;
    NullBackend headless;
    ASSERT_TRUE(headless.Init(BackendConfig{}, fresh));
    SceneObject& root = SceneObject::Create("Canvas", fresh.activeScene());
    root.AddComponent<UI::Canvas>();
    SceneObject& panel = Element("Panel", root, {0, 0}, {400, 300});
    SceneObject& hidden = Element("Hidden", panel, {0, 50}, {400, 100});
    Label(hidden, "Hidden");
    // Spans 350 to 450 units below the centre: clear of the panel, whose lower edge is at -150,
    // and still within the 1920-unit-high canvas.
    SceneObject& shown = Element("Shown", root, {0, -400}, {400, 100});
    Label(shown, "Shown");
    c.hide(*this, panel, hidden);
    fresh.Tick(1.0 / 60.0);
    headless.Present(fresh);
    // Searches by object name and not by text, so a record left behind with no text in it would
    // also fail the case.
    EXPECT_EQ(headless.lastFrame().FindUi("Hidden"), nullptr);
    EXPECT_NE(headless.lastFrame().FindUiText("Shown"), nullptr);
    headless.Shutdown();
  }
}

TEST_F(HeadlessFrameTest, HiddenSceneObjectsAreNotInTheRecord) {
  Box("Shown", {0, 0, 0}, {1, 1, 1, 1});
  Box("Behind", {0, 0, -20}, {1, 1, 1, 1});           // behind the camera: culled
  Box("OtherLayer", {1, 0, 0}, {1, 1, 1, 1}).SetLayer(5);
  // Clears bit 5 and leaves the other bits set, so the camera skips layer 5 and still draws the
  // default layer that "Shown" is on.
  Camera::main()->cullingMask = ~(1 << 5);
  Box("Inactive", {-1, 0, 0}, {1, 1, 1, 1}).SetActive(false);
  Plate("Sign", "Closed").gameObject().SetActive(false);
  // This plate is active and in view; its empty string alone has to keep it out of the record.
  Plate("Blank", "");
  const FrameRecord& frame = Show();
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].object, "Shown");
  EXPECT_TRUE(frame.texts.empty());

  Camera::main()->gameObject().SetActive(false);
  EXPECT_TRUE(Show().meshes.empty()) << "without a main camera the scene is not drawn";
  EXPECT_FALSE(backend.lastFrame().hasCamera);
}

TEST_F(HeadlessFrameTest, FullScreenFadeReportsHowFarTheScreenIsFaded) {
  SceneObject& overlay = Element("BlackScreen", *canvas);
  // Element gave the overlay a 400 x 100 rectangle. Stretching it over the whole canvas is what
  // makes it count as a full-screen fade.
  overlay.GetComponent<UI::RectTransform>()->Stretch();
  overlay.AddComponent<UI::Image>().color = {0, 0, 0, 1};
  auto& group = overlay.AddComponent<UI::CanvasGroup>();
  Label(Element("Hint", *canvas), "Tap");

  group.alpha = 0.5f;
  const FrameRecord& half = Show();
  ASSERT_EQ(half.fades.size(), 1u) << "the label is not full-screen";
  EXPECT_EQ(half.fades[0].object, "BlackScreen");
  // The image's own alpha of 1 is multiplied by the group's 0.5, so the record holds the opacity
  // that reaches the screen and not the colour set on the image.
  EXPECT_FLOAT_EQ(half.fades[0].color.w, 0.5f);

  group.alpha = 0.0f;
  EXPECT_TRUE(Show().fades.empty()) << "a clear fade is not drawn";
}

TEST_F(HeadlessFrameTest, RecordingCanBeTurnedOffForLongRuns) {
  Label(Element("Hint", *canvas), "Tap");
  // Presenting goes on as before: Show still expects Present to succeed, and the frame counter
  // still moves. Just the record stays empty, so lookups in it find nothing while this is off.
  backend.recordFrames = false;
  EXPECT_TRUE(Show().ui.empty());
  EXPECT_EQ(backend.framesPresented(), 1);
}

}  // namespace
}  // namespace Platform
