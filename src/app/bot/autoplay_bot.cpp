// Sections: what the screen shows; the frame (budgets, book-keeping); between levels (windows,
// the level's end); the stage policies (drag, pipe, mower, grinder, touch-zone tools, paint,
// lawn); output.
#include "app/bot/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/bot/screen_view.h"
#include "core/game_manager.h"
#include "graveyard/graveyard_controller.h"
#include "graveyard/graveyard_manager.h"
#include "input/active_zone.h"
#include "level/level_controller.h"
#include "level/level_notice.h"
#include "level/stages/drag_drop_stages.h"
#include "level/stages/grass_fill_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level/stages/stage_progress_data.h"
#include "level/tomb_plate_data.h"
#include "platform/animation/animator.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/transform.h"
#include "platform/ui/dynamic_joystick.h"
#include "platform/ui/rect_transform.h"
#include "tools/engraver/dremel_controller.h"
#include "tools/grass_saw/grass_saw_movement_controller.h"
#include "tools/graveyard_tool_set_controller.h"
#include "tools/grinder/grinder_controller.h"
#include "tools/next_tool_window.h"
#include "tools/paint/paint_controller.h"
#include "tools/shredder/shredder_trigger_data.h"
#include "tools/spray/spray_gun_controller.h"
#include "tools/stage_triggers.h"
#include "tools/tool_controller.h"
#include "tools/vacuum/vacuum_controller.h"
#include "ui/game_gui.h"
#include "ui/gui_controller.h"

namespace Yewfield::App::Bot {

namespace {

namespace Y = Brightwick::Casual::Yewfield;
using Brightwick::Casual::SDK::CurrentGameManager;
using Brightwick::Casual::SDK::GameManager;

constexpr float kStepPx = 28.0f;          // the farthest a finger moves in one frame
constexpr double kTapInterval = 0.35;     // game seconds between two taps on the interface
constexpr double kDragSeconds = 8.0;      // one carry before the finger lets go and tries again
constexpr double kSettleSeconds = 1.5;    // a dropped object comes to rest
constexpr int kOfferTries = 3;            // presses of an ad button before its plain choice

Y::LevelController* Level() {
  GameManager* manager = CurrentGameManager();
  return manager ? manager->CurrentLevelController.Get() : nullptr;
}

Platform::SceneObject* Canvas() {
  GameManager* manager = CurrentGameManager();
  return manager && manager->Gui.Get() ? &manager->Gui->gameObject() : nullptr;
}

Y::GameGUI* Hints() { return Y::GameGUI::InstanceExist() ? Y::GameGUI::Instance().Get() : nullptr; }

bool AdOnScreen(Platform::Engine& engine) { return Platform::Sdk::LocalAdNetwork::Of(engine).fullScreenAdShown(); }

double Now(Platform::Engine& engine) { return engine.clock().time; }

// The tool object the tool set holds for `tool`, when it is out.
Platform::SceneObject* ToolObject(ToolsType tool) {
  if (!Y::GraveyardToolSetController::InstanceExist()) return nullptr;
  for (const auto& entry : Y::GraveyardToolSetController::Instance()->Tools)
    if (entry.Get() && entry->ToolsType == tool && entry->gameObject().activeInHierarchy()) return &entry->gameObject();
  return nullptr;
}

template <class T>
T* ToolPart(ToolsType tool) {
  Platform::SceneObject* object = ToolObject(tool);
  return object ? object->GetComponentInChildren<T>() : nullptr;
}

const Platform::Collider* SolidCollider(const Platform::SceneObject& object) {
  const Platform::Collider* found = nullptr;
  for (Platform::Collider* c : object.GetComponentsInChildren<Platform::Collider>()) {
    if (!c->enabled()) continue;
    if (!c->isTrigger()) return c;
    if (!found) found = c;
  }
  return found;
}

// Points about `step` apart over the rectangle corner + a u + b v (a, b from 0 to 1), in rows
// along u that turn back at each end, as a player's sweep goes.
std::vector<glm::vec3> Sweep(const glm::vec3& corner, const glm::vec3& u, const glm::vec3& v, float step) {
  std::vector<glm::vec3> points;
  const int cols = std::max(1, static_cast<int>(std::ceil(glm::length(u) / step)));
  const int rows = std::max(1, static_cast<int>(std::ceil(glm::length(v) / step)));
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      const int k = r % 2 ? cols - c : c;
      points.push_back(corner + u * (static_cast<float>(k) / cols) + v * (static_cast<float>(r) / rows));
    }
  return points;
}

// Over the top of a world box (a heap, a lump), seen from above.
std::vector<glm::vec3> SweepOver(const Platform::Bounds& box, float step) {
  const glm::vec3 lo = box.min(), hi = box.max();
  return Sweep({lo.x, hi.y, lo.z}, {hi.x - lo.x, 0, 0}, {0, 0, hi.z - lo.z}, step);
}

// Over the face of a box that looks down -Z (the plate's front), top row first, at depth z.
std::vector<glm::vec3> SweepFace(const Platform::Bounds& box, float step, float z) {
  const glm::vec3 lo = box.min(), hi = box.max();
  return Sweep({lo.x, hi.y, z}, {hi.x - lo.x, 0, 0}, {0, lo.y - hi.y, 0}, step);
}

std::optional<Platform::Bounds> BoundsOf(const Platform::SceneObject& object) {
  std::optional<Platform::Bounds> box;
  for (Platform::MeshRenderer* r : object.GetComponentsInChildren<Platform::MeshRenderer>()) {
    const Platform::Bounds b = r->bounds();
    if (!box) {
      box = b;
      continue;
    }
    box = Platform::Bounds::FromMinMax(glm::min(box->min(), b.min()), glm::max(box->max(), b.max()));
  }
  return box;
}

std::string Named(ToolsType tool) {
  const char* name = Platform::EnumName(tool);
  return name ? name : fmt::format("tool {}", static_cast<int>(tool));
}

}  // namespace

