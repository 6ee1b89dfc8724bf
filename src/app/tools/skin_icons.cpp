// yewfield_skin_icons: renders the icons of the skin catalogue from the skins' own preview
// templates, so an icon always shows the model the player gets.
//
//   yewfield_skin_icons [DATA_DIR]        (default: the source tree's assets/)
//
// Needs a display (run it under xvfb-run on a machine without one). For every catalogue skin
// it instantiates SkinPreviewPrefab in a small studio (camera, light, transparent background),
// renders it large, scales it to fill the icon and centres it (smooth edges), and writes
//   IconUnlocked: the model in its colours;
//   IconLocked:   the model's silhouette in slate grey with a padlock over it,
// as PNG files at the sprite paths the catalogue names. It also writes the few plain UI
// sprites of the skins window (a padlock, a disc, a rounded panel) under skins/ui/.
// Exits non-zero when the catalogue cannot be read or a picture cannot be written.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend.h"
#include "platform/camera/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera_capture.h"
#include "platform/render/light.h"
#include "platform/resources/assets.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/sdl/sdl_backend.h"
#include "ui/skins/skins_configuration_preset.h"

namespace {

using Platform::CapturedImage;

constexpr int kIcon = 256;

// A picture of `size` with every pixel transparent.
CapturedImage Blank(int size) {
  CapturedImage image;
  image.size = {size, size};
  image.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  return image;
}

// The model scaled to fill `fill` of an icon of `size` and centred on it: every icon shows its
// tool as large as it fits, whatever its proportions. Each icon pixel averages 4 x 4 samples
// of the big picture, weighted by coverage (smooth edges, no dark fringes).
CapturedImage Fit(const CapturedImage& big, int size, float fill) {
  int minX = big.size.x, minY = big.size.y, maxX = -1, maxY = -1;
  for (int y = 0; y < big.size.y; ++y)
    for (int x = 0; x < big.size.x; ++x)
      if (big.rgba[(static_cast<size_t>(y) * big.size.x + x) * 4 + 3] > 8) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  CapturedImage out = Blank(size);
  if (maxX < 0) return out;
  float extent = static_cast<float>(std::max(maxX - minX + 1, maxY - minY + 1));
  float scale = extent / (size * fill);  // big pixels per icon pixel
  glm::vec2 centre((minX + maxX + 1) * 0.5f, (minY + maxY + 1) * 0.5f);
  auto sample = [&](float fx, float fy, float* rgb) -> float {
    int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    if (x < 0 || y < 0 || x >= big.size.x || y >= big.size.y) return 0;
    const uint8_t* p = &big.rgba[(static_cast<size_t>(y) * big.size.x + x) * 4];
    float a = p[3] / 255.0f;
    for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
    return a;
  };
  constexpr int kTaps = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float rgb[3] = {0, 0, 0};
      float alpha = 0;
      for (int ty = 0; ty < kTaps; ++ty)
        for (int tx = 0; tx < kTaps; ++tx) {
          float ix = x + (tx + 0.5f) / kTaps - size * 0.5f;
          float iy = y + (ty + 0.5f) / kTaps - size * 0.5f;
          alpha += sample(centre.x + ix * scale, centre.y + iy * scale, rgb);
        }
      uint8_t* q = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) q[c] = alpha > 0 ? static_cast<uint8_t>(std::lround(rgb[c] / alpha)) : 0;
      q[3] = static_cast<uint8_t>(std::lround(alpha / (kTaps * kTaps) * 255.0f));
    }
  return out;
}

// Source-over of a colour with coverage `a` onto the pixel.
void Blend(CapturedImage& image, int x, int y, glm::vec3 colour, float a) {
  if (x < 0 || y < 0 || x >= image.size.x || y >= image.size.y || a <= 0) return;
  uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.size.x + x) * 4];
  a = std::min(a, 1.0f);
  float da = p[3] / 255.0f;
  float oa = a + da * (1 - a);
  for (int c = 0; c < 3; ++c) {
    float d = p[c] / 255.0f;
    float o = oa > 0 ? (colour[c] * a + d * da * (1 - a)) / oa : 0;
    p[c] = static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 1.0f) * 255.0f));
  }
  p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

