/*
 * Shows a single template in a small scene built in code, and replays it when it is an effect.
 * OpenSample resolves and loads the template, then installs a scene builder and loads the sample
 * scene through it. The builder sets up the surroundings, adds a canvas if the template needs one,
 * and leaves the instantiating to a SampleReplayer. That component owns the later replays: Update
 * watches the current instance and calls Spawn to replace it. The template is shared between the
 * builder and the replayer, so it outlives the call that loaded it.
 */
#include "app/sample_scene.h"

#include <ostream>

#include "platform/camera/camera.h"
#include "platform/camera/free_camera_controller.h"
#include "platform/engine.h"
#include "platform/mesh/material.h"
#include "platform/mesh/mesh_filter.h"
#include "platform/mesh/mesh_gen.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/particles/particle_system.h"
#include "platform/render/light.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas.h"

namespace Yewfield::App {

namespace {

// Named one by one: a namespace-wide using-directive here would reach every later file that
// shares this file's translation unit in the combined build.
using Platform::Camera;
using Platform::Engine;
using Platform::FreeCameraController;
using Platform::Light;
using Platform::Loaded;
using Platform::Material;
using Platform::MeshFilter;
using Platform::MeshRenderer;
using Platform::ParticleSystem;
using Platform::Resources;
using Platform::Scene;
using Platform::SceneBuilderFromResources;
using Platform::SceneObject;
using Platform::Template;
namespace MeshGen = Platform::MeshGen;
namespace UI = Platform::UI;

// The builder compares scene names with this to tell the sandbox from the other scenes a sample
// may load.
constexpr const char* kSampleScene = "sample";

// True when the template's root is a UI element (it has a RectTransform and no Canvas of
// its own), following a root that nests another template.
bool NeedsCanvas(const Template& t) {
  // `root` is a bare pointer into a template; `nested` keeps the one it points into alive while
  // the chain is followed. The depth limit ends the walk when templates nest each other in a
  // circle.
  const nlohmann::json* root = &t.root();
  std::shared_ptr<const Template> nested;
  bool rect = false;
  // A variant's root is the nested template's root plus its own components.
  for (int depth = 0; depth < 16 && root->is_object(); ++depth) {
    if (auto components = root->find("components"); components != root->end() && components->is_array()) {
      for (const auto& c : *components) {
        std::string type = c.is_object() ? c.value("type", "") : "";
        // A Canvas at any level settles it, even if a RectTransform was seen further out. A
        // RectTransform only counts once the chain ends without one.
        if (type == "Canvas") return false;
        rect = rect || type == "RectTransform";
      }
    }
    auto next = root->find("template");
    if (next == root->end() || !next->is_string()) break;
    // The path is copied out before the assignment, which may release the template `next` points
    // into.
    nested = Resources::Load(next->get<std::string>());
    // When the nested template cannot be loaded, the answer rests on the components seen so far.
    if (!nested) break;
    root = &nested->root();
  }
  return rect;
}

bool HoldsParticles(const SceneObject& object) {
  return !object.GetComponentsInChildren<ParticleSystem>(true).empty();
}

bool AnyParticlesAlive(const SceneObject& object) {
  // With no particle systems the loop finds nothing and the result is false.
  for (ParticleSystem* system : object.GetComponentsInChildren<ParticleSystem>(true))
    if (system->IsAlive()) return true;
  return false;
}

// The fixed surroundings of every sample.
void BuildRig(Scene& scene) {
  SceneObject& camera = SceneObject::Create("Sample Camera", scene);
  camera.SetTag("MainCamera");
  Camera& lens = camera.AddComponent<Camera>();
  lens.backgroundColor = {0.32f, 0.36f, 0.42f, 1.0f};
  FreeCameraController& orbit = camera.AddComponent<FreeCameraController>();
  // Half a unit above the origin, where a sample without a canvas is placed. The target is set
  // before Apply so that the call uses it.
  orbit.target = {0.0f, 0.5f, 0.0f};
  orbit.Apply();

  SceneObject& light = SceneObject::Create("Directional Light", scene);
  light.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  light.AddComponent<Light>();

  SceneObject& ground = SceneObject::Create("Ground", scene);
  ground.AddComponent<MeshFilter>().SetSharedMesh(MeshGen::Plane({20.0f, 20.0f}, 1, 1));
  auto material = std::make_shared<Material>("Lit", "Sample Ground");
  material->SetMainColor({0.42f, 0.50f, 0.36f, 1.0f});
  ground.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

}  // namespace

std::string SampleResourcePath(std::string_view argument) {
  // "assets/resources/effects/puff.json" loses everything through "resources/" (10 characters) and
  // then ".json" (5), leaving "effects/puff". A path with neither part comes back unchanged.
  std::string path(argument);
  // A file path through the data folder: keep what follows the last "resources/".
  if (auto at = path.rfind("resources/"); at != std::string::npos) path = path.substr(at + 10);
  if (path.ends_with(".json")) path.resize(path.size() - 5);
  return path;
}

bool OpenSample(Engine& engine, std::string_view argument, std::ostream& err) {
  const std::string path = SampleResourcePath(argument);
  // CheckPath answers with the reason, so an empty string means the path is acceptable. Both this
  // and the load come before the engine is touched.
  if (std::string why = Resources::CheckPath(path); !why.empty()) {
    err << "sample: \"" << argument << "\" is not a template path: " << why << "\n";
    return false;
  }
  Loaded<Template> sample = Resources::TryLoad(path);
  if (!sample) {
    err << "sample: cannot load \"" << path << "\": " << sample.problem->ToString() << "\n";
    return false;
  }

  // The builder stays with the engine (a sample may load another scene, or this one again).
  auto built = std::make_shared<bool>(false);
  Engine::SceneBuilder resources = SceneBuilderFromResources();
  // The engine keeps this function after OpenSample returns, so it captures shared pointers by
  // value; a reference to a local flag would dangle on a later load of the scene.
  engine.SetSceneBuilder([built, resources, t = sample.value](Scene& scene) {
    if (scene.name() != kSampleScene) {
      resources(scene);
      return;
    }
    BuildRig(scene);
    SceneObject* canvas = nullptr;
    if (NeedsCanvas(*t)) {
      canvas = &SceneObject::Create("Sample Canvas", scene);
      canvas->AddComponent<UI::Canvas>();
    }
    // The replayer sits on an object of its own. Instances go under the canvas or directly into
    // the scene, so destroying one does not take the replayer with it.
    SceneObject& stage = SceneObject::Create("Sample", scene);
    SampleReplayer& replayer = stage.AddComponent<SampleReplayer>();
    // The template has to be set before Spawn, which returns null without one.
    replayer.SetSample(t, canvas);
    *built = replayer.Spawn() != nullptr;
  });
  engine.LoadScene(kSampleScene);
  // The flag can be read straight away because LoadScene runs the builder before it returns.
  if (!*built) {
    err << "sample: \"" << path << "\" could not be instantiated (its problems are in the log above)\n";
    return false;
  }
  return true;
}

// A null canvas marks a sample that is placed in the scene itself.
void SampleReplayer::SetSample(std::shared_ptr<const Template> sample, SceneObject* canvas) {
  _sample = std::move(sample);
  _canvas = canvas;
}

SceneObject* SampleReplayer::Spawn() {
  if (!_sample) return nullptr;
  // The reference yields null if the instance has already destroyed itself, and then there is
  // nothing to remove.
  if (SceneObject* old = _instance.Get()) engine().Destroy(*old);
  SceneObject* made = _canvas ? Instantiate(*_sample, _canvas.Get()) : Instantiate(*_sample, *gameObject().scene());
  _instance = made;
  // Reset even when instantiating failed, so a failed replay of an effect waits the full interval
  // before Update tries again.
  _sinceSpawn = 0;
  if (!made) return nullptr;
  // Only samples outside a canvas are moved to the origin; UI samples keep the placement their
  // template gives them.
  if (!_canvas) made->transform().SetPosition(glm::vec3(0.0f));
  _isEffect = HoldsParticles(*made);
  // Counts successful spawns only, the first one included.
  ++_plays;
  return made;
}

// Both conditions must hold. With replayEvery at 3, an effect that ends after 1.2 s plays again on
// the first update at or past 3 s, while one that lasts 5 s plays again once its last particle is
// gone.
void SampleReplayer::Update() {
  if (!_isEffect) return;
  _sinceSpawn += engine().clock().deltaTime;
  if (_sinceSpawn < replayEvery) return;
  SceneObject* current = _instance.Get();
  // A missing instance counts as finished, and testing for it first keeps the particle check from
  // dereferencing null.
  if (!current || !AnyParticlesAlive(*current)) Spawn();
}

// Registers the interval under a name given as a string, so renaming the member does not change
// the registered name.
YEWFIELD_REGISTER_COMPONENT(SampleReplayer) { type.Field("replayEvery", &SampleReplayer::replayEvery); }

}  // namespace Yewfield::App
