// The skins window in the shipped game scene, played through the mouse as a player would: the
// skins button opens it with the equipped skin turning in the preview; owned, locked and
// equipped skins read differently; tapping an owned skin equips it; the buy button runs the
// blinking selector and unlocks one skin; with too few coins only the hint shows; the prize
// page shows where its skins come from. YEWFIELD_KEEP_FRAMES=1 keeps the pictures
// (skins_window.png, skins_selector.png, skins_not_enough.png, skins_prize_page.png).

#include "render/game_scene_render_fixture.h"

#include "core/game_manager.h"
#include "platform/resources/resources.h"
#include "platform/store/player_prefs.h"
#include "platform/transform.h"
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

// How far a colour is from another, summed over the channels.
int Distance(glm::ivec3 a, glm::ivec3 b) {
  glm::ivec3 d = glm::abs(a - b);
  return d.x + d.y + d.z;
}

class SkinsWindowRender : public GameSceneRender {
 protected:
  void SetUp() override {
    GameSceneRender::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(gui->CustomizeUiController.Alive()) << "the interface canvas nests the skins window";
    window = gui->CustomizeUiController.Get();
    manager = GameManager::Instance().Get();
    ASSERT_NE(manager, nullptr);
  }

  SkinButton& Button(int id) {
    for (const auto& b : window->SkinButtons)
      if (b->SkinIndex == id) return *b;
    throw std::runtime_error("no button for skin " + std::to_string(id));
  }
  // The frame of a skin button, left of its icon.
  glm::ivec3 FrameColour(const Picture& shot, int id) {
    UI::Rect frame = RectOf(Button(id).gameObject());
    return shot.At(glm::vec2(frame.min.x + 3, frame.center().y));
  }

  CustomizeWindowController* window = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(SkinsWindowRender, PlayedByMouseFromTheSkinsButton) {
  manager->UnlockedSkins = {10, 12, 15, 17, 20};
  manager->CoinsCount = 730;
  gui->UpdateCoins(false);
  SkinsController::Instance()->ChangeSkin(15, false);
  Click(CentreOf("MainScreen/SkinsButton"));
  Wait(40);
  Picture shot = Shot("skins_window.png");

  // The preview: the stage panel with the equipped pickaxe over it, drawn by the preview camera.
  SceneObject* view = window->PreviewObj->Find("View");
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
  EXPECT_GT(Distance(FrameColour(shot, 15), FrameColour(shot, 12)), 60) << "the equipped skin's frame stands out";
  EXPECT_GT(Distance(FrameColour(shot, 12), FrameColour(shot, 11)), 60) << "a locked skin looks locked";
  EXPECT_EQ(window->SkinCostText->text, "400") << "four common skins owned";

  // Tapping a locked skin does nothing; an owned one is equipped.
  Click(CentreOf(Button(11).gameObject()));
  EXPECT_EQ(manager->CurrentSkin, 15);
  Click(CentreOf(Button(12).gameObject()));
  EXPECT_EQ(manager->CurrentSkin, 12);
  EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CURRENT_SKIN), 12);

  // The buy button: charged at once, the selector blinks over the locked skins, one is won.
  Click(CentreOf(window->UnlockRandomButton->gameObject()));
  EXPECT_EQ(manager->CoinsCount, 330);
  Wait(4);
  Shot("skins_selector.png");
  EXPECT_FALSE(window->UnlockRandomButton->interactable);
  Wait(150);
  EXPECT_EQ(manager->UnlockedSkins.size(), 6u);
  int won = manager->UnlockedSkins.back();
  EXPECT_EQ(manager->CurrentSkin, won);
  EXPECT_TRUE(window->UnlockRandomButton->interactable);
  Picture after = Shot("skins_won.png");
  EXPECT_LT(Distance(FrameColour(after, won), FrameColour(shot, 15)), 30) << "the won skin is the equipped one now";

  // 330 coins do not buy a 500-coin skin: only the hint shows.
  Click(CentreOf(window->UnlockRandomButton->gameObject()));
  Wait(10);
  Shot("skins_not_enough.png");
  EXPECT_EQ(manager->CoinsCount, 330);
  EXPECT_EQ(window->NotEnoughCoins->CurrentStateName(), "NotEnoughShow");

  // The prize machine's page says where its skins come from instead of selling them.
  Click(CentreOf(window->Pages->gameObject().Find("Next")->transform().gameObject()));
  Wait(30);
  Shot("skins_prize_page.png");
  EXPECT_TRUE(window->PrizeMachineGroup->activeInHierarchy());
  EXPECT_FALSE(window->ButtonsGroup->activeInHierarchy());

  Click(CentreOf("SkinsWindow/Header/Close"));
  Wait(30);
  EXPECT_FALSE(SkinsController::Instance()->PreviewCameraObj->activeSelf()) << "closing turns the preview off";
}

}  // namespace
}  // namespace Platform::testing
