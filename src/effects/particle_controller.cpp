/*
 * Creates effect objects from templates. Spawn places the effects named in the fields at a given
 * position with the template's own rotation, while SpawnChild hangs the effects named in the
 * config under an existing object. The Play methods read _particleConfig, so Initialize has to
 * come before them. An effect that is unset or fails to load gives null and no object.
 * PlayScoreIncrease instantiates its label itself because it must write the text into it.
 */
#include "effects/particle_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "effects/floating_score_label.h"
#include "platform/log.h"
#include "ui/skins/skins_controller.h"
#include "platform/random.h"
#include "platform/resources/instantiate.h"
#include "platform/transform.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

using Platform::Ref;
using Platform::SceneObject;
using Platform::TemplateRef;

namespace {

// The rotation a template gives its root ("transform": {"rotation": [x, y, z]}), identity
// when it names none.
glm::quat TemplateRotation(const Platform::Template& t) {
  // Each check protects the read after it, so badly formed data falls back to no rotation and get
  // does not throw. For example [0, 90, 0] is used, while [0, 90] fails the size test and a string
  // among the three fails the number test.
  const nlohmann::json& root = t.root();
  auto transform = root.find("transform");
  // The glm constructor takes w first, so 1, 0, 0, 0 is the identity.
  if (transform == root.end() || !transform->is_object()) return glm::quat(1, 0, 0, 0);
  auto rotation = transform->find("rotation");
  if (rotation == transform->end() || !rotation->is_array() || rotation->size() != 3) return glm::quat(1, 0, 0, 0);
  for (const auto& v : *rotation)
    if (!v.is_number()) return glm::quat(1, 0, 0, 0);
  return Platform::EulerToQuat({(*rotation)[0].get<float>(), (*rotation)[1].get<float>(), (*rotation)[2].get<float>()});
}

}  // namespace

void ParticleController::Initialize(ParticleConfig particleConfig) { _particleConfig = std::move(particleConfig); }

Ref<SceneObject> ParticleController::Spawn(const TemplateRef& effect, SceneObject* parent, glm::vec3 position) {
  if (effect.empty()) return nullptr;
  std::shared_ptr<const Platform::Template> t = effect.Load();
  if (!t) return nullptr;
  // This overload takes the rotation as an argument, so the template's own is read out and handed
  // over.
  return Platform::Instantiate(*t, position, TemplateRotation(*t), parent);
}

// Passes neither position nor rotation, unlike Spawn; the placement is left to the overload that
// takes only a parent.
Ref<SceneObject> ParticleController::SpawnChild(const TemplateRef& effect, SceneObject& parent) {
  if (effect.empty()) return nullptr;
  std::shared_ptr<const Platform::Template> t = effect.Load();
  if (!t) return nullptr;
  return Platform::Instantiate(*t, parent);
}

// This wrapper and the four after it discard the new object's reference, so their callers cannot
// move or remove the effect later.
void ParticleController::SpawnRocksFX(SceneObject* parent, glm::vec3 position) { Spawn(RocksFX, parent, position); }
void ParticleController::SpawnRocksFX2(SceneObject* parent, glm::vec3 position) { Spawn(RocksFX2, parent, position); }
void ParticleController::SpawnFlowers(SceneObject* parent, glm::vec3 position) { Spawn(Flowers, parent, position); }
void ParticleController::SpawnCoinIncrease(SceneObject* parent, glm::vec3 position) {
  Spawn(CoinIncrease, parent, position);
}
void ParticleController::SpawnPuffFX(SceneObject* parent, glm::vec3 position) { Spawn(PuffFX, parent, position); }

Ref<SceneObject> ParticleController::SpawnBuyCell(SceneObject* parent, glm::vec3 position) {
  Ref<SceneObject> cell = Spawn(BuyCell, parent, position);
  // Written once more on the finished object, so the cell ends at this position however
  // Instantiate combined it with the parent.
  if (SceneObject* c = cell.Get()) c->transform().SetPosition(position);
  return cell;
}

Ref<SceneObject> ParticleController::SpawnFromList(const std::vector<TemplateRef>& list, const TemplateRef& fallback,
                                                   const char* listName, SceneObject* parent, glm::vec3 position) {
  // Must come before the draw, since an empty list has no valid index.
  if (list.empty()) {
    Platform::Log::Error("ParticleController on " + gameObject().Path() + ": " + listName +
                         " is empty; a coin hand needs at least one entry");
    return nullptr;
  }
  // The size is passed as the upper bound, so this relies on Range leaving it out: for three
  // entries the index has to be 0, 1 or 2.
  const TemplateRef& chosen = list[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(list.size())))];
  // An empty entry still takes part in the draw and stands for the fallback: if entry 1 of three
  // is empty, drawing 1 spawns the fallback.
  return Spawn(chosen.empty() ? fallback : chosen, parent, position);
}

Ref<SceneObject> ParticleController::SpawnCoinHand(SceneObject* parent, glm::vec3 position) {
  return SpawnFromList(CoinHands, CoinHand, "CoinHands", parent, position);
}

