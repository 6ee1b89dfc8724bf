#pragma once
// ParticleController: places the game's effects, a scene singleton. Every Spawn... operation
// instantiates a template as a child of the given parent (null: a root of the active scene)
// at the given world position, with the template's own rotation as its world rotation. A
// spawn whose template is not set does nothing (and answers none); a template that cannot be
// loaded is logged by the loader and the spawn answers none. Effects remove themselves (a particle
// system's Destroy stop action, or FloatingScoreLabel).
//
// Fixed templates are scene data (fields below); the pickup effects come from the cohort's
// ParticleConfig, handed over by the game manager on its first frame (Initialize). The coin,
// key and unlock effects are children with the template's own pose local to their parent:
//   PlayCoinsCollectedOnPlayer / PlayKeysCollectedOnPlayer  under the object tagged "Player"
//   PlaySkinUnlocked                                         under SkinsController::GetGarageRoot()
//   PlayScoreIncrease                                        at the collectible, unrotated
// With no such parent (no "Player" object, no skins preview) the effect is skipped with a
// warning naming what is missing.
//
// CoinHands and CoinHandsGrave must hold at least one entry for the coin hand spawns; an
// empty entry falls back to CoinHand / CoinHand2. With an empty list the spawn logs an error
// and answers none.
//
// Template fields: every template field below by its name (template paths), "CoinHands" and
// "CoinHandsGrave" (arrays of template paths).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/generic_mb_singletone.h"
#include "core/particle_config.h"
#include "platform/resources/template_ref.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::SDK {

class ParticleController : public GenericMBSingletone<ParticleController> {
 public:
  Platform::TemplateRef RocksFX;     // rock burst of the grinder
  Platform::TemplateRef RocksFX2;    // rock burst of the shredder
  Platform::TemplateRef CoinIncrease;  // coin gain
  Platform::TemplateRef PuffFX;      // puff of the level-complete sequence
  Platform::TemplateRef CoinHand;    // default coin hand
  Platform::TemplateRef CoinHand2;   // default coin hand of the grave view
  Platform::TemplateRef BuyCell;     // buy-cell marker of the graveyard grid
  Platform::TemplateRef Flowers;     // flowers on a restored grave
  std::vector<Platform::TemplateRef> CoinHands;       // variants; "" falls back to CoinHand
  std::vector<Platform::TemplateRef> CoinHandsGrave;  // variants; "" falls back to CoinHand2

  // Stores the cohort's pickup effect templates.
  void Initialize(ParticleConfig particleConfig);

  void SpawnRocksFX(Platform::SceneObject* parent, glm::vec3 position);
  void SpawnRocksFX2(Platform::SceneObject* parent, glm::vec3 position);
  void SpawnFlowers(Platform::SceneObject* parent, glm::vec3 position);
  void SpawnCoinIncrease(Platform::SceneObject* parent, glm::vec3 position);
  void SpawnPuffFX(Platform::SceneObject* parent, glm::vec3 position);
  // The marker; its world position is set to `position` again once it is parented.
  Platform::Ref<Platform::SceneObject> SpawnBuyCell(Platform::SceneObject* parent, glm::vec3 position);
  // A uniformly random entry of CoinHands (CoinHand where that entry is empty).
  Platform::Ref<Platform::SceneObject> SpawnCoinHand(Platform::SceneObject* parent, glm::vec3 position);
  // The same over CoinHandsGrave and CoinHand2.
  Platform::Ref<Platform::SceneObject> SpawnCoinHand2(Platform::SceneObject* parent, glm::vec3 position);
  // If CoinHand is set: a task of this component waits `delay` seconds of game time, then
  // spawns CoinHand (skipped when the parent is gone by then).
  void SpawnCoinHandWithDelay(Platform::SceneObject* parent, glm::vec3 position, float delay);

  // The big or small coin burst, under the object tagged "Player".
  void PlayCoinsCollectedOnPlayer(bool bigCoin);
  // The key burst, under the object tagged "Player".
  void PlayKeysCollectedOnPlayer();
  // The unlock confetti, under the skins preview's root.
  void PlaySkinUnlocked();
  // The score label at the collectible's position, unrotated, reading "+<scoreValue>".
  void PlayScoreIncrease(Platform::SceneObject& collectible, int scoreValue);

  const ParticleConfig& particleConfig() const { return _particleConfig; }

 private:
  // Instantiates `path` under the parent at the world position, with the template root's
  // own rotation; none when the path is empty or the template does not load.
  Platform::Ref<Platform::SceneObject> Spawn(const Platform::TemplateRef& effect, Platform::SceneObject* parent,
                                             glm::vec3 position);
  // Instantiates `effect` as a child of `parent` with the template root's own pose, local to
  // the parent (an effect placed above the player stays above it).
  Platform::Ref<Platform::SceneObject> SpawnChild(const Platform::TemplateRef& effect, Platform::SceneObject& parent);
  Platform::Ref<Platform::SceneObject> SpawnFromList(const std::vector<Platform::TemplateRef>& list,
                                                     const Platform::TemplateRef& fallback, const char* listName,
                                                     Platform::SceneObject* parent, glm::vec3 position);
  // The object tagged "Player", or null after a warning naming the effect.
  Platform::SceneObject* Player(const char* effect);
  Platform::Task SpawnCoinHandLater(Platform::Ref<Platform::SceneObject> parent, bool hadParent, glm::vec3 position,
                                    float delay);

  ParticleConfig _particleConfig;
};

}  // namespace Brightwick::Casual::SDK