AutoplayBot::AutoplayBot(BotOptions options, std::ostream& out) : _options(std::move(options)), _out(out) {}

// --- What the screen shows ------------------------------------------------------------------

bool AutoplayBot::InLevel(Platform::Engine&) const {
  GameManager* manager = CurrentGameManager();
  return manager && !manager->GameOver && Level();
}

ToolsType AutoplayBot::StageOnScreen(Platform::Engine& engine) const {
  if (!InLevel(engine)) return ToolsType::None;
  if (Y::GraveyardToolSetController::InstanceExist()) {
    const ToolsType tool = Y::GraveyardToolSetController::Instance()->CurrentTool();
    if (tool != ToolsType::None && tool != ToolsType::Finish) return tool;
  }
  // The painter's stencil is laid and waits for its Next before the gun comes out.
  Y::LevelController* level = Level();
  if (level->PainterStageData.Get() && level->PainterStageData->PaintPattern.Alive() &&
      !level->PainterStageData->nextPressed())
    return ToolsType::Painter;
  return ToolsType::None;
}

// --- The frame ------------------------------------------------------------------------------

void AutoplayBot::BeforeFrame(Platform::Engine& engine) {
  if (_finished) return;
  _finger.NewFrame();
  if (_finger.ReleaseTap(engine)) return;
  if (AdOnScreen(engine)) {
    _finger.Up(engine);  // the ad takes the screen; a held tool is let go
    return;
  }
  const ToolsType stage = StageOnScreen(engine);
  if (stage != _playing) {
    // A new tool: the finger that worked the last one lifts first, as a player's does.
    _playing = stage;
    if (_finger.Up(engine)) return;
  }
  if (stage != ToolsType::None) {
    PlayStage(engine, stage);
    return;
  }
  if (_finger.held()) {
    _finger.Up(engine);
    return;
  }
  // Between two stages the next one is coming; after the last, the level's end is played.
  if (InLevel(engine)) {
    PlayLevelEnd(engine);
    return;
  }
  PlayMenus(engine);
}

void AutoplayBot::CloseStage(double now) {
  if (_stage == ToolsType::None) return;
  _current.stages.emplace_back(_stage, now - _stageStart);
  _stage = ToolsType::None;
}

