/*
 * Runs particle systems through whole engine frames and compares their counts, ages, positions,
 * colours and sizes with values worked out by hand. MakeSystem puts a configured system into an
 * engine's scene, RunFrames ticks that engine, and the test then reads the system's particles. A
 * system belongs to its engine's scene, so the reference must not be used after that engine is
 * gone. Frame totals are mostly chosen just before or just after an event, so that rounding in the
 * summed frame times cannot decide the result. The template tests at the end build their objects
 * from JSON instead and share a resource root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"

namespace Platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kG = 9.81f;

// A system configured before it wakes, as a template sets its fields.
ParticleSystem& MakeSystem(Engine& engine, const std::function<void(ParticleSystem&)>& configure,
                           const glm::vec3& position = glm::vec3(0.0f)) {
  // The object stays detached until its fields are set, because playOnAwake, bursts and the like
  // have to be in place when the system wakes. Attaching first would start it with default values.
  auto object = SceneObject::CreateDetached("Effect");
  object->transform().SetPosition(position);
  ParticleSystem& system = object->AddComponent<ParticleSystem>();
  // A 10 s lifetime and zero speed are set before configure runs, so a test can override them.
  // Left alone, they keep particles alive and unpropelled for longer than these tests run, and a
  // count then shows emission alone.
  system.startLifetime = {10, 10};
  system.startSpeed = {0, 0};
  configure(system);
  // Ownership passes to the scene here. The component is not moved in memory, so the reference
  // taken above is still good to return.
  SceneObject::Attach(std::move(object), engine.activeScene(), nullptr);
  return system;
}

void RunFrames(Engine& engine, int frames, double dt = kFrame) {
  for (int i = 0; i < frames; ++i) engine.Tick(dt);
}

TEST(ParticleTimeline, BurstsFireWhenTheClockReachesTheirTime) {
  Engine engine;
  ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
    s.duration = 1;
    s.bursts = {{0.9f, 2}, {0.0f, 5}, {0.5f, 3}};  // out of order on purpose
  });
  struct Step {
    int frame;  // total frames run at 60 fps
    int particles;
    bool playing;
  };
  // The bursts fall on frames 0, 30 (0.5 s) and 54 (0.9 s), so the steps sit one frame to either
  // side: 5, then 5 + 3 = 8, then 8 + 2 = 10. Frame 70 is past the 1 s duration, where playing has
  // ended but the particles, with their 10 s lifetime, remain.
  const Step steps[] = {{1, 5, true}, {29, 5, true}, {31, 8, true}, {53, 8, true}, {55, 10, true}, {70, 10, false}};
  int done = 0;
  for (const Step& step : steps) {
    // The table holds running totals, so only the difference is run: from 29 to 31 is two frames.
    RunFrames(engine, step.frame - done);
    done = step.frame;
    EXPECT_EQ(system.particleCount(), step.particles) << "after frame " << step.frame;
    EXPECT_EQ(system.isPlaying(), step.playing) << "after frame " << step.frame;
  }
}

TEST(ParticleTimeline, StartDelayHoldsBackEveryBurst) {
  Engine engine;
  ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
    s.startDelay = 0.5f;
    s.bursts = {{0.0f, 4}};
  });
  // 29 frames are 0.483 s, just short of the delay. Two more reach 0.517 s, and the burst set for
  // time 0 has fired, so burst times count from the end of the delay.
  RunFrames(engine, 29);
  EXPECT_EQ(system.particleCount(), 0);
  RunFrames(engine, 2);
  EXPECT_EQ(system.particleCount(), 4);
}

TEST(ParticleTimeline, RateOverTimeDoesNotDependOnTheFrameRate) {
  // 15 a second for 1.5 s: 22 due (the 23rd at 1.533 s), none on a frame boundary.
  for (double dt : {1.0 / 60.0, 1.0 / 30.0, 0.1, 0.3}) {
    Engine engine;
    ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
      s.duration = 2;
      s.rateOverTime = 15;
    });
    // The frame count is rounded because 1.5 / dt is not exact in floating point. At dt 0.3 it
    // gives 5 frames, each of which has to emit four or five particles.
    RunFrames(engine, static_cast<int>(std::lround(1.5 / dt)), dt);
    ASSERT_EQ(system.particleCount(), 22) << "dt " << dt;
    // Each particle is as old as the time since it was due, whatever frame it fell in.
    for (int i = 0; i < 22; ++i)
      EXPECT_NEAR(system.particles()[static_cast<size_t>(i)].age, 1.5f - (i + 1) / 15.0f, 1e-4f) << "dt " << dt;
  }
}

TEST(ParticleTimeline, LoopingStartsItsBurstsOverEachCycle) {
  for (bool looping : {false, true}) {
    Engine engine;
    ParticleSystem& system = MakeSystem(engine, [&](ParticleSystem& s) {
      s.duration = 0.5f;
      s.looping = looping;
      s.bursts = {{0.0f, 2}, {0.25f, 1}};
    });
    RunFrames(engine, 66);  // 1.1 s: cycles starting at 0, 0.5 and 1.0
    // A cycle yields 2 + 1 particles. Looping gives 3 + 3 from two full cycles and 2 from the
    // third, whose second burst is due at 1.25 s; a single run stops at 3.
    EXPECT_EQ(system.particleCount(), looping ? 8 : 3) << (looping ? "looping" : "once");
    EXPECT_EQ(system.isPlaying(), looping);
  }
}

TEST(ParticleLife, ParticlesDieAtTheEndOfTheirLifetime) {
  Engine engine;
  ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
    s.playOnAwake = false;
    s.startLifetime = {0.5f, 0.5f};
  });
  // The system is not playing, yet emitted particles must still age and die. 29 frames are 0.483
  // s, inside the 0.5 s lifetime, and 31 frames are 0.517 s, past it.
  system.Emit(3);
  RunFrames(engine, 29);
  EXPECT_EQ(system.particleCount(), 3);
  EXPECT_NEAR(system.particles()[0].age, 29 * kFrame, 1e-5);
  RunFrames(engine, 2);
  EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleLife, GravityPullsDownByHalfGTSquaredAtAnyFrameTime) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0, 0.1}) {
    Engine engine;
    ParticleSystem& system = MakeSystem(
        engine,
        [](ParticleSystem& s) {
          s.gravityModifier = 1;
          s.bursts = {{0.0f, 1}, {0.25f, 1}};
        },
        {0, 5, 0});
    // Both frame counts and positions are for exactly one second: 60, 30 or 10 frames. Adding
    // velocity steps naively would fail at dt 0.1, where updating speed before position gives a
    // fall of 5.40 m instead of 4.905 m, far outside the 1e-3 tolerance.
    RunFrames(engine, static_cast<int>(std::lround(1.0 / dt)), dt);
    ASSERT_EQ(system.particleCount(), 2);
    // The first was born at 0 and has fallen for 1 s; the second, born at 0.25 s inside a
    // frame, for 0.75 s.
    EXPECT_NEAR(system.particles()[0].position.y, 5 - 0.5f * kG * 1.0f, 1e-3f) << "dt " << dt;
    // With dt 0.1 this particle is born halfway through the third frame, so it must move for just
    // the remaining 0.05 s of that frame.
    EXPECT_NEAR(system.particles()[1].position.y, 5 - 0.5f * kG * 0.75f * 0.75f, 1e-3f) << "dt " << dt;
    EXPECT_NEAR(system.particles()[0].velocity.y, -kG, 1e-3f);
  }
}

TEST(ParticleLife, ColourAndSizeOverLifeReachTheirEndValues) {
  Engine engine;
  const glm::vec4 start{1.0f, 0.5f, 0.2f, 1.0f};
  const glm::vec4 end{0.5f, 1.0f, 1.0f, 0.0f};
  ParticleSystem& system = MakeSystem(engine, [&](ParticleSystem& s) {
    s.playOnAwake = false;
    s.startLifetime = {1, 1};
    s.startSize = {0.2f, 0.2f};
    s.startColor = start;
    s.colorOverLifeEnd = end;
    s.sizeOverLifeEnd = 3;
  });
  system.Emit(1);
  RunFrames(engine, 30);
  // The end values are factors on the start values, reached linearly from 1. At half life red is 1
  // * 0.75, green 0.5 * 1, alpha 1 * 0.5, and size 0.2 * 2 = 0.4.
  const Particle& half = system.particles().at(0);
  EXPECT_NEAR(half.color.x, 0.75f, 1e-3f);
  EXPECT_NEAR(half.color.y, 0.5f, 1e-3f);
  EXPECT_NEAR(half.color.w, 0.5f, 1e-3f);
  EXPECT_NEAR(half.size, 0.4f, 1e-3f);
  // This stops at frame 59, since at frame 60 the particle reaches its 1 s lifetime and could be
  // gone. At 59/60 of its life the size is 0.593 and alpha 0.017, which is why the tolerances are
  // wider than at half life.
  RunFrames(engine, 29);
  const Particle& last = system.particles().at(0);
  glm::vec4 expected = start * end;
  // Indexing the channels checks alpha by the same rule as the colours; its target here is 1 * 0 =
  // 0.
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(last.color[c], expected[c], 0.02f) << "channel " << c;
  EXPECT_NEAR(last.size, 0.6f, 0.01f);
}

TEST(ParticleLife, MaxParticlesCapsBurstsRateAndEmit) {
  Engine engine;
  ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
    s.maxParticles = 7;
    s.bursts = {{0.0f, 20}};
    s.rateOverTime = 50;
  });
  // The first frame offers 20 particles for 7 places, so the burst is cut to what fits. The next
  // 20 frames would add about 16 by rate and Emit another 5, and all of those must be refused
  // while the list is full.
  RunFrames(engine, 1);
  EXPECT_EQ(system.particleCount(), 7);
  RunFrames(engine, 20);
  system.Emit(5);
  EXPECT_EQ(system.particleCount(), 7);
}

TEST(ParticleControl, StopEndsEmissionAndStopClearsWhenAsked) {
  Engine engine;
  ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
    s.looping = true;
    s.rateOverTime = 30;
  });
  RunFrames(engine, 30);
  // About 15 are due after half a second at 30 a second. The exact number is kept as the reference
  // for the later checks, as the last one falls on the final frame's edge.
  int count = system.particleCount();
  EXPECT_GT(count, 10);
  system.Stop();
  RunFrames(engine, 30);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), count) << "the emitted particles live on";
  // IsAlive answers for living particles as well as for playing, so it stays true after a plain
  // Stop and turns false once the particles are cleared.
  EXPECT_TRUE(system.IsAlive());
  system.Stop(true);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
  system.Play();
  RunFrames(engine, 30);
  // The count may differ by one, because a particle due right at the 0.5 s edge can land on either
  // side of it.
  EXPECT_NEAR(system.particleCount(), count, 1) << "Play starts the timeline again";
}

TEST(ParticleControl, InactiveObjectOrDisabledSystemDoesNotSimulate) {
  for (bool deactivateObject : {true, false}) {
    Engine engine;
    ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
      s.looping = true;
      s.rateOverTime = 30;
      s.startSpeed = {1, 1};
    });
    RunFrames(engine, 10);
    int count = system.particleCount();
    // Ten frames at 30 a second have emitted about five particles, so index 0 exists. The speed of
    // 1 matters: with still particles, an unchanged position would prove nothing.
    glm::vec3 where = system.particles().at(0).position;
    float time = system.time();
    if (deactivateObject) system.gameObject().SetActive(false);
    else system.SetEnabled(false);
    RunFrames(engine, 60);
    EXPECT_EQ(system.particleCount(), count);
    // Exact equality is right here, since a system that is not simulated must leave its values
    // untouched, not just close.
    EXPECT_EQ(system.particles().at(0).position, where);
    EXPECT_EQ(system.time(), time);
  }
}

TEST(ParticleControl, UnscaledSystemKeepsRunningWhenGameTimeStops) {
  for (bool unscaled : {false, true}) {
    Engine engine;
    // With a time scale of 0 the game clock stands still however many frames run, so not even the
    // burst at time 0 fires. The unscaled system sees 60 real frames, 1 s, and passes both bursts.
    engine.clock().timeScale = 0;
    ParticleSystem& system = MakeSystem(engine, [&](ParticleSystem& s) {
      s.useUnscaledTime = unscaled;
      s.bursts = {{0.0f, 1}, {0.5f, 1}};
    });
    RunFrames(engine, 60);
    EXPECT_EQ(system.particleCount(), unscaled ? 2 : 0) << (unscaled ? "unscaled" : "game time");
  }
}

TEST(ParticleSpace, LocalParticlesMoveWithTheObjectAndWorldOnesStay) {
  for (bool world : {true, false}) {
    Engine engine;
    ParticleSystem& system = MakeSystem(engine, [&](ParticleSystem& s) {
      s.playOnAwake = false;
      s.shape = ParticleShape::Point;
      s.simulationSpaceWorld = world;
    });
    system.Emit(1);
    // The object moves after the emission, so the two modes part: a world particle stays at x = 0,
    // a local one follows to x = 3. In both modes the position read back is in world coordinates.
    system.transform().SetPosition({3, 0, 0});
    RunFrames(engine, 1);
    EXPECT_NEAR(system.particles().at(0).position.x, world ? 0.0f : 3.0f, 1e-5f) << (world ? "world" : "local");
  }
}

// Every emitted particle of a shape, on an object tipped over so "up" is the world's +Z.
struct ShapeCase {
  ParticleShape shape;
  // Receives the object's world up axis, so that a check can be written against the tipped
  // direction instead of a fixed one.
  std::function<void(const Particle&, const glm::vec3& up)> check;
};

TEST(ParticleSpace, ShapesEmitFromTheirVolumeInTheirDirections) {
  const float radius = 0.5f;
  const glm::vec3 box{1.0f, 2.0f, 0.4f};
  const ShapeCase cases[] = {
      {ParticleShape::Point,
       [](const Particle& p, const glm::vec3&) {
         EXPECT_LT(glm::length(p.position - glm::vec3(0, 0, 0) - p.velocity * p.age), 1e-4f);
         EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
       }},
      {ParticleShape::Sphere,
       [&](const Particle& p, const glm::vec3&) {
         // Going back along the velocity by the particle's age recovers the point where it was
         // born; this holds because no gravity is set.
         glm::vec3 start = p.position - p.velocity * p.age;
         EXPECT_LE(glm::length(start), radius + 1e-4f);
         EXPECT_GT(glm::dot(glm::normalize(p.velocity), glm::normalize(start)), 0.999f) << "moves outward";
       }},
      {ParticleShape::Cone,
       [&](const Particle& p, const glm::vec3& up) {
         glm::vec3 start = p.position - p.velocity * p.age;
         EXPECT_NEAR(glm::dot(start, up), 0.0f, 1e-4f) << "on the disc across up";
         EXPECT_LE(glm::length(start), radius + 1e-4f);
         // Rounding can push the dot product of two unit vectors slightly beyond 1, where acos
         // returns NaN, hence the clamp. The 30 degrees are measured from the up axis to the edge,
         // not across the whole cone.
         float angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(p.velocity), up), -1.0f, 1.0f)));
         EXPECT_LE(angle, 30.0f + 1e-2f);
       }},
      {ParticleShape::Box,
       [&](const Particle& p, const glm::vec3& up) {
         glm::vec3 start = p.position - p.velocity * p.age;
         // Tipped 90° about X: local X stays X, local Y (up) is world +Z, local Z is world -Y.
         EXPECT_LE(std::abs(start.x), box.x / 2 + 1e-4f);
         EXPECT_LE(std::abs(start.z), box.y / 2 + 1e-4f);
         EXPECT_LE(std::abs(start.y), box.z / 2 + 1e-4f);
         EXPECT_GT(glm::dot(glm::normalize(p.velocity), up), 0.9999f);
       }},
  };
  for (const ShapeCase& c : cases) {
    Engine engine;
    ParticleSystem& system = MakeSystem(engine, [&](ParticleSystem& s) {
      s.playOnAwake = false;
      s.shape = c.shape;
      s.shapeRadius = radius;
      s.shapeAngle = 30;
      s.shapeBoxSize = box;
      s.startSpeed = {2, 2};
    });
    // The tilt is set before Emit because positions and directions are taken from the transform at
    // emission. On an upright object, a shape that ignored rotation would pass.
    system.transform().SetEulerAngles({90, 0, 0});
    glm::vec3 up = system.transform().up();
    ASSERT_NEAR(up.z, 1.0f, 1e-5f);
    system.Emit(200);
    SCOPED_TRACE(EnumName(c.shape));
    for (const Particle& p : system.particles()) c.check(p, up);
  }
}

std::vector<glm::vec4> Snapshot(uint64_t seed) {
  // The engine takes the seed and has to exist before the system draws random values. It is local,
  // so each snapshot starts from a fresh random state.
  Engine engine(seed);
  ParticleSystem& system = MakeSystem(engine, [](ParticleSystem& s) {
    s.startLifetime = {0.5f, 2.0f};
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.1f, 0.3f};
    s.rateOverTime = 40;
    s.bursts = {{0.0f, 10}};
    s.gravityModifier = 0.5f;
  });
  // 45 frames are 0.75 s, longer than the shortest lifetime of 0.5 s, so the comparison can also
  // cover particles that have died and the order that leaves behind.
  RunFrames(engine, 45);
  std::vector<glm::vec4> out;
  for (const Particle& p : system.particles()) out.emplace_back(p.position, p.size);
  return out;
}

TEST(ParticleDeterminism, SameSeedGivesTheSameParticles) {
  std::vector<glm::vec4> a = Snapshot(7), b = Snapshot(7), c = Snapshot(8);
  ASSERT_FALSE(a.empty());
  // Floats are compared exactly, so one differing bit or a changed particle order fails. The other
  // seed shows that the values really depend on it.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

class ParticleTemplates : public ::testing::Test {
 protected:
  // The resource root is static state that outlives the test, so TearDown has to put the default
  // back for tests that follow.
  void SetUp() override { Resources::SetRoot(YEWFIELD_ASSETS_DIR); }
  void TearDown() override { Resources::SetRoot("assets"); }
  Engine engine;
};

TEST_F(ParticleTemplates, FieldsReadByNameWithBurstsAndEnums) {
  // In this JSON notation a brace list made up of string-keyed pairs becomes an object and other
  // lists become arrays. That is what the extra braces around the component and the burst are for.
  auto t = Template::FromJson("effects/test", {{"components",
                                                {{{"type", "ParticleSystem"},
                                                  {"bursts", {{{"time", 0.25}, {"count", 4}}}},
                                                  {"shape", "Box"},
                                                  {"stopAction", "Disable"},
                                                  {"blend", "Additive"},
                                                  {"startLifetime", {0.5, 0.75}}}}}});
  SceneObject* made = Instantiate(*t);
  ASSERT_NE(made, nullptr);
  ParticleSystem* system = made->GetComponent<ParticleSystem>();
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(system->bursts.size(), 1u);
  // 0.25, like 0.5 and 0.75 below, has an exact binary form, so going from JSON to float loses
  // nothing and equality can be tested directly.
  EXPECT_EQ(system->bursts[0].time, 0.25f);
  EXPECT_EQ(system->bursts[0].count, 4);
  EXPECT_EQ(system->shape, ParticleShape::Box);
  EXPECT_EQ(system->stopAction, ParticleStopAction::Disable);
  EXPECT_EQ(system->blend, ParticleBlend::Additive);
  EXPECT_EQ(system->startLifetime, glm::vec2(0.5f, 0.75f));
}

TEST_F(ParticleTemplates, AMisspelledBurstKeyIsAnErrorAtItsPointer) {
  auto t = Template::FromJson("effects/typo",
                              {{"components", {{{"type", "ParticleSystem"}, {"bursts", {{{"time", 0}, {"cuont", 3}}}}}}}});
  // Validate reports problems without instantiating the template. The pointer leads to the
  // misspelled key itself: component 0, burst 0. A single problem also means the absent count is
  // not reported on its own.
  std::vector<DataProblem> problems = Validate(*t);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].pointer, "/components/0/bursts/0/cuont");
  EXPECT_NE(problems[0].message.find("cuont"), std::string::npos) << problems[0].message;
}

TEST_F(ParticleTemplates, EveryShippedEffectDestroysItselfAfterItsLastParticle) {
  std::vector<std::string> effects = Resources::ListJson("effects");
  ASSERT_FALSE(effects.empty());
  for (const std::string& path : effects) {
    SCOPED_TRACE(path);
    SceneObject* made = Instantiate(path);
    ASSERT_NE(made, nullptr);
    // The Ref turns null when its object is destroyed, which is how the loop notices the end. The
    // plain pointer root does not, so it may be used only while effect still holds.
    Ref<SceneObject> effect = made;
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* s : made->GetComponentsInChildren<ParticleSystem>()) systems.emplace_back(s);
    ParticleSystem* root = made->GetComponent<ParticleSystem>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->stopAction, ParticleStopAction::Destroy);
    int frames = 0;
    bool sawParticles = false;
    // The limit of 600 frames, 10 s, makes an effect that never ends fail the test instead of
    // hanging it.
    while (effect && frames < 600) {
      // Until it goes, the root still shows particles or plays: nothing is cut short.
      EXPECT_TRUE(root->IsAlive()) << "frame " << frames;
      // Read before the tick, because the tick may destroy the root.
      sawParticles = sawParticles || root->particleCount() > 0;
      engine.Tick(kFrame);
      ++frames;
    }
    EXPECT_TRUE(sawParticles);
    EXPECT_EQ(effect, nullptr) << "still there after " << frames << " frames";
    for (auto& s : systems) EXPECT_EQ(s, nullptr) << "child systems go with it";
  }
}

TEST_F(ParticleTemplates, StopActionDisableDeactivatesAndReactivationPlaysAgain) {
  Engine local;
  ParticleSystem& system = MakeSystem(local, [](ParticleSystem& s) {
    s.startLifetime = {0.2f, 0.2f};
    s.duration = 0.1f;
    s.bursts = {{0.0f, 3}};
    s.stopAction = ParticleStopAction::Disable;
  });
  // The burst at 0 lives 0.2 s and emission ends at 0.1 s, so 30 frames, 0.5 s, are well past the
  // stop action.
  RunFrames(local, 30);
  EXPECT_FALSE(system.gameObject().activeSelf());
  system.gameObject().SetActive(true);
  // Playing resumes inside SetActive, before a frame has run. The next frame then fires the burst
  // at time 0 again, which shows that the timeline restarted from the beginning.
  EXPECT_TRUE(system.isPlaying());
  RunFrames(local, 1);
  EXPECT_EQ(system.particleCount(), 3);
}

}  // namespace
}  // namespace Platform
