#pragma once
// What the main camera sees this frame, decided without GL: the one walk over the active
// objects of every loaded scene that both the window's renderer and the headless backend use,
// so a test reading the headless record sees what the window would draw.
//
//   1. camera    the main camera's view, projection, frustum and culling mask; without one
//                nothing of the scenes is drawn (the background is the caller's fallback)
//   2. walk      active objects on a layer the camera draws: mesh renderers (one item per
//                material slot, bounds outside the frustum culled), line renderers, 3D texts,
//                particle systems; the first active directional light
//   3. order     opaque meshes in walk order (a renderer may regroup them: the depth test
//                keeps what is in front); transparent meshes, lines, texts and particles in
//                `blended`, back to front by the view depth of their centre, equal depths in
//                walk order
//
// Materials. The main colour is "_BaseColor", else "_Color", else "_MainColor", else white.
// A material is transparent when that colour's alpha is below 1, its "_Surface" float is 1
// or its shader name holds "Transparent". "_Cull" (0 off, 1 front, 2 back) overrides back
// face culling. Shaders whose name holds "Unlit" skip the light. An object with a
// PaintableTexture shows the paintable's surface as the main texture of its first slot.
//
// Lines with fewer than two points, empty texts and particle systems without live particles
// draw nothing and are left out. Items hold pointers into the scene: read them before the
// next frame changes it.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

class Camera;
class Component;
class Engine;
class Light;
class LineRenderer;
class Material;
class Mesh;
class PaintableTexture;
class ParticleSystem;
class SceneObject;
class TextMesh;

enum class FaceCull : uint8_t { None, Front, Back };

struct FrameView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0};
  glm::vec4 planes[6];  // frustum, inward normals
  int cullingMask = -1;
};

struct FrameMeshItem {
  SceneObject* object = nullptr;
  const std::shared_ptr<Mesh>* mesh = nullptr;  // the filter's shared mesh
  const Material* material = nullptr;           // null: a slot without material (white, lit)
  PaintableTexture* paintable = nullptr;        // replaces the main texture (first slot only)
  int slot = 0;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 uvTransform{1, 1, 0, 0};            // scale xy, offset zw
  bool lit = true;
  bool transparent = false;
  FaceCull cull = FaceCull::Back;
  float depth = 0;                              // view depth of the bounds centre
};

enum class FrameDynamicKind : uint8_t { Line, Text, Particles };

// A line, a 3D text or a particle system: geometry a renderer builds on the CPU.
struct FrameDynamicItem {
  FrameDynamicKind kind = FrameDynamicKind::Line;
  Component* component = nullptr;  // the LineRenderer, TextMesh or ParticleSystem
  const Material* material = nullptr;  // lines: tint and texture
  glm::vec4 tint{1.0f};
  glm::vec3 centre{0.0f};
  float depth = 0;

  LineRenderer& line() const;
  TextMesh& text() const;
  ParticleSystem& particles() const;
};

struct FrameBlendedItem {
  float depth = 0;
  bool mesh = false;    // else dynamic
  uint32_t index = 0;   // into transparent or dynamic
  uint32_t order = 0;   // position in the walk
};

class FrameCollector {
 public:
  // Collects the current state of the engine's scenes as `camera` sees them (the main camera
  // when none is given); false (and nothing collected) without a camera.
  bool Collect(Engine& engine, Camera* camera = nullptr);

  Camera* camera() const { return _camera; }
  const FrameView& view() const { return _view; }
  Light* light() const { return _light; }
  const std::vector<FrameMeshItem>& opaque() const { return _opaque; }
  const std::vector<FrameMeshItem>& transparent() const { return _transparent; }
  const std::vector<FrameDynamicItem>& dynamic() const { return _dynamic; }
  const std::vector<FrameBlendedItem>& blended() const { return _blended; }
  int culled() const { return _culled; }

 private:
  uint8_t KindOf(Component& component);
  void Walk(SceneObject& object);
  void AddMeshItems(SceneObject& object, Component& renderer, Component* filter, Component* paintable);
  void AddDynamic(FrameDynamicKind kind, Component& component, const glm::vec3& centre);

  std::unordered_map<std::type_index, uint8_t> _kinds;
  Camera* _camera = nullptr;
  FrameView _view;
  Light* _light = nullptr;
  std::vector<FrameMeshItem> _opaque;
  std::vector<FrameMeshItem> _transparent;
  std::vector<FrameDynamicItem> _dynamic;
  std::vector<FrameBlendedItem> _blended;
  int _culled = 0;
};

// The main colour of a material: "_BaseColor", else "_Color", else "_MainColor", else white.
glm::vec4 MaterialMainColour(const Material& material);

}  // namespace Platform