void AutoplayBot::AfterFrame(Platform::Engine& engine) {
  if (_finished) return;
  const double now = Now(engine);
  GameManager* manager = CurrentGameManager();

  const ToolsType stage = StageOnScreen(engine);
  if (stage != _stage) {
    CloseStage(now);
    if (stage != ToolsType::None) {
      _stage = stage;
      _stageStart = now;
      _drag = Drag::Idle;
      _sweepIndex = 0;
      _paintStart = -1;
    }
    _lastProgress = now;
  }
  if (manager && _startCounter > 0 && !_levelCompleted && manager->CurrentLevel > _startCounter) {
    CloseStage(now);
    _levelCompleted = true;
    _lastProgress = now;
    _waitingFor = "the main screen after the level";
  }
  // The graveyard's field as the grid view shows it: a new one after the first is a rebuilt grid.
  if (Y::GraveyardManager::InstanceExist() && Y::GraveyardManager::Instance()->GraveyardController.Get()) {
    Platform::SceneObject* field = Y::GraveyardManager::Instance()->GraveyardController->Grid();
    if (field && _field.Get() != field) {
      if (_fieldSeen) ++_gridRebuilds;
      _fieldSeen = true;
      _field = field;
    }
  }
  if (_adWasOnScreen && !AdOnScreen(engine)) _offerWindow = nullptr;  // a later offer is taken again
  _adWasOnScreen = AdOnScreen(engine);
  if (_adWasOnScreen) _lastProgress = now;

  if (_stage != ToolsType::None) {
    if (now - _stageStart > _options.settings.StageBudgetSeconds) {
      std::string why;
      if (Y::LevelNotice* notice = Y::LevelNotice::Find(engine); notice && notice->Shown() && notice->Text.Get())
        why = fmt::format(" (on screen: \"{}\")", notice->Text->text);
      std::string before;
      for (const auto& [tool, seconds] : _current.stages)
        before += fmt::format("{}{} {:.2f}s", before.empty() ? "; before it: " : ", ", Named(tool), seconds);
      Fail(engine, fmt::format("level {} stage {} did not complete within {:g} s of game time{}{}", _current.counter,
                               Named(_stage), _options.settings.StageBudgetSeconds, why, before));
    }
  } else if (now - _lastProgress > _options.settings.StepBudgetSeconds) {
    Fail(engine, fmt::format("level {}: {} did not come within {:g} s of game time", std::max(_current.counter, 1),
                             _waitingFor, _options.settings.StepBudgetSeconds));
  }
}

void AutoplayBot::Fail(Platform::Engine& engine, const std::string& what) {
  _out << "autoplay failed: " << what << "\n";
  _failed = true;
  _finished = true;
  Summarize(engine);
}

// --- Between levels -------------------------------------------------------------------------

bool AutoplayBot::TapIfPressable(Platform::Engine& engine, Platform::SceneObject* element) {
  const double now = Now(engine);
  if (now - _lastTap < kTapInterval || !Pressable(engine, element)) return false;
  std::optional<glm::vec2> at = ScreenCentre(*element);
  if (!at || !_finger.Tap(engine, *at)) return false;
  _lastTap = now;
  _lastProgress = now;
  return true;
}

bool AutoplayBot::ChooseOffer(Platform::Engine& engine, Platform::SceneObject* adButton,
                              Platform::SceneObject* plainButton) {
  const double now = Now(engine);
  if (!_options.takeOffers || !Pressable(engine, adButton)) return TapIfPressable(engine, plainButton);
  if (_offerWindow.Get() != adButton) {
    if (!TapIfPressable(engine, adButton)) return false;
    _offerWindow = adButton;
    _offerAsked = now;
    _offerTries = 1;
    ++_offersTaken;
    return true;
  }
  if (now - _offerAsked <= _options.settings.OfferWaitSeconds) return false;
  // No video came: the ad button again a few times (a video may still be loading), then the
  // window's plain choice, as a player who waited would.
  if (_offerTries < kOfferTries) {
    if (!TapIfPressable(engine, adButton)) return false;
    _offerAsked = now;
    ++_offerTries;
    return true;
  }
  return TapIfPressable(engine, plainButton);
}

bool AutoplayBot::PlayDaily(Platform::Engine& engine) {
  Platform::SceneObject* window = Child(Canvas(), "DailyWindow");
  if (!window || SeenAlpha(*window) < 0.9f) return false;
  Platform::SceneObject* twoButtons = Child(window, "Panel/ButtonsGroup");
  if (twoButtons && twoButtons->activeInHierarchy()) {
    _waitingFor = "the daily reward's claim";
    return ChooseOffer(engine, Child(twoButtons, "ClaimMultiplied"), Child(twoButtons, "Claim"));
  }
  if (TapIfPressable(engine, Child(window, "Panel/OneButtonGroup/Claim"))) return true;
  Platform::SceneObject* counter = Child(window, "Panel/CounterGroup");
  if (counter && counter->activeInHierarchy()) return TapIfPressable(engine, Child(window, "Panel/Close"));
  return false;
}

