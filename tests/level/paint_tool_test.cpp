// The paint gun in a played grave: it moves only from a finger that went down on the touch
// zone, its brush paints the plate only through the stencil's openings while a finger is down,
// the next button is offered at once and its tap ends the painter stage, and the jet, the
// effects and the brush take the level's paint colour.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "graveyard/graveyard_manager.h"
#include "input/active_zone.h"
#include "level/level_rig.h"
#include "level/stages/grinder_stage_data.h"
#include "level/stages/simple_stages.h"
#include "level/tomb_plate_data.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/input.h"
#include "platform/mesh/line_renderer.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paint_sphere.h"
#include "platform/paint/paintable_texture.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/instantiate.h"
#include "tools/paint/paint_controller.h"
#include "tools/tool_controller.h"
#include "ui/game_gui.h"

namespace level_test {
namespace {

using namespace Brightwick::Casual::Yewfield;
using Platform::SceneObject;
using K = Platform::PointerEventKind;
using T = ToolsType;

// A grave played up to its painter stage (the stencil laid over the plate, Next tapped), with
// the touch zone, the graveyard's patterns, a main camera straight in front of the plate and the
// shipped paint gun as the tool set's painter.
struct PaintRig {
  // With `pressNext` false the rig stops with the stencil laid and the stage's Next up.
  explicit PaintRig(bool pressNext = true) : rig({{{"Grinder", "Cleaner", "Engraver", "Painter"}}}) {
    // The zone, the graveyard manager and the paint gun go into the scene before Boot() starts the
    // manager, so they are in place when the level's stages begin to run.
    Platform::Scene& scene = rig.world.engine.activeScene();
    SceneObject& zoneObject = SceneObject::Create("ActiveZone", scene);
    zone = &zoneObject.AddComponent<ActiveZoneUIController>();
    zoneElement = &SceneObject::Create("Zone", scene);
    zoneElement->SetParent(&zoneObject);
    // Hidden to begin with, so a test that later finds it active knows that play switched it on.
    zoneElement->SetActive(false);
    zone->_activeZone = zoneElement;
    // The painter stage takes its stencil from a graveyard manager, and LevelRig's scene has none.
    // Without this line no pattern would be laid and the null check below would throw.
    AddShippedFaces(SceneObject::Create("GraveyardManager", scene).AddComponent<GraveyardManager>());
    // The link must exist before Instantiate looks for the tool under the rig's own data root.
    // This overload throws on failure, so a link that cannot be made ends the setup here.
    std::filesystem::create_directory_symlink(std::filesystem::path(YEWFIELD_ASSETS_DIR) / "resources" / "tools",
                                              rig.world.data.root() / "resources" / "tools");
    tool = Platform::Instantiate("tools/paint_tool");
    if (!tool) throw std::runtime_error("no tools/paint_tool");
    // Slots are counted from 0 and the tools from 1, so the tool with value 1 sits in slot 0. This
    // replaces the rig's own painter, and has to happen before the stage equips it.
    rig.toolSet->Tools[static_cast<int>(T::Painter) - 1] = tool->GetComponent<ToolController>();
    gun = tool->transform().Find("Paint Gun")->gameObject().GetComponent<PaintController>();

    rig.Boot();
    rig.RunSeconds(1.5);
    // The stages run in list order, and the next one needs some frames to open after the last
    // completes. The rig's grinder has a single crust piece, so one unit of progress finishes it;
    // the cleaner and engraver are completed outright.
    rig.Stage<GrinderStageData>("Grinder").IncrementProgress();
    rig.RunSeconds(0.1);
    rig.Stage<CleanerStageData>("Cleaner").ForceComplete();
    rig.RunSeconds(0.1);
    rig.Stage<EngraverStageData>("Engraver").ForceComplete();
    rig.RunSeconds(0.3);
    face = rig.Level().TombPlateData()->Paintable.Get();
    stencil = Painter().PaintPattern.Get();
    // The fatal gtest assertions cannot be used in a constructor, so an exception stops the test
    // before the null stencil is used.
    if (!stencil) throw std::runtime_error("the painter stage laid no stencil");
    // The player has slid the stencil to the plate's middle.
    const glm::vec3 middle = face->transform().position();
    // x and y alone change: the stencil keeps its own depth, which differs from that of the
    // plate's face it is held against.
    stencil->SetPosition({middle.x, middle.y, stencil->position().z});

    // Pointer() turns world points into screen points through Camera::main(), so the tag matters
    // here. The camera stands 2 units from the plate along negative z.
    SceneObject& camera = SceneObject::Create("Main Camera", scene);
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(face->transform().position() + glm::vec3(0, 0, -2));
    camera.AddComponent<Platform::Camera>();
    rig.world.manager->GameOver = false;  // a level is being played
    // Leaves the gun put away and the stage's own Next waiting, for the case in which the stage
    // ends before that tap.
    if (!pressNext) return;
    // One button serves two turns: this tap brings the gun out, and the next tap on it ends the
    // painter stage.
    rig.gui->NextBtn->onClick.Invoke();   // the stencil stays: the gun's turn
    rig.RunSeconds(0.1);
  }
  Platform::Animator& NextTween() { return *rig.gui->NextBtnTween.Get(); }
  PainterStageData& Painter() { return rig.Stage<PainterStageData>("Painter"); }
  glm::vec3 Gun() const { return gun->transform().position(); }
  // True when both parts are active. False may still mean that one of them is left showing, so
  // tests that need both gone check them separately.
  bool BrushShown() const { return gun->Painter->activeSelf() && gun->LaserBeam->activeSelf(); }
  // Takes a world position, injects it as a screen position for pointer 0 and runs one frame, so
  // the result can be checked as soon as it returns.
  void Pointer(K kind, const glm::vec3& over) {
    Platform::Input::Inject({0, kind, glm::vec2(Platform::Camera::main()->WorldToScreenPoint(over))});
    rig.RunSeconds(game_test::kFrame);
  }
  // The copy is a snapshot: it keeps the earlier texels for comparison after the brush has gone on
  // painting.
  std::vector<Platform::Rgba8> Pixels(Platform::PaintableTexture& paintable) {
    const auto pixels = paintable.Pixels();
    return {pixels.begin(), pixels.end()};
  }

