// The window convention: a window's animator plays "ShowWindow" and "HideWindow" from the
// shipped controller, and those states fade (through the canvas group) and scale (through the
// transform) what the renderer is given.
#include "ui_fixture.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_system.h"
#include "platform/type_registry.h"

namespace Platform::UI::testing {
namespace {

class HideProbe : public Component {
 public:
  int hidden = 0;
  void OnHideComplete() { ++hidden; }
};
YEWFIELD_REGISTER_COMPONENT(HideProbe) { type.Method("OnHideComplete", &HideProbe::OnHideComplete); }

class WindowConvention : public UIFixture {
 protected:
  WindowConvention() { engine.System<AnimatorSystem>().SetResourceRoot(std::string(YEWFIELD_ASSETS_DIR) + "/resources"); }

  SceneObject& window = Element("SettingsWindow", {0, 0}, {600, 400});
  Image& panel = AddImage(window);
  CanvasGroup& group = window.AddComponent<CanvasGroup>();
  HideProbe& probe = window.AddComponent<HideProbe>();
  Animator& animator = AddAnimator();

  // As a template does: the field is set before the component wakes.
  Animator& AddAnimator() {
    window.SetActive(false);
    Animator& a = window.AddComponent<Animator>();
    a.Controller = "window";
    window.SetActive(true);
    return a;
  }
  const UIDrawCommand* Drawn() {
    engine.Tick(kFrame);
    return engine.System<UISystem>().drawList().Find("SettingsWindow");
  }
};

TEST_F(WindowConvention, ShowFadesAndScalesInThenHideFadesOutAndReportsTheEnd) {
  engine.Tick(kFrame);
  ASSERT_TRUE(animator.IsInState("IdleWindow")) << "a window rests in IdleWindow";
  float fullWidth = Drawn()->rect.width();

  animator.Play("ShowWindow");
  const UIDrawCommand* first = Drawn();
  ASSERT_NE(first, nullptr);
  EXPECT_LT(first->color.w, 0.3f) << "the show starts almost transparent";
  EXPECT_LT(first->rect.width(), fullWidth) << "and small";
  for (int i = 0; i < 20; ++i) engine.Tick(kFrame);
  const UIDrawCommand* shown = Drawn();
  EXPECT_NEAR(shown->color.w, 1.0f, 1e-3f);
  EXPECT_NEAR(shown->rect.width(), fullWidth, 0.5f);
  EXPECT_TRUE(animator.IsInState("ShowWindow")) << "a shown window stays in ShowWindow";

  animator.Play("HideWindow");
  for (int i = 0; i < 20; ++i) engine.Tick(kFrame);
  EXPECT_EQ(Drawn(), nullptr) << "fully faded out, nothing is drawn";
  EXPECT_EQ(probe.hidden, 1) << "OnHideComplete once, at the end of the hide";
}

}  // namespace
}  // namespace Platform::UI::testing
