/*
 * Defines the Journal and the waking behaviour of Probe, and registers the test types with the
 * names that JSON files use for them. The record blocks tie keys to struct members, and the
 * component blocks do the same for fields and callable methods. A member left out of these blocks
 * cannot be set from a template.
 */
#include "resources/test_components.h"

namespace resources_test {

std::vector<std::string>& Journal() {
  // The list is created on the first call and then shared, so a test that compares its contents
  // has to clear it first.
  static std::vector<std::string> journal;
  return journal;
}

void Probe::Awake() {
  Journal().push_back(Label + ".Awake");
  // The names are copied during Awake because a later look at the references could not tell
  // whether they were bound in time. An unbound reference is recorded as "none".
  targetAtAwake = Target ? Target->name() : "none";
  pivotAtAwake = Pivot ? Pivot->gameObject().name() : "none";
  partnerAtAwake = Partner ? Partner->gameObject().name() : "none";
  sceneRootsAtAwake = gameObject().scene()->rootCount();
}

YEWFIELD_RECORD(TestInner) {
  record.Field("Depth", &TestInner::Depth);
  record.Field("Deep", &TestInner::Deep);
}

YEWFIELD_RECORD(TestConfig) {
  record.Field("Coins", &TestConfig::Coins);
  record.Field("Speed", &TestConfig::Speed);
  record.Field("Name", &TestConfig::Name);
  record.Field("Levels", &TestConfig::Levels);
  record.Field("Mode", &TestConfig::Mode);
  record.Field("Inner", &TestConfig::Inner);
}

YEWFIELD_REGISTER_COMPONENT(Probe) {
  // The fields ending in AtAwake are not registered, as they hold results, not input.
  type.Field("Label", &Probe::Label);
  type.Field("Speed", &Probe::Speed);
  type.Field("Target", &Probe::Target);
  type.Field("Pivot", &Probe::Pivot);
  type.Field("Partner", &Probe::Partner);
  type.Field("Settings", &Probe::Settings);
}

YEWFIELD_REGISTER_COMPONENT(Receiver) {
  // Listeners in templates find methods by these strings, so a misspelling such as "Hti" is
  // reported instead of being bound.
  type.Method("Hit", &Receiver::Hit);
  type.Method("Add", &Receiver::Add);
}

YEWFIELD_REGISTER_COMPONENT(Emitter) {
  type.Field("OnFire", &Emitter::OnFire);
  type.Method("Fire", &Emitter::Fire);
}

YEWFIELD_REGISTER_COMPONENT(Spawner) {
  type.Field("Prefab", &Spawner::Prefab);
  type.Field("Config", &Spawner::Config);
}

}  // namespace resources_test