bool AutoplayBot::PlayPrizeMachine(Platform::Engine& engine) {
  Platform::SceneObject* window = Child(Canvas(), "PrizeMachineWindow");
  if (!window || !window->activeInHierarchy()) return false;
  Platform::Animator* animator = window->GetComponent<Platform::Animator>();
  const std::string state = animator ? animator->CurrentStateName() : "";
  if (state == "AdsIdle") {
    _waitingFor = "the prize machine's key offer";
    return ChooseOffer(engine, Child(window, "Panel/AdsGroup/AdsButton"), Child(window, "Panel/AdsGroup/Skip/Button"));
  }
  if (state != "MainIdle") return false;
  _waitingFor = "the prize machine";
  if (TapIfPressable(engine, Child(window, "Panel/MainGroup/Caption/TapToContinue"))) return true;
  // A key for each chest: the chests in turn, one tap each while the caption asks for one.
  if (Now(engine) - _lastTap < 1.5) return false;
  for (int i = 0; i < 9; ++i) {
    const int chest = static_cast<int>((_sweepIndex + static_cast<size_t>(i)) % 9);
    if (TapIfPressable(engine, Child(window, "Panel/MainGroup/Chests/Chest" + std::to_string(chest)))) {
      _sweepIndex = static_cast<size_t>(chest) + 1;
      return true;
    }
  }
  return false;
}

bool AutoplayBot::PlayLevelEnd(Platform::Engine& engine) {
  const double now = Now(engine);
  // The tap over the restored tomb: on the coin hand.
  Y::GameGUI* hints = Hints();
  if (hints && hints->FullScreenClickableGO.Get() && hints->FullScreenClickableGO->activeInHierarchy()) {
    _waitingFor = "the finishing tap";
    if (now - _lastTap < kTapInterval) return false;
    std::optional<glm::vec2> at;
    if (std::optional<glm::vec3> hand = CoinHandCentre(engine)) at = OnScreen(engine, *hand);
    if (!at) at = glm::vec2(engine.screenSize()) * 0.5f;
    if (_finger.Tap(engine, *at)) {
      _lastTap = now;
      _lastProgress = now;
      return true;
    }
    return false;
  }
  // The next tool's teaser, closed by a tap once it is full.
  if (Y::NextToolWindow::InstanceExist()) {
    Y::NextToolWindow* teaser = Y::NextToolWindow::Instance().Get();
    if (teaser->ClickShape.Get() && teaser->ClickShape->activeInHierarchy()) {
      _waitingFor = "the next tool's teaser";
      return TapIfPressable(engine, teaser->ClickShape.Get());
    }
  }
  // The grid: the marker over the next grave, tapped once the camera has stopped on it.
  if (Y::GraveyardManager::InstanceExist()) {
    Y::GraveyardManager* graveyard = Y::GraveyardManager::Instance().Get();
    Platform::SceneObject* marker = graveyard->PreviousBuyCellObject();
    if (graveyard->GameMode == Y::GameMode::Grid && marker && marker->activeInHierarchy()) {
      _waitingFor = "the marker over the next grave";
      std::optional<glm::vec2> at = OnScreen(engine, marker->transform().position());
      if (!at) return false;
      _markerSteady = glm::length(*at - _markerSeen) < 0.5f ? _markerSteady + 1 : 0;
      _markerSeen = *at;
      if (_markerSteady < 10 || now - _lastTap < 1.0) return false;
      if (_finger.Tap(engine, *at)) {
        _lastTap = now;
        _lastProgress = now;
        _markerSteady = 0;
        return true;
      }
    }
  }
  return false;
}

bool AutoplayBot::PlayMenus(Platform::Engine& engine) {
  GameManager* manager = CurrentGameManager();
  if (!manager) return false;
  if (PlayDaily(engine)) return true;
  if (TapIfPressable(engine, Child(Canvas(), "RateAppWindow/Panel/Later"))) return true;
  if (PlayPrizeMachine(engine)) return true;
  // A failed level's plain continue (the same grave again).
  if (TapIfPressable(engine, Child(Canvas(), "WinWindow/Panel/Continue/Button"))) return true;
  if (PlayLevelEnd(engine)) return true;

  Platform::SceneObject* start = Child(Canvas(), "MainScreen/GameStartHelper");
  if (!Pressable(engine, start)) return false;
  if (_levelCompleted) {
    _current.coins = manager->CoinsCount;
    _done.push_back(_current);
    _out << LevelLine(_current) << "\n" << std::flush;
    _levelCompleted = false;
    _startCounter = 0;
    if (static_cast<int>(_done.size()) >= _options.levels) {
      _finished = true;
      Summarize(engine);
      return false;
    }
  }
  if (_startCounter > 0) {
    if (Now(engine) - _lastTap < 2.0) return false;  // the start tap's own main screen, going
    // The main screen is back and the counter has not moved: the level failed (a broken plate).
    _out << fmt::format("level {}: failed after {} stages; played again\n", _current.counter, _current.stages.size());
    _startCounter = 0;
  }
  _waitingFor = "the level after the main screen's tap";
  if (!TapIfPressable(engine, start)) return false;
  _startCounter = manager->CurrentLevel;
  _current = LevelRecord{};
  _current.counter = manager->CurrentLevel;
  return true;
}

