/*
 * Tests the level and tomb profiles, the data checks on them and the tomb plate. Lookups run on
 * small lists built in memory. The checks run on a folder of faulty files by three routes: in
 * process, through the built program's check-data command, and level by level as at level start;
 * the first two share one table of expected faults. The plate tests paint a dirt surface texel by
 * texel and step the engine while text is written. The last test loads the shipped data and
 * applies the same rules to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "app/check_data.h"
#include "core/game_world.h"
#include "level/level_settings_profile.h"
#include "level/tomb_plate_data.h"
#include "platform/engine.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paintable_texture.h"
#include "platform/resources/assets.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace Brightwick::Casual::Yewfield {
namespace {

using Platform::DataProblem;
using Platform::Resources;
using Platform::SceneObject;

// Data root for one test, restored after it.
class RootScope {
 public:
  // The initializer reads the current root before the body replaces it, so the old value is kept.
  // Restoring it in the destructor means a failed ASSERT, which returns early from the test, still
  // puts the root back.
  explicit RootScope(const std::filesystem::path& root) : _previous(Resources::Root()) { Resources::SetRoot(root); }
  ~RootScope() { Resources::SetRoot(_previous); }

 private:
  std::filesystem::path _previous;
};

// Each field is derived from the index, so a lookup that returns the wrong entry shows in its
// value: level 5 has CellId 5, "Name 5" and "1915 - 2000". Level 3 is the one entry with a Vacuum,
// which lets the tool lookup be tested for both answers.
LevelSettingsProfile TwentyLevels() {
  LevelSettingsProfile levels;
  for (int i = 0; i < 20; ++i) {
    LevelSettingsProfileEntity level;
    level.CellId = i;
    level.FirstTool = ToolsType::Grinder;
    level.ToolsOnLevel = {ToolsType::Grinder, ToolsType::Cleaner, ToolsType::Engraver};
    if (i == 3) level.ToolsOnLevel = {ToolsType::Vacuum, ToolsType::Grinder, ToolsType::Cleaner, ToolsType::Engraver};
    levels.Levels.push_back(level);
    levels.Names.push_back("Name " + std::to_string(i));
    levels.Years.push_back("19" + std::to_string(10 + i) + " - 2000");
    levels.Textes.push_back("Text " + std::to_string(i));
  }
  return levels;
}

// The rows sit on the edges of a twenty-entry list: 19 is the last valid index, 20 the first past
// the end, and -1 lies before the start. Index 20 is expected to be neither found nor full, so
// GridIsFull means "this is the last entry", not "at or past the end".
TEST(LevelProfiles, LookupsByLevelIndex) {
  Platform::Engine engine;
  const LevelSettingsProfile levels = TwentyLevels();
  struct Case {
    int index;
    bool found;
    bool gridFull;
    bool hasVacuum;
    const char* name;
  };
  const Case cases[] = {
      {0, true, false, false, "Name 0"},  {3, true, false, true, "Name 3"},   {18, true, false, false, "Name 18"},
      {19, true, true, false, "Name 19"}, {20, false, false, false, ""},      {-1, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.index));
    const LevelSettingsProfileEntity* level = levels.GetProfileForLevel(c.index);
    EXPECT_EQ(level != nullptr, c.found) << "an index outside the list answers none, never crashes";
    if (level) {
      EXPECT_EQ(level->CellId, c.index) << "the entry of that index";
    }
    EXPECT_EQ(levels.GridIsFull(c.index), c.gridFull) << "full exactly at the last entry";
    // This and the name lookup also run for 20 and -1, where the expected answers are false and an
    // empty string, so callers need no range check of their own.
    EXPECT_EQ(levels.AvailableToolOnLevel(c.index, ToolsType::Vacuum), c.hasVacuum);
    EXPECT_EQ(levels.GetTombName(c.index), c.name);
  }
  EXPECT_TRUE(levels.Levels[3].ContainsTool(ToolsType::Vacuum));
  EXPECT_FALSE(levels.Levels[3].ContainsCoffinDragDrop());
  // This test creates an engine but no game manager, and the call without an index needs one to
  // learn the current level.
  EXPECT_EQ(levels.GetCurrentLevelSettings(), nullptr) << "no game manager: none, with an error in the log";
}

TEST(LevelProfiles, CurrentAndNextFollowTheGameManagersLevelIndex) {
  game_test::GameWorld world;  // three level templates
  SDK::GameManager& manager = world.Boot();
  LevelSettingsProfile levels = TwentyLevels();
  // Three levels match the three templates of the world. Names, Years and Textes keep their twenty
  // entries, so only the length of Levels can cause the wrap and the full grid expected below.
  levels.Levels.resize(3);
  struct Case {
    int counter;  // the 1-based level counter
    int current;
    int next;
    bool gridFull;
  };
  // The counter keeps growing while the index wraps. Counter 3 gives index (3 - 1) % 3 = 2, the
  // last entry, so the grid is full and the next level is 0; counter 4 gives 3 % 3 = 0 and starts
  // the list again.
  const Case cases[] = {{1, 0, 1, false}, {2, 1, 2, false}, {3, 2, 0, true}, {4, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level counter " + std::to_string(c.counter));
    manager.CurrentLevel = c.counter;
    // The index is assigned by hand because the test does not play through levels. It has to
    // change together with the counter, or the row would describe a state that does not match its
    // expected values.
    manager.RealIndexCurrentLevel = (c.counter - 1) % 3;
    // ASSERT rather than EXPECT, since the lines below dereference both results.
    ASSERT_NE(levels.GetCurrentLevelSettings(), nullptr);
    ASSERT_NE(levels.GetNextLevelSettings(), nullptr);
    EXPECT_EQ(levels.GetCurrentLevelSettings()->CellId, c.current);
    EXPECT_EQ(levels.GetNextLevelSettings()->CellId, c.next) << "the grave after the current one, wrapping at the end";
    EXPECT_EQ(levels.GridIsFull(), c.gridFull);
    EXPECT_EQ(levels.GetTombNameCurrentLevel(), "Name " + std::to_string(c.current));
    EXPECT_EQ(levels.GetTombYearCurrentLevel(), levels.Years[static_cast<size_t>(c.current)]);
    EXPECT_EQ(levels.GetTombTextCurrentLevel(), "Text " + std::to_string(c.current));
  }
}

TEST(LevelProfiles, GetTombTakesTheFirstEntryOfTheType) {
  Platform::Engine engine;
  TombSettingsProfile tombs;
  // Tomb3 appears twice to show that the earlier duplicate wins. The first element spells out
  // std::pair so that the element type of the list can be deduced; the bare braces after it then
  // convert to that type.
  for (auto [type, path] : {std::pair{TombType::Tomb1, "a"}, {TombType::Tomb3, "first"}, {TombType::Tomb3, "second"}}) {
    TombProfileEntity tomb;
    tomb.TombType = type;
    tomb.NewPrefabName = path;
    tombs.Tombs.push_back(tomb);
  }
  ASSERT_NE(tombs.GetTomb(TombType::Tomb3), nullptr);
  EXPECT_EQ(tombs.GetTomb(TombType::Tomb3)->NewPrefabName, "first");
  EXPECT_EQ(tombs.GetTomb(TombType::Tomb6), nullptr) << "a type without a profile is none, never a crash";
}

// One expected fault: the file as the checker reports it, with its "resources/" prefix and
// extension, the JSON pointer to the field, and a fragment that the message must contain.
struct BadData {
  const char* file;
  const char* pointer;
  const char* says;
};
// Each row names a different file, which lets the tests find a problem by file alone. A new faulty
// file in the test data needs a row here, and the total expected from the command changes with it.
const BadData kBadData[] = {
    {"resources/levels/first_tool.json", "/Levels/0/FirstTool", "FirstTool is Cleaner: a level opens with Grinder or TombChanging"},
    {"resources/levels/empty_tools.json", "/Levels/0/ToolsOnLevel", "ToolsOnLevel is empty"},
    {"resources/levels/unknown_tomb.json", "/Levels/0/TombType", "TombType Tomb4 has no profile"},
    {"resources/levels/missing_leaves.json", "/Levels/0/LeafsPrefabName",
     "LeafsPrefabName \"leafs/gone\": resources/leafs/gone.json does not exist"},
    {"resources/config/tombs_missing_path.json", "/Tombs/0/NewPrefabName",
     "NewPrefabName \"tombs/gone\": resources/tombs/gone.json does not exist"},
};

TEST(LevelProfiles, CheckDataNamesEachBadLevelFileByPointerAndField) {
  ::Yewfield::App::DataCheckReport report = ::Yewfield::App::CheckData(YEWFIELD_TEST_DATA_DIR "/level_data");
  std::vector<DataProblem> errors;
  std::string lines;
  for (const DataProblem& p : report.problems) {
    lines += ::Yewfield::App::FormatProblem(p) + "\n";
    // Warnings stay in the printed lines to help with a failure, but they do not count as faults.
    if (!p.warning) errors.push_back(p);
  }
  // The equal count together with the search per row makes the match one to one: five errors and
  // five distinct files leave no room for an extra error or a second one in the same file.
  ASSERT_EQ(errors.size(), std::size(kBadData)) << "one line per fault, nothing about the good files:\n" << lines;
  for (const BadData& want : kBadData) {
    SCOPED_TRACE(want.file);
    auto it = std::find_if(errors.begin(), errors.end(), [&](const DataProblem& p) { return p.file == want.file; });
    ASSERT_NE(it, errors.end());
    EXPECT_EQ(it->pointer, want.pointer);
    EXPECT_NE(it->message.find(want.says), std::string::npos) << it->message;
  }
}

TEST(LevelProfiles, CheckDataCommandPrintsOneLinePerBadLevelFileAndFails) {
  // Only standard output is captured; log lines on standard error are dropped so that they cannot
  // mix with the report.
  const std::string command = std::string(YEWFIELD_BINARY) + " check-data " YEWFIELD_TEST_DATA_DIR "/level_data 2>/dev/null";
  // The deleter closes the pipe if the test leaves early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  // The exit status is needed here, and the deleter would discard it. Releasing the pointer first
  // hands the stream over, so it is closed once and not again at the end of the scope.
  const int status = pclose(pipe.release());
  // pclose returns a wait status with the exit code packed inside it, so it must be unpacked
  // before the comparison with 1.
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  for (const BadData& want : kBadData)
    EXPECT_NE(out.find(std::string(want.file) + ": " + want.pointer + ": "), std::string::npos) << want.file << "\n" << out;
  EXPECT_NE(out.find("5 problems"), std::string::npos) << out;
}

TEST(LevelProfiles, LevelStartCheckReturnsTheProblemsOfItsLevel) {
  Platform::Engine engine;
  // Sets the root that the asset names in the table are resolved against. Those names have neither
  // the "resources/" prefix nor the ".json" ending seen in the fault table.
  RootScope root(YEWFIELD_TEST_DATA_DIR "/level_data");
  struct Case {
    const char* levels;
    const char* tombs;
    int index;
    const char* pointer;  // nullptr: no problem
    const char* says;
  };
  // Each faulty row pairs one bad input with an otherwise good one, so exactly one error is
  // expected. A tomb list with a missing prefab is reported at the level's TombType, because the
  // check starts from the level and follows its tomb. In the last row index 1 is one past a list
  // of one entry, and the pointer names the list itself.
  const Case cases[] = {
      {"levels/good", "config/tombs_ok", 0, nullptr, ""},
      {"levels/first_tool", "config/tombs_ok", 0, "/Levels/0/FirstTool", "a level opens with Grinder or TombChanging"},
      {"levels/empty_tools", "config/tombs_ok", 0, "/Levels/0/ToolsOnLevel", "ToolsOnLevel is empty"},
      {"levels/unknown_tomb", "config/tombs_ok", 0, "/Levels/0/TombType", "has no profile"},
      {"levels/good", "config/tombs_missing_path", 0, "/Levels/0/TombType", "tombs/gone"},
      {"levels/missing_leaves", "config/tombs_ok", 0, "/Levels/0/LeafsPrefabName", "leafs/gone"},
      {"levels/good", "config/tombs_ok", 1, "/Levels", "level 1 is outside the level list (1 entries)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.levels) + " with " + c.tombs + " at " + std::to_string(c.index));
    auto levels = Platform::Assets::Load<LevelSettingsProfile>(c.levels);
    auto tombs = Platform::Assets::Load<TombSettingsProfile>(c.tombs);
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(tombs, nullptr);
    // The last argument is the label that comes back as the file of each problem, as checked
    // below; the check receives loaded objects, not a path.
    std::vector<DataProblem> problems = CheckLevel(*levels, tombs.get(), c.index, "level list");
    std::vector<DataProblem> errors;
    for (const DataProblem& p : problems)
      if (!p.warning) errors.push_back(p);
    if (!c.pointer) {
      // The message is evaluated only when the expectation fails, so front() is not called on an
      // empty vector.
      EXPECT_TRUE(errors.empty()) << errors.front().ToString();
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "level list");
    EXPECT_EQ(errors[0].pointer, c.pointer);
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].message;
  }
  EXPECT_FALSE(CheckLevel(LevelSettingsProfile{}, nullptr, 0).empty()) << "no tomb list and no levels: a problem, no crash";
}

// A plate whose dirt surface is all dirty until texels are cleaned one by one.
class Plate : public ::testing::Test {
 protected:
  // Leaves every texel dirty: the surface is filled with a colour that differs from the counter's
  // reference colour. Dirty is a sibling of the painted object, so hiding it does not switch off
  // the paint or the counter.
  void SetUp() override {
    SceneObject& root = SceneObject::Create("Plate", engine.activeScene());
    SceneObject& dirt = SceneObject::Create("DirtSurface", root);
    SceneObject& dirty = SceneObject::Create("Dirty", root);
    paint = &dirt.AddComponent<Platform::PaintableTexture>();
    counter = &dirt.AddComponent<Platform::ChangeCounter>();
    counter->Color = kClean;
    counter->Rebuild();  // the reference colour was set after the counter attached
    paint->surface().Clear(Platform::ToRgba8({0.4f, 0.3f, 0.2f, 1.0f}));
    plate = &root.AddComponent<TombPlateData>();
    plate->ChangeCounter = counter;
    plate->Dirty = dirty;
  }
  int Texels() { return paint->surface().width() * paint->surface().height(); }
  // Cleans texels in row order until `dirtyLeft` are still dirty.
  void LeaveDirty(int dirtyLeft) {
    const int width = paint->surface().width();
    // The index runs along rows: with a width of 4, texel 6 is column 2 of row 1. Texels are only
    // ever cleaned, never made dirty again, so successive calls in a test must ask for falling
    // counts.
    for (int i = 0; i < Texels() - dirtyLeft; ++i) paint->surface().SetTexel(i % width, i / width, Platform::ToRgba8(kClean));
  }
  // Used both as the counter's reference colour and as the colour painted by LeaveDirty, so a
  // painted texel matches what the counter looks for.
  static constexpr glm::vec4 kClean{0.6f, 0.6f, 0.6f, 1.0f};
  Platform::Engine engine;
  // These pointers borrow components that live in the engine's scene; they are null until SetUp
  // has run.
  Platform::PaintableTexture* paint = nullptr;
  Platform::ChangeCounter* counter = nullptr;
  TombPlateData* plate = nullptr;
};

TEST_F(Plate, IsCleanOnlyBelowCleanPercentAndHidesTheDirtThen) {
  plate->CleanPercent = 0.0625f;  // a sixteenth: a ratio the texel count can hit exactly
  // With 256 texels, for example, this is 16, and 16 / 256 is exactly 0.0625. One texel more or
  // less then falls cleanly on either side of the limit, and the middle row shows that equality is
  // not yet clean.
  const int atThreshold = Texels() / 16;
  struct Case {
    const char* label;
    int dirtyLeft;
    bool clean;
  };
  // The order matters: the dirty count falls from row to row because the surface is not refilled
  // between them.
  const Case cases[] = {{"all dirty", Texels(), false},
                        {"just above", atThreshold + 1, false},
                        {"at", atThreshold, false},
                        {"just below", atThreshold - 1, true},
                        {"spotless", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LeaveDirty(c.dirtyLeft);
    EXPECT_EQ(plate->IsClean(), c.clean) << "ratio " << plate->GetCleanPercent();
    // Depends on the IsClean call just above, which is what hides the object; reading the ratio
    // alone is not expected to do so.
    EXPECT_EQ(plate->Dirty->activeSelf(), !c.clean) << "the dirt goes exactly when the plate counts as clean";
  }
  EXPECT_TRUE(plate->IsClean()) << "a second call still answers clean";
}

TEST_F(Plate, DefaultCleanPercentCountsEveryRatioAsClean) {
  // Despite the name, the value is the share of texels still dirty: it starts at 1 and falls as
  // they are cleaned.
  EXPECT_FLOAT_EQ(plate->GetCleanPercent(), 1.0f) << "all dirty";
  EXPECT_TRUE(plate->IsClean()) << "the default 10 is compared with the raw ratio, so even a dirty plate passes";
}

TEST(TombPlateText, WrittenOnceAndEachLineOnItsOwnRowOfEveryShippedPlate) {
  Platform::Engine engine;
  for (int i = 1; i <= kTombTypeCount; ++i) {
    const std::string path = "tombs/tomb_new_0" + std::to_string(i) + "_pref";
    SCOPED_TRACE(path);
    SceneObject* root = Platform::Instantiate(path);
    ASSERT_NE(root, nullptr);
    TombPlateData* plate = root->GetComponent<TombPlateData>();
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->Name && plate->Years && plate->Text && plate->ChangeCounter && plate->Dirty && plate->Rock);
    EXPECT_EQ(plate->Name->text, "") << "nothing is written before the stage asks";

    EXPECT_TRUE(plate->ShowText("Edith Marlowe", "1921 - 1998", "Forever in our hearts"));
    // Steps of 0.02 s: 25 of them reach 0.5 s, and the 30 below bring the total to 1.1 s, by which
    // time all three lines must be complete.
    engine.Run(25, 0.02);  // half way: scrambled, not yet the name
    EXPECT_NE(plate->Name->text, "Edith Marlowe");
    engine.Run(30, 0.02);
    EXPECT_EQ(plate->Name->text, "Edith Marlowe");
    EXPECT_EQ(plate->Years->text, "1921 - 1998");
    EXPECT_EQ(plate->Text->text, "Forever in our hearts");

    EXPECT_FALSE(plate->ShowText("Someone Else", "2000 - 2001", "Another")) << "a second call writes nothing";
    // Another 1.2 s, longer than the first text was given, so a rejected text that was still being
    // written would show up by now.
    engine.Run(60, 0.02);
    EXPECT_EQ(plate->Name->text, "Edith Marlowe");

    // Readable: the three lines go down the face in order, none overlapping the next, all on
    // the front of the plate, name largest.
    const Platform::TextMesh* lines[] = {plate->Name.Get(), plate->Years.Get(), plate->Text.Get()};
    for (int l = 0; l + 1 < 3; ++l) {
      const float gap = lines[l]->gameObject().transform().position().y - lines[l + 1]->gameObject().transform().position().y;
      // Line centres must be further apart than half the sum of both sizes: sizes 0.2 and 0.1 need
      // a gap above 0.15. The gap is signed, so a line placed above its predecessor fails too.
      EXPECT_GT(gap, (lines[l]->characterSize + lines[l + 1]->characterSize) / 2) << "line " << l << " and the next";
    }
    EXPECT_GE(lines[0]->characterSize, lines[1]->characterSize);
    EXPECT_GE(lines[1]->characterSize, lines[2]->characterSize);
    // A smaller z is nearer the front, so each text must lie below the z of the plate's mesh or it
    // would sink into the stone.
    const float face = plate->MainMeshRenderer->gameObject().transform().position().z;
    for (const Platform::TextMesh* line : lines) EXPECT_LT(line->gameObject().transform().position().z, face);
    engine.Destroy(*root);
    // Gives the engine a frame after the destruction before the next plate is created.
    engine.Run(1, 0.02);
  }
}

TEST(ShippedLevelData, LoadsAndValidatesCleanWithEveryToolAndTombType) {
  Platform::Engine engine;
  auto levels = Platform::Assets::Load<LevelSettingsProfile>("config/levels/level_settings_profile");
  ASSERT_NE(levels, nullptr);
  // The tomb list is taken through the level list's own reference, so that link is tested as well.
  auto tombs = levels->TombSettings.Get();
  ASSERT_NE(tombs, nullptr);
  // Warnings are allowed in shipped data; an error from the level list, the tomb list or a single
  // level fails the test.
  for (const DataProblem& p : CheckLevelList(*levels, tombs.get())) EXPECT_TRUE(p.warning) << p.ToString();
  for (const DataProblem& p : CheckTombList(*tombs)) EXPECT_TRUE(p.warning) << p.ToString();
  for (int i = 0; i < static_cast<int>(levels->Levels.size()); ++i)
    for (const DataProblem& p : CheckLevel(*levels, tombs.get(), i)) EXPECT_TRUE(p.warning) << p.ToString();

  for (int t = 0; t < kTombTypeCount; ++t) {
    ASSERT_LT(static_cast<size_t>(t), tombs->Tombs.size());
    // Pins the order of the list: the entry at position t has the type whose value is t, so a tomb
    // can be found by index as well as by search.
    EXPECT_EQ(static_cast<int>(tombs->Tombs[static_cast<size_t>(t)].TombType), t) << "each type at its value's position";
  }
  // The set removes repeats, so its size is the number of different tools over all levels.
  std::set<ToolsType> used;
  for (const auto& level : levels->Levels) used.insert(level.ToolsOnLevel.begin(), level.ToolsOnLevel.end());
  EXPECT_EQ(used.size(), 10u) << "the levels together use every tool";

  // Each rule below needs just one level to satisfy it. Together they keep both opening tools and
  // certain tool combinations present in the shipped levels, so editing the list cannot quietly
  // drop one.
  auto any = [&](auto rule) { return std::any_of(levels->Levels.begin(), levels->Levels.end(), rule); };
  EXPECT_TRUE(any([](const auto& l) { return l.FirstTool == ToolsType::TombChanging; }));
  EXPECT_TRUE(any([](const auto& l) { return l.FirstTool == ToolsType::Grinder; }));
  EXPECT_TRUE(any([](const auto& l) { return l.ContainsTool(ToolsType::GrassCutter) && !l.ContainsTool(ToolsType::Vacuum); }));
  EXPECT_TRUE(any([](const auto& l) { return l.ContainsTool(ToolsType::Painter) && l.ContainsCoffinDragDrop(); }));
  EXPECT_TRUE(any([](const auto& l) { return l.ContainsTool(ToolsType::Aligner) && l.ContainsTool(ToolsType::GrassFilling); }));
}

}  // namespace
}  // namespace Brightwick::Casual::Yewfield
