/*
 * Checks the path rules, the caching and the text lookup of Resources, and the layer table read
 * from config/layers.json. The fixture tests run against the test data folder, while the shipped
 * layer file is checked against the real assets folder. SetRoot is the shared switch behind all
 * this: it decides which files are found and it also empties the template cache. Failures are
 * observed through LogCapture, which has to exist before the call that logs.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/resources/layers.h"
#include "platform/resources/resources.h"

namespace Platform {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/templates"); }
  void TearDown() override { Resources::SetRoot("assets"); }
};

TEST_F(ResourcesTest, PathsThatLeaveTheResourceFolderAreRefused) {
  // CheckPath returns an empty string for an acceptable path and a reason otherwise. The list
  // covers an empty path, absolute paths, a drive letter, backslashes, doubled or trailing
  // slashes, and "." or ".." segments, even where ".." sits in the middle.
  for (const char* bad : {"", "/etc/passwd", "../config/layers", "tools/../../config/layers", "tools\\tool", "C:/x",
                          "tools//tool", "./tools/tool", "tools/", "tools/./tool"})
    EXPECT_NE(Resources::CheckPath(bad), "") << '"' << bad << '"';
  EXPECT_EQ(Resources::CheckPath("leafs/leafs_stage_01_pref"), "");

  // ../config/layers.json exists under the root and is a JSON object: only the refusal
  // keeps it from loading as a template.
  LogCapture log;
  EXPECT_EQ(Resources::Load("../config/layers"), nullptr);
  EXPECT_EQ(Resources::LoadText("../config/layers.json"), std::nullopt);
  ASSERT_EQ(log.Count(LogLevel::Error), 2);
  // One match out of two errors is right: the closing quote directly after "layers" excludes the
  // message for "../config/layers.json".
  EXPECT_EQ(log.Count(LogLevel::Error, "resource path \"../config/layers\": '..' is not allowed"), 1);
}

TEST_F(ResourcesTest, TemplatesAreParsedOnceAndCachedUntilTheRootChanges) {
  auto first = Resources::Load("tools/tool");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->file(), "resources/tools/tool.json");
  EXPECT_EQ(Resources::Load("tools/tool.json"), first) << "a trailing .json names the same template";
  EXPECT_EQ(Resources::Load("tools/tool"), first);
  // Setting the root to its present value still drops the cache, so the next load must build a new
  // template.
  Resources::SetRoot(Resources::Root());
  EXPECT_NE(Resources::Load("tools/tool"), first);
}

TEST_F(ResourcesTest, MissingFileIsOneErrorNamingIt) {
  LogCapture log;
  EXPECT_EQ(Resources::Load("prefabs/absent"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "resources/prefabs/absent.json: no such file"), 1);
}

TEST_F(ResourcesTest, TextResourcesReadJsonOrTxt) {
  EXPECT_EQ(Resources::LoadText("texts/localization_English"), "{ \"greeting\": \"hello\" }\n");
  // A name without an extension finds a .json or a .txt file. When neither exists, as for Klingon
  // below, the error names the .json file.
  EXPECT_EQ(Resources::LoadText("texts/about"), "plain text\n");
  EXPECT_EQ(Resources::LoadText("texts/about.txt"), "plain text\n");
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("texts/localization_Klingon"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error, "resources/texts/localization_Klingon.json: no such file"), 1);
}

TEST_F(ResourcesTest, ListJsonFindsResourcePaths) {
  std::vector<std::string> tools = Resources::ListJson("tools");
  EXPECT_EQ(tools, std::vector<std::string>{"tools/tool"});
  std::vector<std::string> all = Resources::ListJson();
  // Without a folder argument the listing covers the whole root and goes into subfolders.
  // Membership is enough here, so adding fixture files does not break the test.
  EXPECT_NE(std::find(all.begin(), all.end(), "levels/level_variant"), all.end());
}

TEST_F(ResourcesTest, FixtureLayerNamesAndCollisionMatrixResolve) {
  EXPECT_EQ(LayerMask::NameToLayer("DragDrop"), 8);
  // An unknown name gives -1, while a number with no name and a number out of range both give an
  // empty string.
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(11), "OldTombstone");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(99), "");
  // Each name sets the bit of its layer number: 8 and 10 give 256 + 1024 = 1280.
  EXPECT_EQ(LayerMask::GetMask("DragDrop", "Details"), (1u << 8) | (1u << 10));
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5) << "built-in names the file does not reuse stay";
  EXPECT_FALSE(Layers::Collide(12, 12));
  EXPECT_FALSE(Layers::Collide(10, 0));
  EXPECT_FALSE(Layers::Collide(0, 10)) << "the matrix is symmetric";
  EXPECT_TRUE(Layers::Collide(0, 12));
  LogCapture log;
  // The unknown name adds no bit, so its -1 must never reach the shift. The mask stays 256 and the
  // mistake shows up in the log.
  EXPECT_EQ(LayerMask::GetMask("DragDrop", "Typo"), 1u << 8);
  EXPECT_EQ(log.Count(LogLevel::Error, "\"Typo\""), 1);
}

TEST(LayersFile, ShippedLayersNameEveryLayerTheGameUses) {
  // There is no fixture here, so the test sets the root itself and has to restore it in its last
  // line.
  Resources::SetRoot(YEWFIELD_ASSETS_DIR);
  EXPECT_TRUE(Layers::Check().empty());
  const std::pair<const char*, int> fixed[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                                               {"UI", 5},      {"OldTombstone", 11}, {"VacuumedLitter", 12}};
  for (auto [name, number] : fixed) EXPECT_EQ(LayerMask::NameToLayer(name), number) << name;
  // The set drops duplicates, so its size is 4 just when the four names have four different
  // numbers. Their exact values are left free, unlike those in the fixed list.
  std::set<int> numbers;
  for (const char* name : {"DragDrop", "DeformableMesh", "Details", "Click"}) {
    int layer = LayerMask::NameToLayer(name);
    EXPECT_GE(layer, 0) << name;
    numbers.insert(layer);
  }
  EXPECT_EQ(numbers.size(), 4u) << "each has its own number";
  Resources::SetRoot("assets");
}

TEST(LayersFile, BrokenEntriesAreReportedByPointer) {
  auto json = nlohmann::json::parse(R"({
    "layers": {"Default": 0, "A": 8, "B": 8, "C": 40, "D": "x"},
    "ignoreCollisions": [["A", "Nope"], ["A"], ["A", "A"]],
    "extra": 1
  })");
  std::vector<DataProblem> problems;
  // A takes 8, so B clashes with it, C's 40 is out of range and D is not a number. In the pairs,
  // "Nope" is reported at its own index 0/1, and the one-element pair as a whole at index 1.
  LayerTable table = LayerTable::FromJson(json, "config/layers.json", problems);
  std::vector<std::string> pointers;
  for (const DataProblem& p : problems) pointers.push_back(p.pointer);
  // The order is fixed by the checks, not by the text: unknown keys first, then layers, then
  // collision pairs, although "extra" is written last.
  EXPECT_EQ(pointers, (std::vector<std::string>{"/extra", "/layers/B", "/layers/C", "/layers/D",
                                                "/ignoreCollisions/0/1", "/ignoreCollisions/1"}));
  EXPECT_EQ(table.NameToLayer("A"), 8);
  EXPECT_FALSE(table.Collide(8, 8)) << "the good pair still applies";
}

}  // namespace
}  // namespace Platform
