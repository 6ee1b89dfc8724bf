// The skins window in the main scene, as a player opens it: the preview camera's model shows
// in the window, owned, locked and equipped skins look different. YEWFIELD_KEEP_FRAMES=1 keeps
// the picture (skins_window.png in the frames folder) to look at.

#include "render/render_fixture.h"

#include "core/game_manager.h"
#include "platform/animation/animator_system.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/resources/template_ref.h"
#include "ui/gui_controller.h"
#include "ui/skins/customize_window_controller.h"
#include "ui/skins/skin_button.h"
#include "ui/skins/skins_controller.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::CustomizeWindowController;
using Brightwick::Casual::SDK::GameManager;
using Brightwick::Casual::SDK::GuiController;
using Brightwick::Casual::SDK::SkinButton;
using Brightwick::Casual::SDK::SkinsController;

class SkinsWindowRender : public RenderFixture {
 public:
  SkinsWindowRender() { windowSize = {540, 960}; }
  void TearDown() override {
    Resources::SetRoot("assets");
    RenderFixture::TearDown();
  }
};

// How far a colour is from another, summed over the channels.
int Distance(glm::ivec3 a, glm::ivec3 b) {
  glm::ivec3 d = glm::abs(a - b);
  return d.x + d.y + d.z;
}

TEST_F(SkinsWindowRender, PreviewShowsTheEquippedSkinOverTheWindow) {
  Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  engine.System<AnimatorSystem>().SetResourceRoot(std::string(YEWFIELD_ASSETS_DIR) + "/resources");
  engine.SetSceneBuilder(SceneBuilderFromResources());
  engine.LoadScene("main_scene");
  engine.Run(3, 1.0 / 60.0);
  ASSERT_TRUE(GameManager::InstanceExist());
  GameManager& manager = *GameManager::Instance();
  GuiController* gui = engine.FindObjectOfType<GuiController>();
  ASSERT_NE(gui, nullptr);
  if (!gui->CustomizeUiController.Alive()) {
    // Until the interface canvas nests the skins window, it is put there as the nest would.
    SceneObject* window = TemplateRef("ui/skins_window").Instantiate(gui->gameObject());
    ASSERT_NE(window, nullptr);
    gui->CustomizeUiController = window->GetComponent<CustomizeWindowController>();
    gui->SkinsAnimator = window->GetComponent<Animator>();
    SkinsController::Instance()->CustomizeUiController = nullptr;
    SkinsController::Instance()->ChangeSkin(10, false);  // finds and sets the window up
  }
  CustomizeWindowController& window = *gui->CustomizeUiController;
  manager.UnlockedSkins = {10, 12, 15, 17, 20};
  manager.CoinsCount = 730;
  SkinsController::Instance()->ChangeSkin(15, false);
  gui->ShowHideSkins(true);
  engine.Run(40, 1.0 / 60.0);

  Picture shot = Render();
  if (std::getenv("YEWFIELD_KEEP_FRAMES"))
    std::filesystem::copy_file(dir() / "frame1.png", dir() / "skins_window.png",
                               std::filesystem::copy_options::overwrite_existing);

  // The preview: the stage panel with the pickaxe over it, drawn by the preview camera.
  SceneObject* view = window.PreviewObj->Find("View");
  ASSERT_NE(view, nullptr);
  UI::Rect r = RectOf(*view);
  glm::ivec3 stage = Bytes({0.2f, 0.26f, 0.35f, 1});
  int model = 0, samples = 0;
  for (float y = r.min.y + 8; y < r.max.y - 8; y += 4)
    for (float x = r.min.x + 8; x < r.max.x - 8; x += 4) {
      ++samples;
      model += Distance(shot.At(glm::vec2(x, y)), stage) > 60;
    }
  EXPECT_GT(model, samples / 50) << "the preview model is visible in the window";
  EXPECT_LT(model, samples / 2) << "and the stage around it";

  // Equipped, owned and locked buttons read differently.
  auto frameOf = [&](int id) -> glm::ivec3 {
    for (const auto& b : window.SkinButtons)
      if (b->SkinIndex == id) {
        UI::Rect frame = RectOf(b->gameObject());
        return shot.At(glm::vec2(frame.min.x + 3, frame.center().y));  // the frame, left of the icon
      }
    return {};
  };
  glm::ivec3 equipped = frameOf(15), owned = frameOf(12), locked = frameOf(11);
  EXPECT_GT(Distance(equipped, owned), 60) << "the equipped skin's frame stands out";
  EXPECT_GT(Distance(owned, locked), 60) << "a locked skin looks locked";
  EXPECT_EQ(window.SkinCostText->text, "400") << "four common skins owned";

  // The prize machine's page says where its skins come from instead of selling them.
  window.Pages->NextPage();
  engine.Run(30, 1.0 / 60.0);
  Picture prize = Render();
  if (std::getenv("YEWFIELD_KEEP_FRAMES"))
    std::filesystem::copy_file(dir() / "frame2.png", dir() / "skins_window_prize_page.png",
                               std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(window.PrizeMachineGroup->activeInHierarchy());
  EXPECT_FALSE(window.ButtonsGroup->activeInHierarchy());
  UI::Rect buy = RectOf(*window.UnlockRandomButton->GetComponent<UI::RectTransform>()->gameObject().parent());
  EXPECT_GT(Distance(prize.At(buy.center()), shot.At(buy.center())), 60) << "the buy button is gone";
}

}  // namespace
}  // namespace Platform::testing
