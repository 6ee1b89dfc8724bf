#pragma once
// A camera: where the scene is seen from and how it is projected onto the screen. It looks
// along its transform's forward (+Z); up is the transform's up. The screen is the engine's
// screenSize() in pixels, origin bottom-left, y up (the same pixels Input reports).
//
// The main camera is the first enabled camera, in the order they were enabled, whose object
// is tagged "MainCamera"; Camera::main() is null when there is none.
//
// Matrices are left-handed and keep the world's handedness: viewMatrix() maps the world into
// the camera's frame (+Z forward), projectionMatrix() maps that to GL clip space (depth -1..1
// between the near and far planes). Faces wound as mesh.h describes therefore come out
// counter-clockwise on screen when they face the camera.
//
// Template fields: "backgroundColor", "clearFlags", "fieldOfView", "nearClipPlane",
// "farClipPlane", "orthographic", "orthographicSize", "depth", "cullingMask", "targetSize",
// "targetTexture".

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/math/ray.h"

namespace Platform {

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float depth = 0.0f;             // draw order among cameras, lowest first
  int cullingMask = -1;           // layers drawn
  glm::ivec2 targetSize{0};       // pixels of an off-screen target it renders into; 0 = the screen
  // With a name (and a targetSize), the window backend renders this camera every frame, before
  // the main camera, into a texture of targetSize pixels that UI images show by this sprite
  // name, clearing it to backgroundColor with its alpha (0 = transparent). Names start with
  // "camera:"; such a sprite is transparent until the camera has drawn into it. Headless there
  // is nothing to draw into and the camera only keeps its fields.
  std::string targetTexture;

  static Camera* main();
  // Enabled cameras, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  glm::ivec2 pixelSize() const;
  float aspect() const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // The ray from the near plane through a pixel, in world space.
  Ray ScreenPointToRay(const glm::vec2& pixel) const;
  // x, y in pixels; z the distance in front of the camera along its forward (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse: the world point at pixel (x, y), z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // As WorldToScreenPoint with x, y from 0 to 1 across the screen.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's width and height at one unit in front (perspective) or in world units
  // (orthographic).
  glm::vec2 HalfExtent() const;
};

// The enabled cameras of an engine, in enable order.
class CameraSet : public EngineSystem {
 public:
  explicit CameraSet(Engine&) {}
  void OnPhase(FramePhase) override {}
  std::vector<Camera*> cameras;
};

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::CameraClearFlags, {{Platform::CameraClearFlags::Skybox, "Skybox"},
                                                 {Platform::CameraClearFlags::SolidColor, "SolidColor"},
                                                 {Platform::CameraClearFlags::Depth, "Depth"},
                                                 {Platform::CameraClearFlags::Nothing, "Nothing"}});
