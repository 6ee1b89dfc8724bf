/*
 * These types cover the kinds of value a template can hold: numbers, text, lists, enumerations,
 * nested records, object references, events, and links to templates and assets. Probe records what
 * it sees while waking, and Receiver what an event calls on it. Tests read those public members
 * afterwards.
 */
#pragma once
// Small component and record types the resources tests build templates from.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/resources/assets.h"
#include "platform/resources/template_ref.h"
#include "platform/type_registry.h"

namespace resources_test {

using Platform::Ref;

// Lifecycle calls of every Probe, in order: "label.Awake", "label.OnEnable", "label.Start".
std::vector<std::string>& Journal();

enum class TestMode : int32_t { Slow = 0, Fast = 1 };

struct TestInner {
  int Depth = 1;
  bool Deep = false;
};
YEWFIELD_RECORD(TestInner);

// A key missing from the JSON, or one with a bad value, leaves these initialisers in place. The
// record tests compare against them, so changing one here means changing the expected values
// there.
struct TestConfig {
  int Coins = 2;
  float Speed = 1.5f;
  std::string Name = "default";
  std::vector<int> Levels{7};
  TestMode Mode = TestMode::Slow;
  TestInner Inner;
};
YEWFIELD_RECORD(TestConfig);

class Probe : public Platform::Component {
 public:
  std::string Label;
  float Speed = 0;
  Ref<Platform::SceneObject> Target;
  Ref<Platform::Transform> Pivot;
  Ref<Probe> Partner;
  TestInner Settings;

  // What the references read when Awake ran.
  std::string targetAtAwake, pivotAtAwake, partnerAtAwake;
  // Stays -1 until Awake has run, which sets it apart from any real count, zero included.
  int sceneRootsAtAwake = -1;

  void Awake() override;
  void OnEnable() override { Journal().push_back(Label + ".OnEnable"); }
  void Start() override { Journal().push_back(Label + ".Start"); }
};

class Receiver : public Platform::Component {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back(gameObject().name() + ".Hit"); }
  // The entry holds the object's name and the argument, so Add(3) on an object "Door" is stored as
  // "Door.Add(3)".
  void Add(int n) { calls.push_back(gameObject().name() + ".Add(" + std::to_string(n) + ")"); }
};

class Emitter : public Platform::Component {
 public:
  Platform::Event<> OnFire;
  void Fire() { OnFire.Invoke(); }
};

class Spawner : public Platform::Component {
 public:
  // Neither link is loaded while the instance is built, so a missing target shows up in Validate
  // and not in Instantiate.
  Platform::TemplateRef Prefab;
  Platform::AssetRef<TestConfig> Config;
};

}  // namespace resources_test

// This stands outside the namespace, hence the qualified names. It lets JSON give the mode as
// "Fast" instead of a number.
YEWFIELD_ENUM_NAMES(resources_test::TestMode, {{resources_test::TestMode::Slow, "Slow"}, {resources_test::TestMode::Fast, "Fast"}});
