#pragma once
// A canvas in a fresh engine, element builders, and touch helpers that go through input
// injection and Engine::Tick as a player's fingers would.

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace Platform::UI::testing {

class UIFixture : public ::testing::Test {
 public:  // open, so a table of cases can drive a fresh fixture of its own
  static constexpr double kFrame = 1.0 / 60.0;

  explicit UIFixture(glm::ivec2 screen = {1080, 1920}) { engine.SetScreenSize(screen); }

  Engine engine;
  Scene& scene = engine.activeScene();
  SceneObject& canvasObject = MakeCanvas("Canvas", 0);
  Canvas& canvas = *canvasObject.GetComponent<Canvas>();

  SceneObject& MakeCanvas(const std::string& name, int sortOrder) {
    SceneObject& o = SceneObject::Create(name, scene);
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }

  // An element of `size` canvas units with its pivot at `position` from the parent's centre.
  SceneObject& Element(const std::string& name, SceneObject& parent, glm::vec2 position = {0, 0},
                       glm::vec2 size = {200, 100}) {
    SceneObject& o = SceneObject::Create(name, parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }
  SceneObject& Element(const std::string& name, glm::vec2 position = {0, 0}, glm::vec2 size = {200, 100}) {
    return Element(name, canvasObject, position, size);
  }

  Image& AddImage(SceneObject& o) { return o.AddComponent<Image>(); }

  struct ClickCounter {
    int clicks = 0, downs = 0, ups = 0;
  };
  // An image with a button whose events are counted.
  Button& MakeButton(SceneObject& o, ClickCounter& counter) {
    AddImage(o);
    Button& b = o.AddComponent<Button>();
    b.onClick.AddListener([&counter] { ++counter.clicks; });
    b.onPointerDown.AddListener([&counter] { ++counter.downs; });
    b.onPointerUp.AddListener([&counter] { ++counter.ups; });
    return b;
  }

  RectTransform& Rt(SceneObject& o) { return *o.GetComponent<RectTransform>(); }
  glm::vec2 CentreOf(SceneObject& o) { return Rt(o).ScreenRect().center(); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
  }
  void Down(glm::vec2 p, int id = 0) { engine.input().Inject({id, PointerEventKind::Down, p}); }
  void MoveTo(glm::vec2 p, int id = 0) { engine.input().Inject({id, PointerEventKind::Move, p}); }
  void Up(glm::vec2 p, int id = 0) { engine.input().Inject({id, PointerEventKind::Up, p}); }
  void Tap(glm::vec2 p, int id = 0) {
    Down(p, id);
    Frame();
    Up(p, id);
    Frame();
  }
  // Down at `from`, then `steps` frames of movement to `to`, then up there.
  void Swipe(glm::vec2 from, glm::vec2 to, int steps = 6, int id = 0) {
    Down(from, id);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
      Frame();
    }
    Up(to, id);
    Frame();
  }

  UISystem& ui() { return engine.System<UISystem>(); }
  const UIDrawCommand* Drawn(const std::string& name) { return ui().BuildDrawList().Find(name); }
};

}  // namespace Platform::UI::testing
