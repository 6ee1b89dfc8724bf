/*
 * Checks what happens when templates contain mistakes. Each bad file goes through Instantiate,
 * which logs the errors and returns null, and through Validate, which returns the problems as data
 * without building anything in the scene. Both must agree on the file and on the JSON pointer of
 * the mistake. The scene and the Journal serve as evidence that a failed instance leaves no
 * objects behind and wakes no component. Missing prefabs and assets named in fields are the
 * exception, since the instance still builds.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "resources/test_components.h"

namespace resources_test {
namespace {

using namespace Platform;

class TemplateErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/templates");
    Journal().clear();
  }
  void TearDown() override { Resources::SetRoot("assets"); }

  Engine engine;
  // Members are initialised in declaration order, so this reference has to stay below the engine
  // it is taken from.
  Scene& scene = engine.activeScene();
};

struct BadTemplate {
  const char* path;
  const char* pointer;  // where the one problem sits in the file ("" = the file as a whole)
  const char* names;    // the field or value the message must name
};

// Every file listed must yield exactly one problem, since the loop demands one log entry and one
// Validate result. Indices in pointers count from 0: "/children/0/components/1/type" is the type
// of the second component of the first child.
const BadTemplate kBadTemplates[] = {
    {"errors/unknown_type", "/children/0/components/1/type", "\"Prbe\""},
    {"errors/unknown_field", "/children/0/components/1/Sped", "\"Sped\""},
    {"errors/wrong_type", "/children/0/components/1/Speed", "Probe field \"Speed\": expected a number, got a string"},
    {"errors/broken_reference", "/components/0/Target", "Probe field \"Target\": reference \"@A/Nowhere\""},
    {"errors/wrong_reference_type", "/components/0/Partner", "Probe field \"Partner\": reference \"@A\": the object there has no Probe"},
    {"errors/missing_nested", "/children/0/template", "prefabs/no_such_template"},
    {"errors/malformed", "", "malformed JSON"},
    {"errors/dotdot", "/children/0/template", "'..' is not allowed"},
    {"errors/override_target", "/children/0/overrides/Modle", "override \"Modle\""},
    {"errors/override_field", "/children/0/overrides/Model/Probe/Sped", "\"Sped\""},
    {"errors/listener_method", "/components/1/OnFire/0", "Emitter field \"OnFire\": reference \"@\": no component of 'Root' has a method \"Hti\""},
    {"errors/self_nesting", "/children/0/template", "nests itself"},
    {"errors/record_field", "/components/0/Settings/Deepp", "TestInner has no field \"Deepp\""},
    {"errors/unknown_key", "/children/0/compnents", "unknown key \"compnents\""},
};

TEST_F(TemplateErrorsTest, EachBadInputGivesOneErrorNamingFilePointerAndFieldAndBuildsNothing) {
  for (const BadTemplate& bad : kBadTemplates) {
    SCOPED_TRACE(bad.path);
    std::string file = Resources::FileFor(bad.path, ".json");
    // For "errors/dotdot" this gives "resources/errors/dotdot.json at /children/0/template:", and
    // for "errors/malformed", whose pointer is empty, just "resources/errors/malformed.json:". The
    // colon ends the pointer, so a longer one cannot pass as a match.
    std::string where = *bad.pointer ? file + " at " + bad.pointer + ":" : file + ":";
    {
      // The inner block limits the capture to Instantiate, so the entry count is not mixed up with
      // the Validate call further down.
      LogCapture log;
      EXPECT_EQ(Instantiate(bad.path), nullptr);
      std::vector<LogEntry> entries = log.Entries();
      // A failed ASSERT leaves the whole test, not just this row, so the rows after it are not
      // run.
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].level, LogLevel::Error);
      EXPECT_EQ(entries[0].message.rfind(where, 0), 0u) << entries[0].message;
      EXPECT_NE(entries[0].message.find(bad.names), std::string::npos) << entries[0].message;
    }
    // The scene and the Journal are not reset between rows, so leftovers of an earlier row would
    // show here as well.
    EXPECT_EQ(scene.rootCount(), 0) << "nothing of a failed instance enters the scene";
    EXPECT_TRUE(Journal().empty()) << "no component of a failed instance wakes";

    std::vector<DataProblem> problems = Validate(bad.path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, file);
    EXPECT_EQ(problems[0].pointer, bad.pointer);
  }
}

TEST_F(TemplateErrorsTest, ValidateListsEveryProblemOfATemplate) {
  std::vector<DataProblem> problems = Validate("errors/several");
  std::vector<std::string> pointers;
  for (const DataProblem& p : problems) pointers.push_back(p.pointer);
  // The expected order follows the walk through the tree: children come before the object's own
  // components, and a child's layer before its components.
  EXPECT_EQ(pointers, (std::vector<std::string>{"/children/0/layer", "/children/0/components/0/type",
                                                "/children/1/components/0/Speed", "/components/0/Target"}));
  LogCapture log;
  EXPECT_EQ(Instantiate("errors/several"), nullptr);
  // Instantiate does not stop at the first mistake; it logs all four and still builds nothing.
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(TemplateErrorsTest, MissingNamedTemplatesAndAssetsAreFoundByValidateOnly) {
  // Template and asset fields load when used, so the instance builds; a data check still
  // reports what they name and is missing.
  SceneObject* built = Instantiate("errors/missing_refs");
  ASSERT_NE(built, nullptr);
  std::map<std::string, std::string> byPointer;
  // Keying by pointer makes the checks independent of the order of problems. Two problems at one
  // pointer would merge into one entry, so the size below counts distinct pointers.
  for (const DataProblem& p : Validate("errors/missing_refs")) byPointer[p.pointer] = p.message;
  // This must hold before the lookups, because operator[] would insert an empty message for a
  // pointer that was not reported.
  ASSERT_EQ(byPointer.size(), 2u);
  EXPECT_NE(byPointer["/components/0/Prefab"].find("template \"prefabs/gone\": resources/prefabs/gone.json: no such file"),
            std::string::npos) << byPointer["/components/0/Prefab"];
  EXPECT_NE(byPointer["/components/0/Config"].find("asset \"configs/gone\": resources/configs/gone.json: no such file"),
            std::string::npos) << byPointer["/components/0/Config"];
}

TEST_F(TemplateErrorsTest, ValidTemplatesHaveNoProblems) {
  // The good templates guard the other direction: a check that became too strict would fail here,
  // while the tests on bad files might still pass.
  for (const char* path : {"levels/level", "levels/level_variant", "tools/tool", "prefabs/button", "prefabs/spawner",
                           "scenes/test_scene"}) {
    std::vector<DataProblem> problems = Validate(path);
    EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0].ToString());
  }
}

}  // namespace
}  // namespace resources_test

namespace resources_test {
namespace {

// This is a plain TEST because the fixture above owns an Engine, which would defeat the purpose.
// The ASSERT on HasCurrent also relies on the engines of earlier tests being gone by now.
TEST(ValidateWithoutEngine, ChecksDataWithNoEngineRunning) {
  // A data check runs before (and without) any engine.
  Platform::Resources::SetRoot(YEWFIELD_TEST_DATA_DIR "/templates");
  ASSERT_FALSE(Platform::Engine::HasCurrent());
  EXPECT_TRUE(Platform::Validate("levels/level").empty());
  // The same four problems must be found as with an engine running, the unresolved reference among
  // them.
  EXPECT_EQ(Platform::Validate("errors/several").size(), 4u);
  Platform::Resources::SetRoot("assets");
}

}  // namespace
}  // namespace resources_test