// --- Stage policies -------------------------------------------------------------------------

bool AutoplayBot::TapNextIfShown(Platform::Engine& engine) {
  Y::GameGUI* hints = Hints();
  if (!hints || !hints->NextBtn.Get()) return false;
  Platform::SceneObject* next = &hints->NextBtn->gameObject();
  if (!Pressable(engine, next)) return false;
  if (_finger.held()) return _finger.Up(engine);  // lift the tool first
  return TapIfPressable(engine, next);
}

bool AutoplayBot::Steer(Platform::Engine& engine, const glm::vec3& from, const glm::vec3& to, float tolerancePx) {
  std::optional<glm::vec2> a = Project(from), b = Project(to);
  if (!a || !b) return false;
  glm::vec2 error = *b - *a;
  const float distance = glm::length(error);
  if (distance <= tolerancePx) return true;
  glm::vec2 step = error * 0.6f;
  if (glm::length(step) > kStepPx) step *= kStepPx / glm::length(step);
  const glm::vec2 screen(engine.screenSize());
  _finger.MoveTo(engine, glm::clamp(_finger.position() + step, glm::vec2(1.0f), screen - 1.0f));
  return false;
}

void AutoplayBot::PlayStage(Platform::Engine& engine, ToolsType stage) {
  Y::LevelController* level = Level();
  _waitingFor = "the stage after " + Named(stage);
  switch (stage) {
    case ToolsType::TombChanging: {
      std::optional<glm::vec3> target;
      if (auto* shredder = engine.FindObjectOfType<Y::ShredderTriggerData>())
        if (const Platform::Collider* intake = SolidCollider(shredder->gameObject())) target = CentreOf(*intake);
      DragInto(engine, level->OldTombObject(), target);
      return;
    }
    case ToolsType::CoffinDragDrop: {
      std::optional<glm::vec3> target;
      for (Y::CustomTriggerData* trigger : level->gameObject().GetComponentsInChildren<Y::CustomTriggerData>())
        if (trigger->TargetTag == "Coffin")
          if (const Platform::Collider* box = SolidCollider(trigger->gameObject())) target = CentreOf(*box);
      Y::DragDropCoffinStageData* coffin = level->DragDropCoffinStageData.Get();
      DragInto(engine, coffin ? coffin->instance() : nullptr, target);
      return;
    }
    case ToolsType::Vacuum:
    case ToolsType::Aligner: SweepPipe(engine, stage); return;
    case ToolsType::GrassCutter: SteerMower(engine); return;
    case ToolsType::Grinder: Grind(engine); return;
    case ToolsType::Cleaner: Spray(engine); return;
    case ToolsType::Engraver: Engrave(engine); return;
    case ToolsType::Painter: PaintOrPlace(engine, stage); return;
    case ToolsType::GrassFilling: HoldForLawn(engine); return;
    default:
      if (!TapNextIfShown(engine) && _finger.held()) _finger.Up(engine);
      return;
  }
}

void AutoplayBot::DragInto(Platform::Engine& engine, Platform::SceneObject* object, std::optional<glm::vec3> target) {
  const double now = Now(engine);
  const Platform::Collider* body = object ? SolidCollider(*object) : nullptr;
  if (!body || !target) return;
  Y::GameGUI* hints = Hints();
  const bool hinted = hints && hints->MoveTutorObject.Get() && hints->MoveTutorObject->activeInHierarchy();
  switch (_drag) {
    case Drag::Idle: {
      // The stage lets the object be picked up a moment after it opens, when its hint shows.
      if (now - _stageStart < 1.2 || (!hinted && now - _stageStart < 2.0)) return;
      std::optional<glm::vec2> at = OnScreen(engine, CentreOf(*body));
      if (at && _finger.Down(engine, *at)) {
        _drag = Drag::Holding;
        _dragSince = now;
        _settleFrames = 0;
      }
      return;
    }
    case Drag::Holding: {
      // Let go once it is over the target, or after a carry that got nowhere.
      if (_settleFrames >= 8 || now - _dragSince > kDragSeconds) {
        if (_finger.Up(engine)) {
          _drag = Drag::Settling;
          _dragSince = now;
        }
        return;
      }
      const glm::vec3 from = CentreOf(*body);
      // Over the target at the height it is carried at: the player lines it up by eye.
      const glm::vec3 to(target->x, from.y, target->z);
      _settleFrames = Steer(engine, from, to, 5.0f) ? _settleFrames + 1 : 0;
      return;
    }
    case Drag::Settling:
      if (now - _dragSince > kSettleSeconds) _drag = Drag::Idle;
      return;
  }
}