  // The pointers below refer to objects in this rig's world and own nothing, so they must not be
  // used after the rig is gone.
  LevelRig rig;
  ActiveZoneUIController* zone = nullptr;
  SceneObject* zoneElement = nullptr;
  SceneObject* tool = nullptr;
  PaintController* gun = nullptr;
  Platform::PaintableTexture* face = nullptr;
  Platform::Transform* stencil = nullptr;
};

// The rows are one continuous story on one gun: each starts from the finger and gun positions the
// row before left, so they cannot be reordered or run alone.
TEST(PaintTool, MovesOnlyFromAFingerThatWentDownOnTheTouchZone) {
  PaintRig r;
  ASSERT_NE(r.gun, nullptr);
  ASSERT_TRUE(r.gun->_isEnabled);
  const glm::vec3 start = r.Gun();
  const glm::vec3 grab = start + glm::vec3(0.05f, 0.05f, 0);  // off the brush: the offset is kept
  // Read from the tool rather than written as a number, so the limit can be tuned in the data. The
  // far-left row needs it to lie less than 0.8 left of the start: the finger goes 0.8 left of the
  // grab point, which asks the gun for start.x - 0.8.
  const float left = r.gun->XLimits.x;
  const struct {
    const char* step;
    bool onZone;  // the touch zone reports a finger that went down on it
    K kind;
    glm::vec3 fingerOver;  // on the plate's face
    glm::vec3 expected;    // the gun after the frame
    bool brushShown;
  } rows[] = {
      {"a press beside the zone shows the brush", false, K::Down, grab, start, true},
      {"its drag leaves the gun", false, K::Move, grab + glm::vec3(0.15f, 0.1f, 0), start, true},
      {"its lift hides the brush", false, K::Up, grab + glm::vec3(0.15f, 0.1f, 0), start, false},
      {"a press on the zone only grabs", true, K::Down, grab, start, true},
      {"its drag carries the gun, offset kept", true, K::Move, grab + glm::vec3(0.1f, 0.08f, 0),
       start + glm::vec3(0.1f, 0.08f, 0), true},
      {"far left stops at XLimits", true, K::Move, grab + glm::vec3(-0.8f, 0, 0), glm::vec3(left, start.y, start.z), true},
      {"the zone let go: the gun stays", false, K::Move, grab, glm::vec3(left, start.y, start.z), true},
      {"the lift hides the brush", false, K::Up, grab, glm::vec3(left, start.y, start.z), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    // Set before the pointer event, because Pointer() also runs the frame in which the gun reads
    // it.
    r.zone->IsReadyForShooting = row.onZone;
    r.Pointer(row.kind, row.fingerOver);
    // The tolerance covers the trip from world to screen and back. It is still tight enough to
    // catch a lost offset: a gun that jumped to the finger would be 0.05 off.
    EXPECT_NEAR(r.Gun().x, row.expected.x, 0.01f);
    EXPECT_NEAR(r.Gun().y, row.expected.y, 0.01f);
    EXPECT_FLOAT_EQ(r.Gun().z, start.z) << "the gun stays on the plate's face";
    EXPECT_EQ(r.BrushShown(), row.brushShown);
  }
}

TEST(PaintTool, VibratesLightlyOnlyWhileItMoves) {
  PaintRig r;
  const glm::vec3 at = r.Gun();
  r.zone->IsReadyForShooting = false;
  r.Pointer(K::Down, at);
  // The same drag as the one below, with the zone flag as the difference between them.
  for (int i = 0; i < 30; ++i) r.Pointer(K::Move, at + glm::vec3(0.003f * i, 0, 0));
  r.Pointer(K::Up, at);
  // The count runs from the rig's creation, so this zero also shows that the setup played no such
  // pulse and the later count starts from nothing.
  EXPECT_EQ(r.rig.Haptics("LightImpact"), 0) << "a finger beside the zone moves nothing";
  r.zone->IsReadyForShooting = true;
  r.Pointer(K::Down, at);
  // The step for i = 0 repeats the press position, so 29 frames carry movement: 29/64 s is about
  // 0.45 s, still long enough for four pulses 0.1 s apart.
  for (int i = 0; i < 30; ++i) r.Pointer(K::Move, at + glm::vec3(0.003f * i, 0, 0));
  // 30 moving frames of 1/64 s with a pulse each 0.1 s: four or five pulses.
  EXPECT_GE(r.rig.Haptics("LightImpact"), 4);
  // The upper bound catches a missing interval: a pulse on each moving frame would give about 30.
  EXPECT_LE(r.rig.Haptics("LightImpact"), 5);
}

TEST(PaintTool, PaintsThePlateOnlyThroughTheStencilsOpenings) {
  PaintRig r;
  auto* mask = r.stencil->gameObject().GetComponent<Platform::PaintMask>();
  ASSERT_TRUE(mask && mask->image());
  const Platform::MaskImage& image = *mask->image();
  // An opening of the stencil: a texel open all round (within 2 texels).
  glm::vec2 openUv(-1.0f);
  // Starting at 2 and stopping 2 short of the edge keeps the 5 by 5 window inside the image. Both
  // loop conditions test openUv.x, so the search ends at the first opening found.
  for (int y = 2; y + 2 < image.height() && openUv.x < 0; ++y)
    for (int x = 2; x + 2 < image.width() && openUv.x < 0; ++x) {
      bool open = true;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) open = open && image.At(x + dx, y + dy) == 255;
      // The half texel aims at the texel's centre: x = 10 in an image 100 wide gives u = 0.105.
      if (open) openUv = {(x + 0.5f) / image.width(), (y + 0.5f) / image.height()};
    }
  ASSERT_GE(openUv.x, 0.0f) << "the pattern has an opening";
  // The stencil does not lie at the plate's depth, so its points are carried onto the face by way
  // of the plate's UVs. The gun has to be placed on the face itself.
  const auto onFace = [&](const glm::vec3& world) { return r.face->UvToWorld(r.face->WorldToUv(world)); };
  // The mask's local origin is its centre, hence the 0.5: with a width of 1, u = 0.105 becomes a
  // local x of -0.395.
  const glm::vec3 opening = onFace(r.stencil->TransformPoint(glm::vec3((openUv - 0.5f) * mask->Size, 0.0f)));
  // Half the card's height above its centre, plus 0.1 to be clear of the edge. Plate outside the
  // card counts as covered, not as free to paint.
  const glm::vec3 besideCard = onFace(r.stencil->position() + glm::vec3(0, 0.5f * mask->Size.y + 0.1f, 0));
  Platform::PaintableTexture* card = r.stencil->Find("Card")->gameObject().GetComponent<Platform::PaintableTexture>();
  ASSERT_NE(card, nullptr);
  const glm::vec4 paint = r.rig.Level().LevelSettings()->PaintColor;

  const struct {
    const char* where;
    glm::vec3 gunAt;
    bool fingerDown;
    bool painted;  // the plate's texel under the brush takes the paint
  } rows[] = {
      {"over an opening, finger down", opening, true, true},
      {"over the plate beside the card, finger down", besideCard, true, false},
      {"over an opening, no finger", opening, false, false},
  };
  r.zone->IsReadyForShooting = false;  // the finger does not move the gun: the table puts it
  for (const auto& row : rows) {
    SCOPED_TRACE(row.where);
    r.gun->transform().SetPosition(row.gunAt);
    // Taken anew for each row, because the first row leaves paint on the plate and the later ones
    // must be compared with that state.
    const auto plateBefore = r.Pixels(*r.face);
    const auto cardBefore = r.Pixels(*card);
    if (row.fingerDown) r.Pointer(K::Down, row.gunAt);
    // No further event is needed to go on painting: a finger that went down stays down until its
    // Up.
    for (int i = 0; i < 8; ++i) r.rig.RunSeconds(game_test::kFrame);
    if (row.fingerDown) r.Pointer(K::Up, row.gunAt);
    const glm::ivec2 texel(r.face->UvToTexel(r.face->WorldToUv(row.gunAt)));
    const Platform::Rgba8 under = r.face->surface().At(texel.x, texel.y);
    if (row.painted) {
      // The texel's bytes are scaled to 0..1 to match the paint colour; 0.1 allows a difference of
      // about 25 steps out of 255.
      EXPECT_NEAR(under.r / 255.0f, paint.x, 0.1f);
      EXPECT_NEAR(under.g / 255.0f, paint.y, 0.1f);
      EXPECT_NEAR(under.b / 255.0f, paint.z, 0.1f);
    } else {
      EXPECT_EQ(r.Pixels(*r.face), plateBefore) << "no texel of the plate changes";
    }
    EXPECT_EQ(r.Pixels(*card), cardBefore) << "the brush paints the plate alone";
  }
}

TEST(PaintTool, NextIsOfferedAtOnceAndItsTapEndsThePainterStage) {
  PaintRig r;
  int completions = 0;
  r.Painter().OnCompleteStage.AddListener([&] { ++completions; });
  // Exactly one: the listener from the stencil's turn must be gone, or a single tap would run both
  // actions.
  EXPECT_EQ(r.rig.gui->NextBtn->onClick.RuntimeListenerCount(), 1u) << "offered before anything is painted";
  EXPECT_TRUE(r.zoneElement->activeSelf());
  // The brush has to be showing before the tap, or the checks that it disappears would pass
  // without proving anything.
  r.Pointer(K::Down, r.Gun());
  ASSERT_TRUE(r.BrushShown());
  r.rig.gui->NextBtn->onClick.Invoke();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(r.gun->_isEnabled);
  EXPECT_FALSE(r.gun->Painter->activeSelf());
  EXPECT_FALSE(r.gun->LaserBeam->activeSelf());
  EXPECT_FALSE(r.zoneElement->activeSelf()) << "the touch zone goes";
  EXPECT_EQ(r.rig.gui->NextBtn->onClick.RuntimeListenerCount(), 0u) << "the next button goes";
  EXPECT_FALSE(r.stencil->gameObject().activeSelf()) << "the stencil is lifted away";
  const glm::vec3 at = r.Gun();
  // The finger from the earlier press was never lifted, so with the zone flag set this move is a
  // drag that an enabled gun would follow.
  r.zone->IsReadyForShooting = true;
  r.Pointer(K::Move, at + glm::vec3(0.1f, 0, 0));
  r.Pointer(K::Up, at + glm::vec3(0.1f, 0, 0));
  // Compared exactly, with no tolerance, because nothing may write the position any more.
  EXPECT_EQ(r.Gun(), at) << "a finished gun takes no input";
  EXPECT_EQ(completions, 1);
}

// The gun or its stage goes without Next pressed: the button they put up goes with them, and
// a tap where it stood does nothing.
TEST(PaintTool, TheNextButtonGoesWhenTheGunOrItsStageGoesWithoutATap) {
  struct Row {
    const char* name;
    bool gunOut;                               // the stage's Next was pressed: the gun is out
    std::function<void(PaintRig&)> goAway;
  };
  const std::vector<Row> rows = {
      {"the gun's stage completed otherwise", true, [](PaintRig& r) { r.Painter().ForceComplete(); }},
      {"the gun put away by the tool set", true, [](PaintRig& r) { r.rig.toolSet->DeactivateCurrentTool(); }},
      {"the level's view left with the gun out (the tool hidden with the tool set)", true,
       [](PaintRig& r) { r.tool->SetActive(false); }},
      {"the gun put away before its button came up", true,
       [](PaintRig& r) {
         // No frame runs between these three calls, so the gun is put away again before the
         // button's animation can react to its return.
         r.rig.toolSet->DeactivateCurrentTool();
         r.rig.toolSet->ActivateTool(T::Painter);
         r.rig.toolSet->DeactivateCurrentTool();
       }},
      {"the painter stage completed before its Next was pressed", false,
       [](PaintRig& r) { r.Painter().ForceComplete(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh grave for each row, since every way of leaving ends the stage or puts the gun away.
    PaintRig r(row.gunOut);
    // This rig returned without running any frames after the stencil was laid, so the button gets
    // time to reach its shown state.
    if (!row.gunOut) r.rig.RunSeconds(0.5);
    // Makes sure there is a button to lose; without this the later check that it went could pass
    // on one that never appeared.
    ASSERT_TRUE(r.NextTween().IsInState(GameGUI::SHOW_STATE));
    ASSERT_EQ(r.gun->_isEnabled, row.gunOut);
    if (row.gunOut) r.Pointer(K::Down, r.Gun());
    row.goAway(r);
    r.rig.RunSeconds(0.5);
    EXPECT_FALSE(r.NextTween().IsInState(GameGUI::SHOW_STATE)) << "the button went";
    EXPECT_EQ(r.rig.gui->NextBtn->onClick.RuntimeListenerCount(), 0u);
    EXPECT_FALSE(r.gun->_isEnabled);
    EXPECT_FALSE(r.gun->Painter->activeSelf()) << "the brush went";
    EXPECT_FALSE(r.zoneElement->activeSelf()) << "the touch zone went";
    int completions = 0;
    // Added after the gun has gone, because some rows complete the stage themselves and that
    // completion must not be counted.
    r.Painter().OnCompleteStage.AddListener([&] { ++completions; });
    const T toolBefore = r.rig.toolSet->CurrentTool();
    // Invoked directly, whether or not the button can be seen, so any listener left behind would
    // act and be caught.
    r.rig.gui->NextBtn->onClick.Invoke();
    r.rig.RunSeconds(0.1);
    EXPECT_EQ(completions, 0) << "a tap where the button was completes nothing";
    EXPECT_EQ(r.rig.toolSet->CurrentTool(), toolBefore) << "and equips nothing";
  }
}

TEST(PaintTool, TheJetTheEffectsAndTheBrushTakeThePaintColourWithItsAlpha) {
  PaintRig r;
  const glm::vec4 level = r.rig.Level().LevelSettings()->PaintColor;
  // An alpha of 0.4 shows that the fourth component is passed on as well as the three colours.
  const glm::vec4 thin{0.1f, 0.6f, 0.3f, 0.4f};
  const struct {
    const char* when;
    bool update;
    glm::vec4 expected;
  } rows[] = {{"enabled: the level's colour", false, level}, {"UpdateColor with a thin green", true, thin}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.when);
    if (row.update) r.gun->UpdateColor(row.expected);
    auto* line = r.gun->LaserBeam->GetComponent<Platform::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->material()->GetColor("_Color"), row.expected);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(r.gun->AdditionalEffects.empty());
    for (const auto& effect : r.gun->AdditionalEffects) EXPECT_EQ(effect->startColor, row.expected);
  }
  // Checked after UpdateColor has run: that call recolours the jet and the effects but leaves the
  // brush as it was.
  EXPECT_EQ(r.gun->PaintSphere->Color, level) << "the brush keeps the level's colour";
}

}  // namespace
}  // namespace level_test
