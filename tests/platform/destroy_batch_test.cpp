// Many objects destroyed in one frame leave their lists in one pass each: the survivors keep
// their order and the torn-down ones get their callbacks in the order they were asked for.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine.h"

namespace Platform {
namespace {

class Goodbye : public Component {
 public:
  Goodbye(std::vector<std::string>* journal) : _journal(journal) {}
  void OnDestroy() override {
    _journal->push_back(gameObject().name());
    if (onDestroy) onDestroy();
  }
  std::function<void()> onDestroy;

 private:
  std::vector<std::string>* _journal;
};

class DestroyBatchTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // first: the engine's teardown still writes to it
  Engine engine;
  Scene& scene = engine.activeScene();

  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name, scene);
    o.AddComponent<Goodbye>(&journal);
    return o;
  }
  static std::vector<std::string> Names(const SceneObject& parent) {
    std::vector<std::string> out;
    for (int i = 0; i < parent.childCount(); ++i) out.push_back(parent.child(i).name());
    return out;
  }
  std::vector<std::string> RootNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < scene.rootCount(); ++i) out.push_back(scene.root(i).name());
    return out;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(DestroyBatchTest, SurvivorsKeepTheirOrderAndTheDestroyedGoInTheOrderAsked) {
  SceneObject& parent = Make("P");
  for (int i = 0; i < 8; ++i) Make("c" + std::to_string(i), &parent);
  Make("Q");
  Make("R");
  // Children, a root, a child and then its own parent (the child goes first, once).
  Destroy(parent.child(5));
  Destroy(parent.child(1));
  Destroy(*scene.Find("Q"));
  Destroy(parent.child(6));
  Destroy(parent.child(7));
  engine.Tick(0.016);
  EXPECT_EQ(journal, (Lines{"c5", "c1", "Q", "c6", "c7"}));
  EXPECT_EQ(Names(parent), (Lines{"c0", "c2", "c3", "c4"}));
  EXPECT_EQ(RootNames(), (Lines{"P", "R"}));

  journal.clear();
  Destroy(parent.child(1));  // c2
  Destroy(parent);
  engine.Tick(0.016);
  EXPECT_EQ(journal, (Lines{"c2", "c4", "c3", "c0", "P"})) << "then the rest of P, last child first, and P";
  EXPECT_EQ(RootNames(), (Lines{"R"}));
}

TEST_F(DestroyBatchTest, OnDestroyThatDestroysOrCreatesMoreIsHandledInTheSameFrame) {
  SceneObject& keeper = Make("Keeper");
  SceneObject& a = Make("A", &keeper);
  SceneObject& b = Make("B", &keeper);
  Make("C", &keeper);
  SceneObject& d = Make("D", &keeper);
  a.GetComponent<Goodbye>()->onDestroy = [&] {
    Destroy(d);                        // a second round in this flush
    SceneObject::Create("E", keeper);  // a new child of a list that is being cleaned
  };
  Destroy(a);
  Destroy(b);
  engine.Tick(0.016);
  EXPECT_EQ(journal, (Lines{"A", "B", "D"}));
  EXPECT_EQ(Names(keeper), (Lines{"C", "E"}));
}

TEST_F(DestroyBatchTest, DelayedDestroysDueInOneFrameGoInTheOrderAsked) {
  Make("Slow");
  Make("Fast");
  Make("Later");
  Destroy(*scene.Find("Later"), 1.0);
  Destroy(*scene.Find("Slow"), 0.08);
  Destroy(*scene.Find("Fast"), 0.02);
  engine.Tick(0.1);
  EXPECT_EQ(journal, (Lines{"Slow", "Fast"}));
  EXPECT_EQ(RootNames(), (Lines{"Later"}));
  engine.Run(8, 0.1);
  EXPECT_EQ(journal, (Lines{"Slow", "Fast"}));
  engine.Run(2, 0.1);
  EXPECT_EQ(journal, (Lines{"Slow", "Fast", "Later"}));
}

}  // namespace
}  // namespace Platform