void AutoplayBot::SweepPipe(Platform::Engine& engine, ToolsType tool) {
  if (TapNextIfShown(engine)) return;
  Y::VacuumController* pipe = ToolPart<Y::VacuumController>(tool);
  Y::LevelController* level = Level();
  Y::ProgressStageData* stage = tool == ToolsType::Vacuum ? static_cast<Y::ProgressStageData*>(level->VacuumStageData.Get())
                                                          : level->AlignerStageData.Get();
  if (!pipe || !pipe->_enabled || !stage || !stage->ProgressData.Get() || !pipe->_raycasterTransform.Get()) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  // The heap (or lump) least worked, swept row by row until it is flat.
  Y::DeformableProgress* least = nullptr;
  for (const auto& d : stage->ProgressData->_deformables)
    if (d.Get() && d->gameObject().activeInHierarchy() &&
        d->DeformedProgress() < stage->ProgressData->AutoCompletePercent + 0.01f &&
        (!least || d->DeformedProgress() < least->DeformedProgress()))
      least = d.Get();
  if (!least) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  std::optional<Platform::Bounds> box = BoundsOf(least->gameObject());
  if (!box) return;
  const std::vector<glm::vec3> points = SweepOver(*box, 0.2f);
  if (!_finger.held()) {
    const Platform::Collider* body = pipe->_body.Get() ? SolidCollider(pipe->_body->gameObject()) : nullptr;
    std::optional<glm::vec2> at = body ? OnScreen(engine, CentreOf(*body)) : std::nullopt;
    if (at) _finger.Down(engine, *at);
    return;
  }
  const glm::vec3 from = pipe->_raycasterTransform->position();
  const glm::vec3 point = points[_sweepIndex % points.size()];
  if (Steer(engine, from, glm::vec3(point.x, from.y, point.z), 6.0f)) ++_sweepIndex;
}

