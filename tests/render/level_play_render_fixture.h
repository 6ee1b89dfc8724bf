#pragma once
// A shipped level played in the game window at phone size with the mouse, as a player would:
// the game scene at a stored level counter, game-time waits, presses and slow drags.

#include "core/game_manager.h"
#include "game_scene_render_fixture.h"
#include "platform/store/player_prefs.h"

namespace Platform::testing {

class LevelPlayRender : public GameSceneRender {
 public:
  explicit LevelPlayRender(int counter) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(Brightwick::Casual::SDK::GameManager::CURRENT_LEVEL, counter);
  }
  ~LevelPlayRender() override { PlayerPrefs::DeleteAll(); }

 protected:
  void Seconds(double s) { Wait(static_cast<int>(s * 60 + 0.5)); }
  void Press() {
    engine.input().Inject({0, PointerEventKind::Down, _mouse});
    engine.Tick(1.0 / 60.0);
  }
  void Release() {
    engine.input().Inject({0, PointerEventKind::Up, _mouse});
    engine.Tick(1.0 / 60.0);
  }
  // The mouse, held, moves by `delta` pixels a frame for `frames` frames (a slow hand: the
  // swiped tools follow the direction at their top speed).
  void Drag(glm::vec2 delta, int frames) {
    for (int i = 0; i < frames; ++i) {
      _mouse += delta;
      engine.input().Inject({0, PointerEventKind::Move, _mouse});
      engine.Tick(1.0 / 60.0);
    }
  }
  bool OnScreen(glm::vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < windowSize.x && p.y < windowSize.y; }

  glm::vec2 _mouse{270, 420};
};

}  // namespace Platform::testing
