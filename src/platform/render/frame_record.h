#pragma once
// What a frame shows the player, as plain data, so game tests can read the screen ("the win
// window shows 15 coins") without a GL context. The headless backend keeps the last frame's
// record; it is built from the same FrameCollector walk and the same UI draw list that the
// window's renderer draws from.
//
// Left out because the player cannot see them:
//   - inactive objects and disabled components (never collected);
//   - meshes outside the camera's frustum or on a layer it does not draw; everything of the
//     scenes when there is no main camera;
//   - UI elements whose final alpha is 0 (own colour × the canvas groups above them);
//   - UI elements entirely outside their mask's clip rect or entirely off the screen;
//   - UI texts with no line left (empty, or every line truncated).
// 3D texts, lines and particles are not culled (the window draws them and lets the GPU clip).
//
// A full-screen fade is a UI image that covers the whole screen: `fades` lists them with
// their colour (alpha is how far the screen is faded), in draw order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/rect.h"

namespace Platform {

class Engine;
class FrameCollector;
namespace UI {
struct UIDrawList;
}

struct FrameMeshRecord {
  uint64_t objectId = 0;
  std::string object;     // its name
  std::string path;       // names from the scene root, "Root/Child"
  std::string mesh;       // the mesh's name
  int slot = 0;           // material slot
  std::string material;   // the material's name; empty for a slot without one
  glm::vec4 color{1.0f};  // the material's main colour
  std::string texture;    // main texture name; "paintable" for a painted surface; empty = none
  bool transparent = false;
};

struct FrameTextRecord {
  uint64_t objectId = 0;
  std::string object, path;
  std::string text;       // as written, tags included
  std::string shown;      // what is drawn: rich-text tags read out
  glm::vec4 color{1.0f};
  glm::vec3 position{0.0f};
};

enum class FrameEffectKind : uint8_t { Line, Particles };
struct FrameEffectRecord {
  FrameEffectKind kind = FrameEffectKind::Line;
  uint64_t objectId = 0;
  std::string object, path;
  int count = 0;          // points of the line, live particles
};

enum class FrameUiKind : uint8_t { Image, Text };
struct FrameUiRecord {
  FrameUiKind kind = FrameUiKind::Image;
  uint64_t objectId = 0;
  std::string object, path;
  int sortOrder = 0;             // of its canvas
  UI::Rect rect;                 // the element's rect, screen pixels (origin bottom-left, y up)
  UI::Rect visible;              // the part of it inside its clip rect and the screen
  glm::vec4 color{1.0f};         // final: tints and canvas-group alpha applied
  std::string sprite;            // images; empty = plain colour
  float fillAmount = 1.0f;       // images
  std::string text;              // texts: the whole string
  std::vector<std::string> lines;  // texts: the lines drawn, after wrapping and truncation
  float fontSize = 0;            // texts: pixels
  bool fullScreen = false;       // an image over the whole screen
};

struct FrameRecord {
  uint64_t frame = 0;            // the engine's frame count when recorded
  glm::ivec2 screenSize{0};
  bool hasCamera = false;
  glm::vec4 clearColor{0.0f};    // the camera's background; unset without one
  std::vector<FrameMeshRecord> meshes;    // opaque in walk order, then transparent back to front
  std::vector<FrameTextRecord> texts;     // back to front
  std::vector<FrameEffectRecord> effects; // back to front
  std::vector<FrameUiRecord> ui;          // in draw order: later ones on top
  std::vector<FrameUiRecord> fades;       // the full-screen images among `ui`, in draw order

  // The first UI text whose whole text, or one of whose drawn lines, is `text`; null if none.
  const FrameUiRecord* FindUiText(std::string_view text) const;
  // The first UI element drawn by an object of that name; null if none.
  const FrameUiRecord* FindUi(std::string_view objectName) const;
  // UI elements of the object at `path` and of everything under it ("Canvas/WinWindow").
  std::vector<const FrameUiRecord*> UiUnder(std::string_view path) const;
  // The first 3D text that shows `shown`; null if none.
  const FrameTextRecord* FindText(std::string_view shown) const;
  // The first mesh item of an object of that name; null if none.
  const FrameMeshRecord* FindMesh(std::string_view objectName) const;
};

// The record of what `scene` last collected and of a UI draw list (null: no UI).
FrameRecord RecordFrame(Engine& engine, const FrameCollector& scene, const UI::UIDrawList* ui);
// Collects the engine's current state and records it (the UI's last frame draw list).
FrameRecord RecordFrame(Engine& engine);

}  // namespace Platform
