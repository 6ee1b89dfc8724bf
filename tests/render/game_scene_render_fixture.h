#pragma once
// The shipped game scene in a real window, as start-up leaves it: the services reset, the
// control cohort chosen, "main_scene" loaded and a second and a half of frames run, so the game
// manager has instantiated the first level and the interface shows its main screen. Tests then
// play it through the mouse as a player would. The profile has claimed today's daily reward
// (so the daily calendar stays shut) unless a test sets dailyRewardDue before SetUp.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/game_manager.h"
#include "platform/resources/image_resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/store/player_prefs.h"
#include "platform/wall_clock.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"
#include "services/ads/brightwick_ads_manager.h"
#include "services/brightwick_ab_test_manager.h"
#include "services/brightwick_settings.h"
#include "services/consent/brightwick_gdpr.h"
#include "services/localization/brightwick_localization.h"
#include "ui/gui_controller.h"

namespace Platform::testing {

class GameSceneRender : public RenderFixture {
 public:
  GameSceneRender() { windowSize = {540, 960}; }

 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    ResetServices();
    auto settings = Brightwick::AppSDK::Services::BrightwickSettings::Load();
    ASSERT_TRUE(settings && !settings->Cohorts.empty());
    // Start-up has chosen the control cohort.
    Brightwick::AppSDK::Services::BrightwickAbTestManager::ActiveCohort = settings->Cohorts.front();
    if (!dailyRewardDue)
      PlayerPrefs::SetString(Brightwick::Casual::SDK::GameManager::LAST_DAILY_REWARD,
                             Brightwick::Casual::SDK::GameManager::FormatDailyRewardTime(WallClock::Now()));
    InstallResourceImageLoader();  // as the game does: the pictures of faces, stencils and icons
    engine.SetSceneBuilder(SceneBuilderFromResources());
    engine.LoadScene("main_scene");
    Wait(90);
    gui = engine.FindObjectOfType<Brightwick::Casual::SDK::GuiController>();
    ASSERT_NE(gui, nullptr);
  }
  void TearDown() override {
    RenderFixture::TearDown();
    ResetServices();
  }

  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60.0);
  }
  // A touch down and up on a point, one frame each.
  void Click(glm::vec2 at) {
    engine.input().Inject({0, PointerEventKind::Down, at});
    engine.Tick(1.0 / 60.0);
    engine.input().Inject({0, PointerEventKind::Up, at});
    engine.Tick(1.0 / 60.0);
  }
  // An object of the interface canvas by its path there.
  SceneObject& Find(const std::string& path) {
    Transform* t = gui->transform().Find(path);
    if (!t) throw std::runtime_error("no " + path);
    return t->gameObject();
  }
  glm::vec2 CentreOf(SceneObject& o) { return RectOf(o).center(); }
  glm::vec2 CentreOf(const std::string& path) { return CentreOf(Find(path)); }

  // One frame; with YEWFIELD_KEEP_FRAMES it is also kept under a name that says what it shows.
  Picture Shot(const char* keepAs) {
    Picture picture = Render();
    if (std::getenv("YEWFIELD_KEEP_FRAMES")) {
      // Render() wrote the newest frame last; keep a copy under a name that says what it shows.
      std::filesystem::path newest;
      for (const auto& entry : std::filesystem::directory_iterator(dir()))
        if (newest.empty() || entry.last_write_time() > std::filesystem::last_write_time(newest)) newest = entry.path();
      std::filesystem::copy_file(newest, dir() / keepAs, std::filesystem::copy_options::overwrite_existing);
    }
    return picture;
  }

  Brightwick::Casual::SDK::GuiController* gui = nullptr;
  bool dailyRewardDue = false;  // a fresh profile's calendar: the daily window opens at start

 private:
  static void ResetServices() {
    using namespace Brightwick::AppSDK::Services;
    BrightwickGDPR::Reset();
    BrightwickLocalization::Reset();
    Ads::BrightwickAdsManager::ResetState();
    BrightwickAbTestManager::ResetState();
  }
};

}  // namespace Platform::testing