Ref<SceneObject> ParticleController::SpawnCoinHand2(SceneObject* parent, glm::vec3 position) {
  return SpawnFromList(CoinHandsGrave, CoinHand2, "CoinHandsGrave", parent, position);
}

void ParticleController::SpawnCoinHandWithDelay(SceneObject* parent, glm::vec3 position, float delay) {
  // Uses only the single CoinHand template, not the CoinHands list, and starts no task when it is
  // unset.
  if (CoinHand.empty()) return;
  StartTask(SpawnCoinHandLater(Ref<SceneObject>(parent), parent != nullptr, position, delay));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// hadParent records whether a parent was asked for, which the reference alone cannot tell once the
// object is gone.
Platform::Task ParticleController::SpawnCoinHandLater(Ref<SceneObject> parent, bool hadParent, glm::vec3 position,
                                                      float delay) {
  co_await Platform::WaitSeconds(delay);
  // A parent destroyed during the wait cancels the effect; without this test the hand would be
  // spawned with no parent. A call made without a parent goes on.
  if (hadParent && !parent.Alive()) co_return;
  Spawn(CoinHand, parent.Get(), position);
}

// The argument is the calling method's name and serves only the warning. The tag is looked up on
// each call, so a replaced player is found.
SceneObject* ParticleController::Player(const char* effect) {
  if (SceneObject* player = engine().FindWithTag("Player")) return player;
  Platform::Log::Warning(std::string("ParticleController.") + effect + ": no object tagged \"Player\"; no effect");
  return nullptr;
}

void ParticleController::PlayCoinsCollectedOnPlayer(bool bigCoin) {
  SceneObject* player = Player("PlayCoinsCollectedOnPlayer");
  if (!player) return;
  SpawnChild(TemplateRef(bigCoin ? _particleConfig.CoinsParticleBigPrefab : _particleConfig.CoinsParticleSmallPrefab),
             *player);
}

void ParticleController::PlayKeysCollectedOnPlayer() {
  SceneObject* player = Player("PlayKeysCollectedOnPlayer");
  if (!player) return;
  SpawnChild(TemplateRef(_particleConfig.KeysPrefab), *player);
}

void ParticleController::PlaySkinUnlocked() {
  // Existence is asked first, so Instance is not called when there is no skins controller; that
  // case and a null root end in the same warning.
  SceneObject* root = SkinsController::InstanceExist() ? SkinsController::Instance()->GetGarageRoot() : nullptr;
  if (!root) {
    Platform::Log::Warning("ParticleController.PlaySkinUnlocked: no skins preview root; no effect");
    return;
  }
  SpawnChild(TemplateRef(_particleConfig.SkinUnlockedPrefab), *root);
}

void ParticleController::PlayScoreIncrease(SceneObject& collectible, int scoreValue) {
  TemplateRef effect(_particleConfig.SimpleCollectibleScore);
  if (effect.empty()) return;
  std::shared_ptr<const Platform::Template> t = effect.Load();
  if (!t) return;
  // The label takes the collectible's position but gets no parent, so it does not depend on the
  // collectible staying in the scene.
  SceneObject* label = Platform::Instantiate(*t, collectible.transform().position(), glm::quat(1, 0, 0, 0), nullptr);
  if (!label) return;
  // A FloatingScoreLabel takes precedence, and a plain TextMesh is written only when there is
  // none; a score of 25 shows as +25. With neither, the label keeps the template's text.
  if (auto* floating = label->GetComponentInChildren<FloatingScoreLabel>(true))
    floating->SetText("+" + std::to_string(scoreValue));
  else if (auto* text = label->GetComponentInChildren<Platform::TextMesh>(true))
    text->text = "+" + std::to_string(scoreValue);
}

YEWFIELD_REGISTER_COMPONENT(ParticleController) {
  using P = ParticleController;
  type.Field("RocksFX", &P::RocksFX);
  type.Field("RocksFX2", &P::RocksFX2);
  type.Field("CoinIncrease", &P::CoinIncrease);
  type.Field("PuffFX", &P::PuffFX);
  type.Field("CoinHand", &P::CoinHand);
  type.Field("CoinHand2", &P::CoinHand2);
  type.Field("BuyCell", &P::BuyCell);
  type.Field("Flowers", &P::Flowers);
  type.Field("CoinHands", &P::CoinHands);
  type.Field("CoinHandsGrave", &P::CoinHandsGrave);
  // Only these three can be called by name; the Spawn methods and PlayScoreIncrease, which take
  // scene objects, are left to direct calls.
  type.Method("PlayKeysCollectedOnPlayer", &P::PlayKeysCollectedOnPlayer);
  type.Method("PlaySkinUnlocked", &P::PlaySkinUnlocked);
  type.Method("PlayCoinsCollectedOnPlayer", &P::PlayCoinsCollectedOnPlayer);
}

}  // namespace Brightwick::Casual::SDK