void AutoplayBot::SteerMower(Platform::Engine& engine) {
  const double now = Now(engine);
  auto* mower = ToolPart<Y::GrassSawMovementController>(ToolsType::GrassCutter);
  auto* blade = ToolPart<Y::SawMove>(ToolsType::GrassCutter);
  Y::GrassCutStageData* stage = Level()->GrassCutStageData.Get();
  Platform::UI::DynamicJoystick* stick = nullptr;
  if (Y::GraveyardManager::InstanceExist() && Y::GraveyardManager::Instance()->GraveyardController.Get())
    stick = Y::GraveyardManager::Instance()->GraveyardController->DynamicJoystick.Get();
  if (!mower || !blade || !stage || !stick || !mower->MovementEnabled || !stick->gameObject().activeInHierarchy()) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  // The grass still standing: the tufts whose colliders have not been cut (turned solid).
  const glm::vec3 at = blade->transform().position();
  std::vector<std::pair<float, glm::vec3>> tufts;
  for (Platform::Collider* c : stage->gameObject().GetComponentsInChildren<Platform::Collider>())
    if (c->gameObject().CompareTag(Y::SawMove::GRASS_TAG) && c->isTrigger() && c->enabled()) {
      const glm::vec3 p = CentreOf(*c);
      tufts.emplace_back(glm::length(glm::vec2(p.x - at.x, p.z - at.z)), p);
    }
  if (tufts.empty()) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  std::sort(tufts.begin(), tufts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  auto* rect = stick->gameObject().GetComponent<Platform::UI::RectTransform>();
  if (!rect) return;
  if (!_finger.held()) {
    // The joystick shows where the finger goes down: low in its area, clear of the hints.
    const Platform::UI::Rect area = rect->ScreenRect();
    if (_finger.Down(engine, {area.center().x, area.min.y + area.height() * 0.3f})) {
      _anchor = _finger.position();
      _bestDistance = std::numeric_limits<float>::max();
      _bestSince = now;
    }
    return;
  }
  // A tuft the mower cannot get closer to (a wall, a turn) is left for the next one a while.
  const size_t pick = _sweepIndex % tufts.size();
  const auto& [distance, tuft] = tufts[pick];
  if (distance < _bestDistance - 0.03f) {
    _bestDistance = distance;
    _bestSince = now;
  } else if (now - _bestSince > 2.0) {
    ++_sweepIndex;
    _bestDistance = std::numeric_limits<float>::max();
    _bestSince = now;
  }
  const glm::vec2 toward = glm::vec2(tuft.x - at.x, tuft.z - at.z);
  const float push = std::clamp(glm::length(toward) / 0.3f, 0.4f, 1.0f);
  const float radius = stick->background.Get() ? stick->background->ScreenRect().width() * 0.5f : 100.0f;
  const glm::vec2 direction = glm::length(toward) > 1e-4f ? glm::normalize(toward) : glm::vec2(0.0f);
  _finger.MoveTo(engine, _anchor + direction * push * radius * 0.8f);
}

void AutoplayBot::Grind(Platform::Engine& engine) {
  auto* grinder = ToolPart<Y::GrinderController>(ToolsType::Grinder);
  Y::TombPlateData* plate = Level()->TombPlateData();
  if (!grinder || !grinder->_enabled || !grinder->Collider.Get() || !plate || !plate->Rock.Get()) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  const glm::vec3 disc = CentreOf(*grinder->Collider);
  std::optional<glm::vec3> nearest;
  float best = std::numeric_limits<float>::max();
  for (Platform::Collider* c : plate->Rock->GetComponentsInChildren<Platform::Collider>()) {
    if (!c->gameObject().CompareTag(Y::GrinderController::PIECE_TAG) || !c->enabled()) continue;
    const glm::vec3 p = CentreOf(*c);
    const float d = glm::length(glm::vec2(p - disc));
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  if (!nearest) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  if (!_finger.held()) {
    // The swipe starts low in the middle of the screen, clear of the counters and buttons.
    _finger.Down(engine, {engine.screenSize().x * 0.5f, engine.screenSize().y * 0.3f});
    return;
  }
  // The grinder takes the finger's motion in pixels as its direction: a small stroke toward the
  // piece each frame, never a long one (it moves at its own top speed).
  glm::vec2 stroke = glm::vec2(*nearest - disc);
  if (glm::length(stroke) < 1e-3f) return;
  if (glm::length(stroke) > 1.0f) stroke = glm::normalize(stroke);
  if (grinder->ObjectForMove.Get() && Unresponsive(engine, grinder->ObjectForMove->position())) return;
  _finger.MoveTo(engine, _finger.position() + stroke);
}

void AutoplayBot::Spray(Platform::Engine& engine) {
  if (TapNextIfShown(engine)) return;
  auto* gun = ToolPart<Y::SprayGunController>(ToolsType::Cleaner);
  Y::TombPlateData* plate = Level()->TombPlateData();
  if (!gun || !gun->_isEnabled || !plate || !plate->Paintable.Get()) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  std::optional<Platform::Bounds> box = BoundsOf(plate->Paintable->gameObject());
  if (!box) return;
  if (!_finger.held()) {
    _finger.Down(engine, {engine.screenSize().x * 0.5f, engine.screenSize().y * 0.3f});
    return;
  }
  // The jet's spot over the grime, row by row, again and again until the plate is clean or
  // Next is offered. The gun follows the direction of the finger's motion, so a short stroke
  // toward where the spot should go.
  const std::vector<glm::vec3> points = SweepFace(Platform::Bounds(box->center, box->size * 0.9f), 0.1f, box->center.z);
  const glm::vec3 spot = gun->SprayPoint();
  const glm::vec3 point = points[_sweepIndex % points.size()];
  glm::vec2 stroke = glm::vec2(point - spot);
  if (glm::length(stroke) < 0.03f) {
    ++_sweepIndex;
    return;
  }
  if (glm::length(stroke) > 1.0f) stroke = glm::normalize(stroke);
  if (Unresponsive(engine, gun->ObjectForMove->position())) return;
  _finger.MoveTo(engine, _finger.position() + stroke);
}

bool AutoplayBot::Unresponsive(Platform::Engine& engine, const glm::vec3& tool) {
  const double now = Now(engine);
  if (glm::length(tool - _toolSeen) > 1e-5f) {
    _toolSeen = tool;
    _toolMovedAt = now;
  }
  // A tool that does not follow the stroke took the finger for one it must wait out: lift it.
  if (now - _toolMovedAt < 0.5) return false;
  _toolMovedAt = now;
  return _finger.Up(engine);
}

void AutoplayBot::SweepFromZone(Platform::Engine& engine, Platform::Transform* tool, const std::vector<glm::vec3>& targets) {
  if (!tool || targets.empty() || !Y::ActiveZoneUIController::InstanceExist()) return;
  Platform::SceneObject* zone = Y::ActiveZoneUIController::Instance()->_activeZone.Get();
  if (!zone || !zone->activeInHierarchy()) return;
  auto* rect = zone->GetComponent<Platform::UI::RectTransform>();
  if (!rect) return;
  if (!_finger.held()) {
    // Down on the zone where the tool shows, or the nearest point of the zone to it.
    const Platform::UI::Rect area = rect->ScreenRect();
    glm::vec2 at = area.center();
    if (std::optional<glm::vec2> seen = Project(tool->position()))
      at = glm::clamp(*seen, area.min + 4.0f, area.max - 4.0f);
    _finger.Down(engine, at);
    return;
  }
  const glm::vec3 point = targets[_sweepIndex % targets.size()];
  if (Steer(engine, tool->position(), point, 5.0f)) ++_sweepIndex;
}

void AutoplayBot::Engrave(Platform::Engine& engine) {
  // Next is offered early; a player brings most of the portrait out before taking it.
  if (_paintStart < 0) _paintStart = Now(engine);
  if (Now(engine) - _paintStart > _options.settings.EngraveSeconds && TapNextIfShown(engine)) return;
  auto* engraver = ToolPart<Y::DremelController>(ToolsType::Engraver);
  Y::EngraverStageData* stage = Level()->EngraverStageData.Get();
  if (!engraver || !engraver->_isEnabled || !engraver->ObjectForMove.Get() || !stage || !stage->EngraverFaceData.Get()) {
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  // The bit over the portrait, row by row, in the plane the engraver slides in.
  std::optional<Platform::Bounds> face = BoundsOf(stage->EngraverFaceData->gameObject());
  if (!face) return;
  const Platform::Bounds inner(face->center, face->size * 0.8f);
  SweepFromZone(engine, engraver->ObjectForMove.Get(), SweepFace(inner, 0.04f, engraver->ObjectForMove->position().z));
}

void AutoplayBot::PaintOrPlace(Platform::Engine& engine, ToolsType) {
  const double now = Now(engine);
  auto* gun = ToolPart<Y::PaintController>(ToolsType::Painter);
  if (!gun || !gun->_isEnabled || !gun->ObjectForMove.Get()) {
    // The stencil where the stage laid it: the player takes it there and taps Next.
    if (_finger.held()) _finger.Up(engine);
    else TapNextIfShown(engine);
    return;
  }
  if (_paintStart < 0) _paintStart = now;
  if (now - _paintStart > _options.settings.PaintSeconds) {
    TapNextIfShown(engine);
    if (_finger.held()) _finger.Up(engine);
    return;
  }
  // Over the stencil's opening, row by row, in the plane the gun slides in.
  Y::LevelController* level = Level();
  Platform::Transform* stencil = level->PainterStageData.Get() ? level->PainterStageData->PaintPattern.Get() : nullptr;
  std::optional<Platform::Bounds> box = stencil ? BoundsOf(stencil->gameObject()) : std::nullopt;
  if (!box && level->TombPlateData()) box = BoundsOf(level->TombPlateData()->gameObject());
  if (!box) return;
  const Platform::Bounds inner(box->center, box->size * 0.7f);
  SweepFromZone(engine, gun->ObjectForMove.Get(), SweepFace(inner, 0.08f, gun->ObjectForMove->position().z));
}

void AutoplayBot::HoldForLawn(Platform::Engine& engine) {
  Y::GameGUI* hints = Hints();
  const bool hinted = hints && hints->HoldToTutorObject.Get() && hints->HoldToTutorObject->activeInHierarchy();
  if (_finger.held() || !hinted) return;
  _finger.Down(engine, {engine.screenSize().x * 0.5f, engine.screenSize().y * 0.45f});
}

// --- Output ---------------------------------------------------------------------------------

std::string AutoplayBot::LevelLine(const LevelRecord& record) const {
  std::string stages;
  for (const auto& [tool, seconds] : record.stages)
    stages += fmt::format("{}{} {:.2f}s", stages.empty() ? "" : ", ", Named(tool), seconds);
  return fmt::format("level {}: {} | coins {}", record.counter, stages.empty() ? "no stages" : stages, record.coins);
}

void AutoplayBot::Summarize(Platform::Engine& engine) {
  if (_summarized) return;
  _summarized = true;
  GameManager* manager = CurrentGameManager();
  _out << fmt::format(
              "autoplay: {} of {} levels completed, {:.1f} s of game time, coins {}, {} offers taken, grid rebuilt {} "
              "times{}\n",
              _done.size(), _options.levels, Now(engine), manager ? manager->CoinsCount : 0, _offersTaken, _gridRebuilds,
              _failed ? " (failed)" : "")
       << std::flush;
}

}  // namespace Yewfield::App::Bot
