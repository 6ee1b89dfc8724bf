/*
 * Drives a camera brain frame by frame and checks which virtual camera it picks and what pose the
 * real camera shows. The fixture supplies the engine, the brain and the camera; tests add virtual
 * cameras, change them and call Frames, since the brain reacts only when a frame runs. The checks
 * go from choosing a camera, through cuts and timed blends, to the activation event, following a
 * target and setting fields from JSON. Times are given in frames, 60 to a second.
 */
#include <gtest/gtest.h>

#include "camera/camera_rig.h"

namespace Platform {
namespace {

using Rig = testing::CameraRig;

TEST_F(Rig, HighestPriorityAmongActiveCamerasIsLive) {
  VirtualCamera& low = AddVirtual("Low", {0, 0, 0}, 5);
  VirtualCamera& high = AddVirtual("High", {1, 0, 0}, 20);
  // Starts inactive, so its priority of 99 must not count yet.
  VirtualCamera& off = AddVirtual("Off", {2, 0, 0}, 99, false);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &high);

  struct Step {
    const char* what;
    std::function<void()> act;
    VirtualCamera* live;
  };
  // The steps build on each other and can't be reordered. For example, the tie arises because high
  // still has 20 when low drops from 30 to 20, and low wins it by being activated later.
  const Step steps[] = {
      {"activating a higher one takes over", [&] { off.gameObject().SetActive(true); }, &off},
      {"disabling the component hands back", [&] { off.SetEnabled(false); }, &high},
      {"raising a priority at run time switches", [&] { low.Priority = 30; }, &low},
      {"deactivating the live one falls back", [&] { low.gameObject().SetActive(false); }, &high},
      {"on a tie the one activated last wins", [&] { low.Priority = 20; low.gameObject().SetActive(true); }, &low},
      {"re-activating the other wins the tie back",
       [&] { high.gameObject().SetActive(false); high.gameObject().SetActive(true); }, &high},
  };
  for (const Step& s : steps) {
    s.act();
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), s.live) << s.what;
  }
}

TEST_F(Rig, NoLiveCameraLeavesTheCameraWhereItIs) {
  cameraObject.transform().SetPosition({3, 3, 3});
  Frames(2);
  EXPECT_EQ(Shown(), glm::vec3(3, 3, 3));
  EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
}

TEST_F(Rig, CutSwitchesWithinTheFrame) {
  // The 2 s are there to be ignored: the Cut style wins over any blend time.
  brain.DefaultBlend = {BlendStyle::Cut, 2.0f};
  AddVirtual("A", {0, 0, 0});
  Frames(1);
  VirtualCamera& b = AddVirtual("B", {10, 0, 0}, 20);
  Frames(1);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
}

TEST_F(Rig, ZeroTimeBlendIsACut) {
  brain.DefaultBlend = {BlendStyle::EaseInOut, 0.0f};
  AddVirtual("A", {0, 0, 0});
  Frames(1);
  AddVirtual("B", {10, 0, 0}, 20);
  Frames(1);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
}

TEST_F(Rig, FirstCameraIsShownAtOnceWithoutABlend) {
  brain.DefaultBlend = {BlendStyle::EaseInOut, 2.0f};
  AddVirtual("A", {4, 5, 6});
  Frames(1);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_EQ(Shown(), glm::vec3(4, 5, 6));
}

TEST_F(Rig, EaseInOutIsHalfwayAtHalfTheTimeAndEndsOnTime) {
  brain.DefaultBlend = {BlendStyle::EaseInOut, 1.0f};
  VirtualCamera& a = AddVirtual("A", {0, 0, 0});
  Frames(1);
  VirtualCamera& b = AddVirtual("B", {10, 0, 0}, 20);
  // A field of view unlike the first camera's makes the blend of the lens visible.
  b.Lens.FieldOfView = 40;

  // {frames after the switch frame, x shown, blending}; smoothstep of the elapsed share.
  struct Row {
    int frame;
    float x;
    bool blending;
  };
  // Smoothstep is s * s * (3 - 2s): at frame 15, s = 0.25 gives 0.15625, so x = 1.5625 of 10.
  // Frame 59 uses the same curve written from its end, (1 - u)^2 * (1 + 2u) with u = 1/60, and
  // checks that the blend doesn't stop one frame early.
  const Row rows[] = {{0, 0.0f, true}, {15, 1.5625f, true}, {30, 5.0f, true}, {45, 8.4375f, true},
                      {59, 10.0f * (1 - 1.0f / 60) * (1 - 1.0f / 60) * (1 + 2.0f / 60), true}, {60, 10.0f, false}};
  Frames(1);  // the switch frame shows the start of the blend
  int done = 0;
  for (const Row& r : rows) {
    // Rows hold frames counted from the switch, so only the difference to the previous row is run.
    Frames(r.frame - done);
    done = r.frame;
    EXPECT_NEAR(Shown().x, r.x, 1e-3f) << "frame " << r.frame;
    EXPECT_EQ(brain.IsBlending(), r.blending) << "frame " << r.frame;
    if (r.frame == 30) {
      EXPECT_NEAR(camera.fieldOfView, 50.0f, 1e-3f);  // the lens blends with the pose
      EXPECT_TRUE(brain.IsLive(a));                   // the outgoing camera is still shown
      EXPECT_NEAR(brain.BlendElapsed(), 0.5f, 1e-6f);
    }
  }
  EXPECT_FALSE(brain.IsLive(a));
  EXPECT_TRUE(brain.IsLive(b));
  // Exact comparison is right here: once the blend is over, the lens is the incoming camera's own
  // and no longer a mix.
  EXPECT_EQ(camera.fieldOfView, 40.0f);
}

