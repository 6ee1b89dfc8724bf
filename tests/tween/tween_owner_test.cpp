// Tweens whose callbacks or whole run are bound to an owning object, and kill-by-target after
// many tweens have come and gone.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace Platform {
namespace {

class Popup : public Component {
 public:
  int updates = 0;
  int completes = 0;
};

class TweenOwnerTest : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = engine.activeScene();
  float value = 0.0f;
  TweenHandle ValueTo(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
};

TEST_F(TweenOwnerTest, CallbacksOfAnOwnerThatDiesMidTweenAreDroppedWhileTheTweenRunsOn) {
  SceneObject& popupObject = SceneObject::Create("Popup", scene);
  Popup& popup = popupObject.AddComponent<Popup>();
  Popup* raw = &popup;  // written after the destroy it would touch freed memory
  auto keep = std::make_shared<int>(0);
  std::weak_ptr<int> captured = keep;
  int unownedCompletes = 0;
  TweenHandle h = ValueTo(1.0f, 1.0f)
                      .OnUpdate(popup, [raw, keep] { ++raw->updates; })
                      .OnComplete(popup, [raw] { ++raw->completes; });
  TweenHandle other = ValueTo(1.0f, 1.0f).OnComplete([&] { ++unownedCompletes; });
  keep.reset();
  engine.Run(4, 0.1);
  EXPECT_EQ(popup.updates, 4);

  Destroy(popupObject);
  engine.Run(10, 0.1);  // the popup goes at the end of the first of these frames
  EXPECT_FALSE(h.IsActive());
  EXPECT_FLOAT_EQ(value, 1.0f) << "the tween is not bound to the popup: it reaches its end";
  EXPECT_EQ(unownedCompletes, 1);
  EXPECT_TRUE(captured.expired()) << "the dropped callback released what it captured";
  (void)other;
}

TEST_F(TweenOwnerTest, TweenBoundToAnOwnerThatDiesMidTweenStopsWithoutAnotherCall) {
  SceneObject& popupObject = SceneObject::Create("Popup", scene);
  Popup& popup = popupObject.AddComponent<Popup>();
  Popup* raw = &popup;
  int sets = 0;
  TweenHandle h = Tweens::Value(0.0f, 1.0f, 1.0f, [raw, &sets](float) { ++sets, ++raw->updates; })
                      .SetTarget(popupObject)
                      .OnComplete(popup, [raw] { ++raw->completes; });
  engine.Run(3, 0.1);
  Destroy(popupObject);
  engine.Tick(0.1);  // lives to the end of this frame
  int setsAtDestroy = sets;
  engine.Run(10, 0.1);
  EXPECT_EQ(sets, setsAtDestroy);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenOwnerTest, KillByTargetFindsExactlyTheLiveTweensOfThatTargetAfterSlotsWereReused) {
  constexpr int kObjects = 8;
  std::vector<SceneObject*> objects;
  std::vector<Popup*> popups;
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(&SceneObject::Create("O" + std::to_string(i), scene));
    popups.push_back(&objects.back()->AddComponent<Popup>());
  }
  // Rounds of short tweens that finish, so slots are reclaimed and reused by later tweens of
  // other targets; then one long tween per target and component.
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < kObjects; ++i) {
      Tweens::MoveX(objects[static_cast<size_t>(i)]->transform(), float(round), 0.05f);
      if (round % 3 == 0) Tweens::Value(0, 1, 0.05f, [](float) {}).SetTarget(*popups[static_cast<size_t>(i)]);
    }
    engine.Run(4, 0.1);
  }
  ASSERT_EQ(Tweens::ActiveCount(), 0);
  std::vector<int> order;
  for (int i = 0; i < kObjects; ++i) {
    Tweens::MoveY(objects[static_cast<size_t>(i)]->transform(), 1.0f, 10.0f).OnComplete([&order, i] { order.push_back(i * 10); });
    Tweens::Value(0, 1, 10.0f, [](float) {}).SetTarget(*popups[static_cast<size_t>(i)]).OnComplete([&order, i] {
      order.push_back(i * 10 + 1);
    });
  }
  // A tween re-bound from object 0's popup to object 1's counts for object 1 only.
  Tweens::Value(0, 1, 10.0f, [](float) {}).SetTarget(*popups[0]).SetTarget(*popups[1]).OnComplete([&order] {
    order.push_back(99);
  });

  EXPECT_EQ(Tweens::Kill(objects[0]->transform()), 1);
  EXPECT_EQ(Tweens::Kill(*objects[0]), 1) << "the popup's tween; the transform's is already gone";
  EXPECT_EQ(Tweens::Kill(*objects[1], true), 3);
  EXPECT_EQ(order, (std::vector<int>{10, 11, 99})) << "completed in the order they were made";
  EXPECT_EQ(Tweens::Kill(*objects[1]), 0);
  EXPECT_EQ(Tweens::ActiveCount(), 2 * (kObjects - 2));
}

}  // namespace
}  // namespace Platform
