#pragma once
// ColorFlashTween: flashes one colour property of a material. On its first frame Current is
// read from the property ColorName of material MaterialId of MeshRenderer. Run() starts one
// flash unless one runs: two tweens of Duration seconds and Loops loops each, back and forth
// (yoyo), FloatValue toward TargetFloatValue and Current toward Target; every step of the
// colour tween writes Current to the material, and its end allows the next Run. With the
// defaults the colour goes to Target in 1 s and back in 1 s.
//
// Template fields: "MeshRenderer" (reference), "MaterialId", "ColorName", "Current",
// "Target", "Duration", "Loops", "FloatValue", "TargetFloatValue". Methods by name: "Run".

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/mesh/mesh_renderer.h"

namespace Brightwick::Casual::SDK {

// The flash itself, for every component that flashes a colour: `current` toward `target` and
// `floatValue` toward `targetFloatValue`, `loops` legs of `duration` seconds each, back and
// forth; `write` gets each step's colour and `finished` runs when the colour's legs are over.
// The tweens belong to `owner` (killed with it); `current` and `floatValue` must live as long.
void RunColorFlash(Platform::Component& owner, glm::vec4& current, glm::vec4 target, float& floatValue,
                   float targetFloatValue, float duration, int loops, std::function<void(glm::vec4)> write,
                   std::function<void()> finished);

class ColorFlashTween : public Platform::Component {
 public:
  Platform::Ref<Platform::MeshRenderer> MeshRenderer;
  int MaterialId = 0;
  std::string ColorName = "_MainColor";
  glm::vec4 Current{1.0f};
  glm::vec4 Target{1.0f};
  float Duration = 1;
  int Loops = 2;
  float FloatValue = 0;
  float TargetFloatValue = 0;

  // One flash, unless one is running.
  void Run();
  bool running() const { return !_canRun; }

  void Start() override;

 private:
  Platform::Material* TargetMaterial() const;
  bool _canRun = true;
};

}  // namespace Brightwick::Casual::SDK
