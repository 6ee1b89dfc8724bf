/*
 * Tests the developer helpers: the frame-time overlay, the alpha screenshot, the level unlock
 * button and the shipped overlay template that joins the counter and the button. Most tests build
 * a bare Engine, add the component to a new object and drive it with Tick or a direct call.
 * Without a backend there is no renderer, so the picture itself is tested only in the SDL test,
 * which skips when no display or window is available. Preferences and the resources root are
 * reached through static calls, so tests set the values they rely on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/backend.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/render/camera_capture.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/store/player_prefs.h"
#include "services/dev/brightwick_alpha_screenshot.h"
#include "services/dev/dev_unlock_btn.h"
#include "services/dev/frame_rate_counter_component.h"
#ifdef YEWFIELD_HAS_SDL
#include "platform/sdl/sdl_backend.h"
#endif

namespace Brightwick::AppSDK::Dev {
namespace {

using namespace Platform;
namespace fs = std::filesystem;

TEST(FrameRateOverlay, BoxIsScreenWideAndTwoPercentTallWithThatFontSize) {
  struct Row {
    glm::ivec2 screen;
    int height;  // box height and font size
  };
  // The height is two percent of the screen height with the fraction dropped: 1920 gives 38.4 and
  // so 38, 960 gives 19.2 and so 19. At 49 the result is 0.98, which becomes 0, so a zero height
  // has to be handled too.
  const Row rows[] = {{{1080, 1920}, 38}, {{540, 960}, 19}, {{720, 1000}, 20}, {{100, 49}, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen.y);
    Engine engine;
    engine.SetScreenSize(row.screen);
    SceneObject& object = SceneObject::Create("Dev", engine.activeScene());
    auto& counter = object.AddComponent<FrameRateCounterComponent>();
    counter.IsActive = true;
    engine.Tick(1.0 / 60);

    UI::Text* label = counter.label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, row.height);
    UI::Rect rect = label->gameObject().GetComponent<UI::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(rect.width(), static_cast<float>(row.screen.x));
    EXPECT_FLOAT_EQ(rect.height(), static_cast<float>(row.height));
    EXPECT_FLOAT_EQ(rect.min.x, 0.0f);
    // Screen y grows upwards, so a box at the top has its max.y equal to the screen height.
    EXPECT_FLOAT_EQ(rect.max.y, static_cast<float>(row.screen.y)) << "at the top of the screen";
  }
}

TEST(FrameRateOverlay, AveragesTheUnscaledFrameTimeAndWritesItsText) {
  Engine engine;
  SceneObject& object = SceneObject::Create("Dev", engine.activeScene());
  auto& counter = object.AddComponent<FrameRateCounterComponent>();
  engine.Tick(0.02);
  EXPECT_EQ(counter.deltaTime, 0.0f) << "inactive: nothing is averaged";
  // The overlay object already exists after one tick with the counter inactive; it is only
  // switched off.
  EXPECT_FALSE(engine.activeScene().Find("FrameRateOverlay")->activeSelf()) << "inactive: nothing is drawn";

  counter.IsActive = true;
  // A time scale of 0 stops scaled time, so an average built on scaled time would stay at 0 here.
  engine.clock().timeScale = 0;  // unscaled time still runs
  engine.Tick(0.02);
  // Each frame moves the average a tenth of the way to the new frame time: from 0 towards 0.02
  // gives 0.002, and the next frame gives 0.002 + 0.018 * 0.1 = 0.0038.
  EXPECT_FLOAT_EQ(counter.deltaTime, 0.002f);
  engine.Tick(0.02);
  EXPECT_FLOAT_EQ(counter.deltaTime, 0.002f + (0.02f - 0.002f) * 0.1f);

  // The first argument gives both numbers in front: 0.0125 s is 12.5 ms, and 1 / 0.0125 is 80 fps.
  // The second is printed as it is, with no more digits than it needs.
  EXPECT_EQ(FrameRateCounterComponent::FormatText(0.0125f, 0.016666668f), "12.5 ms (80 fps  0.016666668)");
  EXPECT_EQ(FrameRateCounterComponent::FormatText(0.02f, 0.5f), "20.0 ms (50 fps  0.5)");
}

TEST(AlphaScreenshot, FileNameHasOnlySafeCharactersAndSecondResolution) {
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so month 11 is December.
  parts.tm_year = 2026 - 1900;
  parts.tm_mon = 11;
  parts.tm_mday = 24;
  parts.tm_hour = 7;
  parts.tm_min = 5;
  parts.tm_sec = 9;
  // A negative value lets mktime work out daylight saving itself. The time is built as local time
  // and expected back as the same clock time, so the test does not depend on the time zone.
  parts.tm_isdst = -1;
  std::time_t t = std::mktime(&parts);
  EXPECT_EQ(BrightwickAlphaScreenshot::FileName("Yewfield", t), "Yewfield_2026-12-24T07_05_09.png");
  // Unsafe characters are dropped, not replaced: the dots, slashes, space and colon vanish and
  // "Yewfieldx" is left, so the name cannot lead into another folder.
  EXPECT_EQ(BrightwickAlphaScreenshot::FileName("../Yew field:/x", t), "Yewfieldx_2026-12-24T07_05_09.png");
  EXPECT_EQ(BrightwickAlphaScreenshot::FileName("Yewfield", t), BrightwickAlphaScreenshot::FileName("Yewfield", t))
      << "two shots in one second share the name";
}

TEST(AlphaScreenshot, HeadlessThereIsNothingToRenderWith) {
  Engine engine;
  SceneObject& object = SceneObject::Create("Shot", engine.activeScene());
  // The camera is there so that the missing renderer is the reason for the empty result.
  object.AddComponent<Camera>();
  auto& shot = object.AddComponent<BrightwickAlphaScreenshot>();
  LogCapture log;
  EXPECT_EQ(shot.Screenshot(), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no renderer"), 1);
}

#ifdef YEWFIELD_HAS_SDL
// Needs a display (the test command runs under xvfb-run); skips without one.
TEST(AlphaScreenshot, DefaultsGiveA4000SquarePictureWithATransparentBackground) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  Log::SetConsoleLevel(LogLevel::Error);
  Engine engine;
  std::unique_ptr<Backend> backend = CreateSdlBackend();
  BackendConfig config;
  // Small and not square, so a 4000 by 4000 picture cannot have taken its size from the window.
  config.windowSize = {200, 300};
  config.vsync = false;
  if (!backend->Init(config, engine)) GTEST_SKIP() << "no GL window on this display";

  SceneObject& cameraObject = SceneObject::Create("Shot", engine.activeScene());
  cameraObject.transform().SetPosition({0, 0, -5});
  auto& camera = cameraObject.AddComponent<Camera>();
  // An opaque colour and a skybox clear are set on purpose: the transparent corner checked below
  // can then come only from what Screenshot changes.
  camera.backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
  camera.clearFlags = CameraClearFlags::Skybox;
  auto& shot = cameraObject.AddComponent<BrightwickAlphaScreenshot>();
  SceneObject& box = SceneObject::Create("Box", engine.activeScene());
  // A unit box at the origin, five units in front of the camera, covers the middle of the picture
  // but not its corners.
  box.AddComponent<MeshFilter>().SetSharedMesh(MeshGen::Box({1, 1, 1}));
  box.AddComponent<MeshRenderer>();
  engine.Tick(1.0 / 60);

  // Taken before the size fields are changed, so it uses the defaults. It is checked only at the
  // end, after the backend has been shut down.
  std::optional<CapturedImage> picture = shot.Screenshot();

  // Saved into the profile folder under a safe name, at its own size.
  fs::path profile = fs::temp_directory_path() / ("yewfield-shot-" + std::to_string(::getpid()));
  // Clears anything left by an earlier process with the same id, so the folder starts out empty.
  fs::remove_all(profile);
  engine.SetProfileDir(profile);
  shot.Width = 50;
  shot.Height = 40;
  // The saved size is the field times the scale: 50 * 2 = 100 wide and 40 * 2 = 80 high, as read
  // from the PNG header below.
  shot.UpScale = 2;
  std::optional<fs::path> file = shot.SaveScreenshot();
  // Shut down before the first ASSERT that follows, because a failed ASSERT leaves the function at
  // once.
  backend->Shutdown();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->parent_path(), profile / "Screenshots");
  EXPECT_EQ(file->filename().string().rfind("Yewfield_", 0), 0u) << *file;
  std::ifstream png(*file, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the length and type of the IHDR chunk, 4 bytes
  // each. The width therefore sits at byte 16 and the height at byte 20, so 24 bytes are enough.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG stores its numbers with the highest byte first, so they are put together by hand whatever
  // the byte order of the machine.
  auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  EXPECT_EQ(be32(16), 100) << "PNG width";
  EXPECT_EQ(be32(20), 80) << "PNG height";
  fs::remove_all(profile);

  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size, glm::ivec2(4000, 4000));
  EXPECT_EQ(picture->rgba.size(), 4000u * 4000u * 4u);
  EXPECT_EQ(picture->At(10, 10).w, 0) << "background is transparent";
  EXPECT_EQ(picture->At(2000, 2000).w, 255) << "the box in the middle is opaque";
  EXPECT_EQ(camera.backgroundColor, glm::vec4(0.0f)) << "the transparent background stays";
  EXPECT_EQ(camera.clearFlags, CameraClearFlags::Skybox) << "the clear mode is restored";
  EXPECT_EQ(camera.targetSize, glm::ivec2(0)) << "the camera renders to the screen again";
}
#endif

}  // namespace
}  // namespace Brightwick::AppSDK::Dev

namespace Brightwick::AppSDK::Dev {
namespace {

TEST(DevUnlock, ClickStoresLevelFifteenAndScreenshotWithoutProfileWritesNothing) {
  Platform::Engine engine;
  // Starts from another level, so the 15 below has to come from the click.
  Platform::PlayerPrefs::SetInt("clevel", 3);
  Platform::SceneObject& object = Platform::SceneObject::Create("Dev", engine.activeScene());
  object.AddComponent<DevUnlockBtn>().Click();
  EXPECT_EQ(Platform::PlayerPrefs::GetInt("clevel"), 15);

  object.AddComponent<Platform::Camera>();
  auto& shot = object.AddComponent<BrightwickAlphaScreenshot>();
  Platform::LogCapture log;
  // This engine has neither a profile folder nor a renderer. The expected warning names the
  // folder, so that is the problem SaveScreenshot has to report.
  EXPECT_EQ(shot.SaveScreenshot(), std::nullopt);
  EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "no profile folder"), 1);
}

}  // namespace
}  // namespace Brightwick::AppSDK::Dev

namespace Brightwick::AppSDK::Dev {
namespace {

// The shipped overlay: its toggle switches the frame-time display, its button unlocks.
TEST(DevOverlayTemplate, ToggleActivatesTheCounterAndTheButtonUnlocks) {
  Platform::Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  Platform::Engine engine;
  Platform::SceneObject* overlay = Platform::Instantiate("dev/DevOverlay");
  ASSERT_NE(overlay, nullptr);
  auto* counter = overlay->GetComponent<FrameRateCounterComponent>();
  ASSERT_NE(counter, nullptr);
  engine.Tick(1.0 / 60);
  // Switched off first and then on, so both directions are tested whatever state the template
  // starts in.
  counter->_toggle->SetIsOn(false);
  EXPECT_FALSE(counter->IsActive);
  counter->_toggle->SetIsOn(true);
  EXPECT_TRUE(counter->IsActive);
  // The button is found by the object name "Unlock" in the template, and the result is used
  // unchecked, so renaming that object breaks this test.
  overlay->transform().Find("Unlock")->gameObject().GetComponent<Platform::UI::Button>()->Press();
  EXPECT_EQ(Platform::PlayerPrefs::GetInt("clevel"), 15);
  // The root outlives the test, so it is set to the relative "assets" folder for the tests that
  // follow.
  Platform::Resources::SetRoot("assets");
}

}  // namespace
}  // namespace Brightwick::AppSDK::Dev