TEST_F(Rig, BlendRunsOnGameTimeUnlessTimeScaleIsIgnored) {
  brain.DefaultBlend = {BlendStyle::Linear, 1.0f};
  AddVirtual("A", {0, 0, 0});
  Frames(1);
  AddVirtual("B", {10, 0, 0}, 20);
  Frames(1);
  // With the clock stopped the blend exists but stands at its start, so x stays 0 for all 30
  // frames.
  engine.clock().timeScale = 0;
  Frames(30);
  EXPECT_EQ(Shown().x, 0.0f);
  brain.IgnoreTimeScale = true;
  // The stopped frames added nothing to the blend, so these 30 make up its first half second: 5 of
  // 10 on the linear curve.
  Frames(30);
  EXPECT_NEAR(Shown().x, 5.0f, 1e-3f);
}

TEST_F(Rig, SwitchingMidBlendContinuesFromWhatWasShown) {
  brain.DefaultBlend = {BlendStyle::EaseInOut, 1.0f};
  AddVirtual("A", {0, 0, 0});
  Frames(1);
  AddVirtual("B", {10, 0, 0}, 20);
  // One frame for the switch itself plus 30 of blending, which is halfway.
  Frames(31);
  glm::vec3 before = Shown();
  ASSERT_NEAR(before.x, 5.0f, 1e-3f);
  VirtualCamera& c = AddVirtual("C", {0, 10, 0}, 30);
  Frames(1);
  // The new blend starts from the mixed pose on screen. Starting from B's own pose would jump from
  // x = 5 to x = 10.
  EXPECT_EQ(Shown(), before);  // no jump
  EXPECT_TRUE(brain.IsBlending());
  Frames(60);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &c);
  EXPECT_EQ(Shown(), glm::vec3(0, 10, 0));
}

TEST_F(Rig, ActivationEventNamesIncomingAndOutgoing) {
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> seen;
  brain.CameraActivatedEvent.AddListener([&](VirtualCamera* in, VirtualCamera* out) { seen.push_back({in, out}); });
  VirtualCamera& a = AddVirtual("A", {0, 0, 0});
  Frames(1);
  VirtualCamera& b = AddVirtual("B", {1, 0, 0}, 20);
  // More frames than the switch needs, to show that the event fires once per change and not on
  // each frame of the blend.
  Frames(3);
  // Both go off before the next frame, so the brain sees only the final state and reports b giving
  // way to nothing, with a never live in between.
  b.gameObject().SetActive(false);
  a.gameObject().SetActive(false);
  Frames(1);
  using Pair = std::pair<VirtualCamera*, VirtualCamera*>;
  EXPECT_EQ(seen, (std::vector<Pair>{{&a, nullptr}, {&b, &a}, {nullptr, &b}}));
}

TEST_F(Rig, FollowAndLookAtMoveTheVirtualCamera) {
  SceneObject& target = SceneObject::Create("Target", engine.activeScene());
  SceneObject& focus = SceneObject::Create("Focus", engine.activeScene());
  focus.transform().SetPosition({0, 0, 20});
  VirtualCamera& v = AddVirtual("Follower", {0, 0, 0});
  v.Follow = &target.transform();
  v.LookAt = &focus.transform();
  v.FollowOffset = {0, 5, -10};
  target.transform().SetPosition({3, 0, 0});
  Frames(1);
  // The target's position plus the offset: (3, 0, 0) + (0, 5, -10).
  EXPECT_EQ(v.transform().position(), glm::vec3(3, 5, -10));
  EXPECT_EQ(Shown(), glm::vec3(3, 5, -10));
  // The aim is taken from the position after following. Aiming before the move would give the
  // direction from the old place.
  glm::vec3 expected = glm::normalize(glm::vec3(0, 0, 20) - glm::vec3(3, 5, -10));
  EXPECT_LT(glm::distance(cameraObject.transform().forward(), expected), 1e-5f);

  // Follow still names the destroyed target here, and the camera has to stay put rather than fall
  // back to the origin.
  engine.Destroy(target);
  Frames(2);  // the camera keeps its last pose
  EXPECT_EQ(Shown(), glm::vec3(3, 5, -10));
}

TEST_F(Rig, TemplateFieldsSetBlendAndLens) {
  NullFieldContext ctx;
  const TypeInfo* brainType = TypeRegistry::Instance().Find("CameraBrain");
  brainType->FindField("DefaultBlend")->set(brain, {{"Style", "Cut"}, {"Time", 0.5}}, ctx);
  EXPECT_EQ(brain.DefaultBlend.Style, BlendStyle::Cut);
  EXPECT_EQ(brain.DefaultBlend.Time, 0.5f);
  // An unknown style name and, below, an unknown key are both refused with an exception instead of
  // being ignored.
  EXPECT_THROW(brainType->FindField("DefaultBlend")->set(brain, {{"Style", "Smooth"}}, ctx), FieldError);
  EXPECT_THROW(brainType->FindField("DefaultBlend")->set(brain, {{"Speed", 1}}, ctx), FieldError);

  VirtualCamera& v = AddVirtual("V", {0, 0, 0});
  const TypeInfo* vcamType = TypeRegistry::Instance().Find("VirtualCamera");
  // The field name is flat in the template though the value lives inside Lens, and a whole number
  // is accepted for a float.
  vcamType->FindField("FieldOfView")->set(v, 35, ctx);
  vcamType->FindField("Priority")->set(v, 12, ctx);
  EXPECT_EQ(v.Lens.FieldOfView, 35.0f);
  EXPECT_EQ(v.Priority, 12);
  ASSERT_NE(vcamType->FindField("Follow"), nullptr);
}

}  // namespace
}  // namespace Platform
