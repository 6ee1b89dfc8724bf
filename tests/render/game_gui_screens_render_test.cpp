// The in-level hints of the shipped game scene in a real 540x960 window, over the scene as it
// stands once the main screen is gone: the move hint with the NEXT button, the hold hint, and
// the tap area's text. YEWFIELD_KEEP_FRAMES=1 keeps the frames to look at.
#include "game_scene_render_fixture.h"

#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "ui/game_gui.h"
#include "ui/gui_controller.h"
#include "platform/device/device.h"
#include "ui/hint_texts.h"

namespace Platform::testing {
namespace {

using Brightwick::Casual::SDK::GuiController;
using Brightwick::Casual::Yewfield::GameGUI;
using Brightwick::Casual::Yewfield::HintTexts;

class GameGuiScreensRender : public GameSceneRender {
 protected:
  void SetUp() override {
    GameSceneRender::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gui->ShowHideMainScreen(false);  // as in a level: the main screen has gone
    ASSERT_TRUE(GameGUI::InstanceExist()) << "the main scene holds the hints";
    hints = GameGUI::Instance().Get();
    Wait(30);
  }
  void TearDown() override {
    GameSceneRender::TearDown();
    Platform::Device::SetLanguageOverride("");
    Brightwick::AppSDK::Services::BrightwickLocalization::Reset();
  }
  UI::Rect ScreenRectOf(const std::string& path) {
    Transform* t = hints->transform().Find(path);
    if (!t) throw std::runtime_error("no " + path);
    return t->gameObject().GetComponent<UI::RectTransform>()->ScreenRect();
  }
  // White text pixels inside an element's rect.
  int WhiteIn(const Picture& p, const std::string& path) {
    UI::Rect r = ScreenRectOf(path);
    return p.Count(glm::ivec2(r.min), glm::ivec2(r.max), {255, 255, 255}, 12);
  }

  GameGUI* hints = nullptr;
};

TEST_F(GameGuiScreensRender, MoveHintWithNextButtonThenHoldHintThenTapText) {
  Picture before = Render();
  EXPECT_LT(WhiteIn(before, "MoveTutor/Backdrop"), 50) << "nothing shows before a stage asks";

  hints->MoveTutorShow(HintTexts::MOVE_TO_CLEAN, HintTexts::MOVE_TUTOR_DELAY);
  hints->NextBtnGOShow([] {});
  Wait(40);
  Picture move = Render();
  EXPECT_GT(WhiteIn(move, "MoveTutor/Backdrop"), 600) << "the hint's text is drawn";
  UI::Rect next = ScreenRectOf("NextBtn");
  EXPECT_GT(move.Count(glm::ivec2(next.min), glm::ivec2(next.max), Bytes({0.98f, 0.72f, 0.16f, 1}), 8), 3000)
      << "the NEXT button is up";

  hints->MoveTutorHide();
  hints->NextHide();
  hints->HoldTutorShow(HintTexts::HOLD_TO_PLAY);
  Wait(40);
  Picture hold = Render();
  EXPECT_GT(WhiteIn(hold, "HoldTutor/Backdrop"), 600);
  EXPECT_LT(hold.Count(glm::ivec2(next.min), glm::ivec2(next.max), Bytes({0.98f, 0.72f, 0.16f, 1}), 8), 100)
      << "the NEXT button has gone";

  hints->HoldTutorHide();
  hints->FullScreenClickableShow([] {}, true);
  Wait(40);
  Picture tap = Render();
  EXPECT_GT(WhiteIn(tap, "FullScreenClickable/TapText"), 600) << "TAP TO CONTINUE shows";
}

TEST_F(GameGuiScreensRender, LongestHintsFitTheirStripInRussian) {
  Platform::Device::SetLanguageOverride("Russian");
  Brightwick::AppSDK::Services::BrightwickLocalization::Reset();
  for (const char* hint : {HintTexts::MOVE_THE_OLD_TOMB, HintTexts::HOLD_TO_PLAY}) {
    SCOPED_TRACE(hint);
    bool hold = std::string(hint) == HintTexts::HOLD_TO_PLAY;
    if (hold) {
      hints->MoveTutorHide();
      hints->HoldTutorShow(hint);
    } else {
      hints->MoveTutorShow(hint, 0);
    }
    Wait(10);
    Picture p = Render();
    std::string strip = hold ? "HoldTutor/Backdrop" : "MoveTutor/Backdrop";
    EXPECT_NE(hints->MoveTutorText->text, HintTexts::MOVE_THE_OLD_TOMB) << "shown in Russian";
    EXPECT_GT(WhiteIn(p, strip), 600);
    UI::Rect r = ScreenRectOf(strip);
    // No text pixels spill beside the strip, on the row it sits on.
    int spilled = p.Count({0, static_cast<int>(r.min.y)}, {static_cast<int>(r.min.x) - 2, static_cast<int>(r.max.y)},
                          {255, 255, 255}, 12) +
                  p.Count({static_cast<int>(r.max.x) + 2, static_cast<int>(r.min.y)}, {p.width, static_cast<int>(r.max.y)},
                          {255, 255, 255}, 12);
    EXPECT_EQ(spilled, 0);
  }
}

}  // namespace
}  // namespace Platform::testing
