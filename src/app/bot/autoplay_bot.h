#pragma once
// The autoplay bot (--autoplay N): plays N levels from the current profile, from the main
// screen's tap through every stage to the level's end, only by touches on what the screen
// shows. It reads the scene as a player's eyes read the screen (where the tool, the stone, the
// grass, the buttons are, and what is still left to do) and acts only through its Finger; it
// calls no game operation and sets no field.
//
// Every frame, before the engine's tick, BeforeFrame takes at most one finger step:
//   - a shown full-screen ad: the finger lifts and the bot waits (headless ads close
//     themselves);
//   - in a level: the policy of the stage on screen (the tool the tool set holds, or the
//     painter's stencil before its Next): drag the stone or the coffin, sweep a tool over what
//     is left, steer the mower with the joystick, hold for the lawn, tap Next where shown;
//   - between levels: the daily calendar, the rate-app question, the prize machine, the main
//     screen's start area, the finishing tap on the coin hand, the next-tool teaser, the
//     marker over the next grave.
// AfterFrame keeps the book: game seconds per stage, the level's end, the coins, and the
// budgets of BotSettings (a stage or a step that takes too long ends the run, failed).

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/bot_settings.h"
#include "app/bot/finger.h"
#include "level/level_enums.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Yewfield::App::Bot {

using Brightwick::Casual::Yewfield::ToolsType;

struct BotOptions {
  int levels = 1;            // levels to complete
  bool takeOffers = false;   // take every rewarded offer a window shows; else decline
  BotSettings settings;
};

// One finished level, as the output line shows it.
struct LevelRecord {
  int counter = 0;                                       // the level counter it was played at
  std::vector<std::pair<ToolsType, double>> stages;      // in play order, game seconds each
  int coins = 0;                                         // banked coins after the level
};

class AutoplayBot {
 public:
  AutoplayBot(BotOptions options, std::ostream& out);

  void BeforeFrame(Platform::Engine& engine);
  void AfterFrame(Platform::Engine& engine);

  bool finished() const { return _finished; }
  bool failed() const { return _failed; }
  // 0 when every level completed, 1 when the run failed.
  int exitCode() const { return _failed ? 1 : 0; }
  const std::vector<LevelRecord>& levels() const { return _done; }
  int offersTaken() const { return _offersTaken; }
  // Prints the summary line (once).
  void Summarize(Platform::Engine& engine);

 private:
  enum class Drag { Idle, Holding, Settling };

  // What the screen shows now.
  ToolsType StageOnScreen(Platform::Engine& engine) const;
  bool InLevel(Platform::Engine& engine) const;

  // Between levels; true when it took the frame's step.
  bool PlayMenus(Platform::Engine& engine);
  bool PlayDaily(Platform::Engine& engine);
  bool PlayPrizeMachine(Platform::Engine& engine);
  bool PlayLevelEnd(Platform::Engine& engine);
  // One tap on an element when the player can press it.
  bool TapIfPressable(Platform::Engine& engine, Platform::SceneObject* element);
  // A rewarded offer: the ad button when taking offers (pressed again while no video comes, up
  // to a few times, then the plain button), else the plain button.
  bool ChooseOffer(Platform::Engine& engine, Platform::SceneObject* adButton, Platform::SceneObject* plainButton);

  // The stage policies.
  void PlayStage(Platform::Engine& engine, ToolsType stage);
  bool TapNextIfShown(Platform::Engine& engine);
  void DragInto(Platform::Engine& engine, Platform::SceneObject* object, std::optional<glm::vec3> target);
  void SweepPipe(Platform::Engine& engine, ToolsType tool);
  void SteerMower(Platform::Engine& engine);
  void Grind(Platform::Engine& engine);
  void Spray(Platform::Engine& engine);
  void Engrave(Platform::Engine& engine);
  // A tool moved by the finger's motion that has not moved for a while: the finger lifts (true).
  bool Unresponsive(Platform::Engine& engine, const glm::vec3& tool);
  // A tool moved from the active touch zone over `targets` (world points, visited in turn).
  void SweepFromZone(Platform::Engine& engine, Platform::Transform* tool, const std::vector<glm::vec3>& targets);
  void PaintOrPlace(Platform::Engine& engine, ToolsType stage);
  void HoldForLawn(Platform::Engine& engine);
  // Moves the held finger so that `from` (a world point that follows the finger) comes over
  // `to` on screen; true when it is there.
  bool Steer(Platform::Engine& engine, const glm::vec3& from, const glm::vec3& to, float tolerancePx);

  void Fail(Platform::Engine& engine, const std::string& what);
  void CloseStage(double now);
  std::string LevelLine(const LevelRecord& record) const;

  BotOptions _options;
  std::ostream& _out;
  Finger _finger;

  // Book-keeping.
  bool _finished = false, _failed = false, _summarized = false;
  int _startCounter = 0;     // the counter of the level being played
  LevelRecord _current;
  std::vector<LevelRecord> _done;
  ToolsType _stage = ToolsType::None;
  ToolsType _playing = ToolsType::None;  // the stage the finger last worked on
  double _stageStart = 0;
  double _lastProgress = 0;  // game time of the last change the bot saw
  std::string _waitingFor = "the main screen";
  bool _levelCompleted = false;  // the counter has gone up; the line waits for the coins to bank
  int _offersTaken = 0;
  Platform::Ref<Platform::SceneObject> _field;  // the graveyard's grid last seen
  bool _fieldSeen = false;
  int _gridRebuilds = 0;

  // Policy state.
  Drag _drag = Drag::Idle;
  double _dragSince = 0;
  int _settleFrames = 0;
  size_t _sweepIndex = 0;
  double _paintStart = -1;  // when the paint gun or the engraver began on this stage
  double _offerAsked = -1;      // game time the taken offer's ad button was last pressed
  int _offerTries = 0;          // presses of that ad button so far
  Platform::Ref<Platform::SceneObject> _offerWindow;  // the button the offer was taken on
  bool _adWasOnScreen = false;
  glm::vec2 _anchor{0.0f};      // where the finger went down on the joystick
  float _bestDistance = 0;      // the mower's closest approach to its tuft so far
  double _bestSince = 0;
  glm::vec3 _toolSeen{0.0f};
  double _toolMovedAt = 0;
  glm::vec2 _markerSeen{-1.0f};
  int _markerSteady = 0;
  double _lastTap = -10;
};

}  // namespace Yewfield::App::Bot