// Coverage of a rounded rectangle (centre c, half size h, corner radius r) at a pixel centre.
float RoundedRect(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
  float d = glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Coverage of a ring (centre c, radius r, half thickness t), upper half only when `upper`.
float Ring(glm::vec2 p, glm::vec2 c, float r, float t, bool upper) {
  if (upper && p.y > c.y) return 0;  // rows run top-down: the upper half has smaller y
  float d = std::abs(glm::length(p - c) - r) - t;
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Disc(glm::vec2 p, glm::vec2 c, float r) { return std::clamp(0.5f - (glm::length(p - c) - r), 0.0f, 1.0f); }

// A padlock of height `s` with its body's centre at (cx, cy), rows top-down.
void Padlock(CapturedImage& image, float cx, float cy, float s, glm::vec3 body, glm::vec3 shackle) {
  glm::vec2 bodyCentre(cx, cy + s * 0.12f);
  glm::vec2 bodyHalf(s * 0.36f, s * 0.27f);
  glm::vec2 ringCentre(cx, cy - s * 0.12f);
  for (int y = 0; y < image.size.y; ++y)
    for (int x = 0; x < image.size.x; ++x) {
      glm::vec2 p(x + 0.5f, y + 0.5f);
      float ring = Ring(p, ringCentre, s * 0.22f, s * 0.055f, true);
      // The shackle's legs down into the body.
      float legs = std::max(RoundedRect(p, {cx - s * 0.22f, cy - s * 0.05f}, {s * 0.055f, s * 0.09f}, 0),
                            RoundedRect(p, {cx + s * 0.22f, cy - s * 0.05f}, {s * 0.055f, s * 0.09f}, 0));
      Blend(image, x, y, shackle, std::max(ring, legs));
      Blend(image, x, y, glm::vec3(0.1f), RoundedRect(p, bodyCentre, bodyHalf + glm::vec2(s * 0.03f), s * 0.1f));
      Blend(image, x, y, body, RoundedRect(p, bodyCentre, bodyHalf, s * 0.08f));
      Blend(image, x, y, glm::vec3(0.15f), Disc(p, bodyCentre - glm::vec2(0, s * 0.04f), s * 0.06f));
      Blend(image, x, y, glm::vec3(0.15f),
            RoundedRect(p, bodyCentre + glm::vec2(0, s * 0.08f), {s * 0.025f, s * 0.09f}, s * 0.02f));
    }
}

CapturedImage Locked(const CapturedImage& unlocked) {
  CapturedImage locked = unlocked;
  for (size_t i = 0; i < locked.rgba.size(); i += 4) {
    locked.rgba[i + 0] = 96;
    locked.rgba[i + 1] = 106;
    locked.rgba[i + 2] = 128;
    locked.rgba[i + 3] = static_cast<uint8_t>(locked.rgba[i + 3] * 0.9f);
  }
  // In the lower right corner, so the silhouette stays readable.
  Padlock(locked, kIcon * 0.74f, kIcon * 0.74f, kIcon * 0.36f, {0.96f, 0.78f, 0.25f}, {0.82f, 0.84f, 0.88f});
  return locked;
}

std::filesystem::path SpriteFile(const std::filesystem::path& data, const std::string& sprite) {
  return data / "resources" / (sprite + ".png");
}

bool Write(const CapturedImage& image, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  if (!Platform::WritePng(image, file)) return false;
  std::printf("wrote %s\n", file.string().c_str());
  return true;
}

// The plain sprites of the skins window.
bool UiSprites(const std::filesystem::path& data) {
  const float c = 64;
  CapturedImage padlock = Blank(128), disc = Blank(128), panel = Blank(128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      glm::vec2 p(x + 0.5f, y + 0.5f);
      Blend(disc, x, y, {1, 1, 1}, Disc(p, {c, c}, 62));
      Blend(panel, x, y, {1, 1, 1}, RoundedRect(p, {c, c}, {63, 63}, 22));
    }
  Padlock(padlock, c, c + 6, 110, {0.96f, 0.78f, 0.25f}, {0.82f, 0.84f, 0.88f});
  return Write(padlock, SpriteFile(data, "skins/ui/padlock")) &&
         Write(disc, SpriteFile(data, "skins/ui/disc")) && Write(panel, SpriteFile(data, "skins/ui/panel"));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Platform;
  std::filesystem::path data = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(YEWFIELD_DEFAULT_DATA_DIR);
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  Resources::SetRoot(data);
  std::unique_ptr<Backend> backend = CreateSdlBackend();
  BackendConfig config;
  config.title = "skin icons";
  config.windowSize = {64, 64};
  config.resizable = false;
  config.vsync = false;
  if (!backend->Init(config, engine)) {
    std::fprintf(stderr, "yewfield_skin_icons: no window could be opened (a display is needed)\n");
    return 1;
  }
  auto catalogue = Assets::Load<Brightwick::Casual::SDK::SkinsConfigurationPreset>("config/skins/skins_configuration_preset");
  if (!catalogue) {
    std::fprintf(stderr, "yewfield_skin_icons: the skin catalogue cannot be read\n");
    backend->Shutdown();
    return 1;
  }
  Scene& scene = engine.activeScene();
  RenderSettings::Current().ambientColor = {0.55f, 0.56f, 0.6f, 1};
  RenderSettings::Current().fog = false;
  SceneObject& sun = SceneObject::Create("Sun", scene);
  sun.transform().SetLocalEulerAngles({38, -35, 0});
  sun.AddComponent<Light>().intensity = 0.9f;
  SceneObject& cameraObject = SceneObject::Create("Icon Camera", scene);
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetLocalPosition({0, 0.2f, -2.6f});
  cameraObject.transform().LookAt({0, 0, 0});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.backgroundColor = {0, 0, 0, 0};
  camera.fieldOfView = 32;

  bool ok = UiSprites(data);
  for (const auto& skin : catalogue->Skins) {
    SceneObject* model = skin.SkinPreviewPrefab.Instantiate(scene);
    if (!model) {
      std::fprintf(stderr, "skin %d: its preview template cannot be instantiated\n", skin.Index);
      ok = false;
      continue;
    }
    model->transform().SetLocalEulerAngles({0, 30, 0});
    std::optional<CapturedImage> big = CameraCapture::Capture(camera, {kIcon * 3, kIcon * 3});
    engine.DestroyImmediate(*model);
    if (!big) {
      ok = false;
      continue;
    }
    CapturedImage unlocked = Fit(*big, kIcon, 0.86f);
    if (!skin.IconUnlocked.empty()) ok = Write(unlocked, SpriteFile(data, skin.IconUnlocked)) && ok;
    if (!skin.IconLocked.empty()) ok = Write(Locked(unlocked), SpriteFile(data, skin.IconLocked)) && ok;
  }
  backend->Shutdown();
  return ok ? 0 : 1;
}
