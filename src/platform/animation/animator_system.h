#pragma once
// Advances every enabled Animator in the frame's animator phase (after tweens, before
// LateUpdate), in the order they were enabled, and keeps the controllers they load.
//
// Animators join in OnEnable and leave in OnDisable (also when destroyed); the list is walked
// by index and a leaving animator only blanks its slot, so event handlers that enable,
// disable or destroy animators mid-phase are safe. One enabled during the phase waits for
// the next frame.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/engine.h"

namespace Platform {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine) : _engine(engine) {}
  ~AnimatorSystem() override;

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(Object& object) override;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  int LiveCount() const;

  // The controller of a resource name ("window" -> <root>/animators/window.json), read once
  // per engine. A failed read is remembered, so a broken file is reported once, not once per
  // animator. Names are letters, digits, '_', '-', '.' and '/' separators, never "..".
  std::shared_ptr<const AnimatorController> ControllerByName(const std::string& name);
  // Where resource names are looked up; "assets/resources" (from the working directory) until set.
  void SetResourceRoot(std::filesystem::path root) { _root = std::move(root); }
  const std::filesystem::path& resourceRoot() const { return _root; }
  // Replaces file lookup (for a resources layer); the loader logs its own failures.
  using Loader = std::function<std::shared_ptr<const AnimatorController>(const std::string& name)>;
  void SetLoader(Loader loader) { _loader = std::move(loader); }

 private:
  void Compact();

  Engine& _engine;
  std::vector<Animator*> _live;  // null: left during a walk
  bool _walking = false;
  bool _holes = false;
  std::filesystem::path _root = "assets/resources";
  Loader _loader;
  std::map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
};

}  // namespace Platform
