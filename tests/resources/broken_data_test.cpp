// Designer data that once crashed the program, exhausted it or was accepted silently. Each
// input gives its one clear message naming the file, the JSON pointer and the field, from the
// game (Instantiate, Assets::Load), from Validate and from check-data; none crashes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/check_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/resources/instantiate.h"
#include "platform/resources/resources.h"
#include "resources/test_components.h"

namespace resources_test {

// A record that can name another of its kind, so a file can name itself.
struct ChainRecord {
  // The same type as the record that holds it, which is what lets the data check be led in a
  // circle: records/loop names records/loop here.
  Platform::AssetRef<ChainRecord> Next;
};
// The string is the JSON key as well as the last step of the pointer in a problem, so the expected
// "/Next" further down depends on it.
YEWFIELD_RECORD(ChainRecord) { record.Field("Next", &ChainRecord::Next); }

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// Room for the whole result is reserved first, because the deepest row asks for 100,000 copies
// twice. A count of 0 gives an empty string.
std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// `{"children": [{"children": [ ... ]}]}`, `levels` objects deep.
std::string DeepChildren(size_t levels) {
  // The innermost object is the "{}", so only levels - 1 wrappers go round it: 3 gives
  // {"children": [{"children": [{}]}]}. The count must be at least 1, since 0 - 1 wraps round in
  // size_t.
  return Repeat(R"({"children": [)", levels - 1) + "{}" + Repeat("]}", levels - 1);
}

// The argument is the text of one whole component object, braces included, and goes in unescaped.
// It is the first in the array, so pointers into it start with /components/0.
std::string Component(const std::string& fields) { return R"({"components": [)" + fields + "]}"; }

// One broken template and the single problem it must give. The same row is checked against
// Instantiate, Validate and the data check, so its expectations have to hold for all three.
struct BrokenTemplate {
  // Shown as the trace of a failing row; no check reads it.
  const char* what;
  // Without the "resources/" prefix and the ".json" ending, which Write adds: "loop/self" becomes
  // resources/loop/self.json.
  const char* path;     // the template instantiated
  // A function rather than a string, because some rows write several files of their own and can do
  // so only once the temporary root is set, long after this table is built. An empty result means
  // there is nothing left to write.
  std::function<std::string()> text;  // of the template at `path`
  // Null leaves the file and the pointer unchecked, and the data check test passes over the row.
  const char* file;     // the file the problem is in
  // Empty when the problem belongs to the file as a whole; the message then has no " at " part.
  const char* pointer;  // where in it
  // A part of the message, not all of it, so a row may quote just the words that matter.
  const char* says;
};

// Files the rows lean on, written beside them.
const std::pair<const char*, const char*> kHelperFiles[] = {
    {"loop/a", R"({"children": [{"template": "loop/b"}]})"},
    {"loop/b", R"({"children": [{"name": "B"}, {"template": "loop/a"}]})"},
};

// Each row has to break one rule only, since a second problem in the same template would fail the
// count of one. The paths are distinct, so no row overwrites the text of another.
const BrokenTemplate kBrokenTemplates[] = {
    {"root nests itself", "loop/self", [] { return std::string(R"({"template": "loop/self"})"); },
     "resources/loop/self.json", "/template", "nested template \"loop/self\" nests itself (loop/self -> loop/self)"},
    {"child nests its own file", "loop/parent", [] { return std::string(R"({"children": [{"template": "loop/parent"}]})"); },
     "resources/loop/parent.json", "/children/0/template", "nests itself"},
    {"two templates nest each other", "loop/a", [] { return std::string(R"({"children": [{"template": "loop/b"}]})"); },
     "resources/loop/b.json", "/children/1/template", "nested template \"loop/a\" nests itself (loop/a -> loop/b -> loop/a)"},
    {"children 10,000 deep", "deep/children", [] { return DeepChildren(10000); }, "resources/deep/children.json", "",
     "arrays and objects nest deeper than 128 levels (at line 1)"},
    {"array 100,000 deep in a field", "deep/array",
     [] { return Component(R"({"type": "Probe", "Speed": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}"); },
     "resources/deep/array.json", "", "arrays and objects nest deeper than 128 levels"},
    {"templates nested 30 deep, 90 objects", "deep/chain_0",
     [] {
       // Each file is shallow, three objects inside one another, and passes the 128-level limit of
       // a single file. Only following the chain adds them up: 30 * 3 = 90, over the limit of 64.
       for (int i = 0; i < 30; ++i) {
         // chain_0 names chain_1 and so on up to chain_29, which holds a plain object. The chain
         // therefore ends, and the error is about depth and not about a template nesting itself.
         std::string next = i == 29 ? "{}" : R"({"template": "deep/chain_)" + std::to_string(i + 1) + R"("})";
         // The root is read when the row is run, so it must already be the temporary folder with
         // "deep" made in it.
         std::ofstream(fs::path(Resources::Root()) / "resources" / "deep" / ("chain_" + std::to_string(i) + ".json"))
             << R"({"children": [{"children": [)" << next << "]}]}";
       }
       return std::string();  // written above
     },
     nullptr, nullptr, "objects nest deeper than 64 levels"},
    {"number literal out of range", "numbers/huge", [] { return Component(R"({"type": "Probe", "Speed": 1e400})"); },
     "resources/numbers/huge.json", "", "malformed JSON: number overflow parsing '1e400'"},
    {"fan-out to 10^8 objects", "fan/f0",
     [] {
       // Eight small files, each with ten children: f0 to f6 name the next file ten times and f7
       // holds ten plain objects, which makes 10^8 at the lowest level. The nesting stays shallow,
       // so it is the count of objects that has to stop it.
       for (int level = 0; level < 8; ++level) {
         std::string child = level == 7 ? "{}" : R"({"template": "fan/f)" + std::to_string(level + 1) + R"("})";
         std::string children;
         // The comma goes before each child but the first, as JSON allows none after the last.
         for (int i = 0; i < 10; ++i) children += (i ? ", " : "") + child;
         std::ofstream(fs::path(Resources::Root()) / "resources" / "fan" / ("f" + std::to_string(level) + ".json"))
             << R"({"children": [)" << children << "]}";
       }
       // Returning text here would make the suite's setup overwrite the f0.json just written.
       return std::string();
     },
     "resources/fan/f0.json", "", "the template expands to more than 50000 objects (the limit of one instantiation)"},
    {"2^31 particles", "particles/max", [] { return Component(R"({"type": "ParticleSystem", "maxParticles": 2147483647})"); },
     "resources/particles/max.json", "/components/0/maxParticles",
     "ParticleSystem field \"maxParticles\": 2147483647 is out of bounds for this field (0..100000)"},
    {"a burst of 2^31 particles", "particles/burst",
     [] { return Component(R"({"type": "ParticleSystem", "bursts": [{"time": 0, "count": 2147483647}]})"); },
     "resources/particles/burst.json", "/components/0/bursts/0/count",
     "ParticleBurst field \"count\": 2147483647 is out of bounds for this field (0..100000)"},
    {"a text of 200,001 characters", "text/long",
     [] { return Component(R"({"type": "TextMesh", "text": ")" + std::string(200001, 'a') + R"("})"); },
     "resources/text/long.json", "/components/0/text", "TextMesh field \"text\": has 200001 characters; the limit is 100000"},
    {"int given 99999999999", "numbers/int", [] { return Component(R"({"type": "ParticleSystem", "maxParticles": 99999999999})"); },
     "resources/numbers/int.json", "/components/0/maxParticles",
     "the number 99999999999 is out of range (-2147483648..2147483647)"},
    {"enumeration given 99", "numbers/enum_high", [] { return Component(R"({"type": "ParticleSystem", "shape": 99})"); },
     "resources/numbers/enum_high.json", "/components/0/shape", "ParticleSystem field \"shape\": 99 is not a value of ParticleShape"},
    {"enumeration given -7", "numbers/enum_low", [] { return Component(R"({"type": "ParticleSystem", "stopAction": -7})"); },
     "resources/numbers/enum_low.json", "/components/0/stopAction", "-7 is not a value of ParticleStopAction"},
    {"field of view of 1e308", "numbers/fov_huge", [] { return Component(R"({"type": "Camera", "fieldOfView": 1e308})"); },
     "resources/numbers/fov_huge.json", "/components/0/fieldOfView",
     "Camera field \"fieldOfView\": the number 1e+308 is out of range (a 32-bit float holds magnitudes up to 3.402823e+38)"},
    {"field of view of 1000 degrees", "numbers/fov_wide", [] { return Component(R"({"type": "Camera", "fieldOfView": 1000})"); },
     "resources/numbers/fov_wide.json", "/components/0/fieldOfView", "1000 is out of bounds for this field (1..179)"},
    {"negative count", "numbers/negative_count", [] { return Component(R"({"type": "ParticleSystem", "maxParticles": -1})"); },
     "resources/numbers/negative_count.json", "/components/0/maxParticles", "-1 is out of bounds for this field (0..100000)"},
    {"negative size", "numbers/negative_size", [] { return Component(R"({"type": "ParticleSystem", "startSize": [-1, 2]})"); },
     "resources/numbers/negative_size.json", "/components/0/startSize", "-1 is out of bounds for this field (at least 0)"},
    {"a config path that is a folder", "folders/template", [] { return std::string(); },
     "resources/folders/template.json", "", "not a regular file"},
};

// The broken files are written once for the suite and only read by the tests. Each test switches
// the resource root to them and back again, so the root is not left on a folder that is about to
// be deleted.
class BrokenDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    _root = fs::path(::testing::TempDir()) / ("broken_data_" + std::to_string(::getpid()));
    // An earlier process may have had the same id and left files behind.
    fs::remove_all(_root);
    // An output stream makes no folders, so each one that a row or a record writes into must exist
    // first.
    for (const char* dir : {"loop", "deep", "numbers", "fan", "particles", "text", "folders", "records"})
      fs::create_directories(_root / "resources" / dir);
    fs::create_directories(_root / "config");
    // Must come before the rows' functions are called, as two of them write their files under
    // Resources::Root().
    Resources::SetRoot(_root);
    // Helpers go first, so that a row with the same path, such as loop/a, has the last word on its
    // file.
    for (auto& [path, text] : kHelperFiles) Write(path, text);
    for (const BrokenTemplate& row : kBrokenTemplates) {
      std::string text = row.text();
      // Writing an empty text would truncate the files that the chain and fan-out rows have just
      // made.
      if (!text.empty()) Write(row.path, text);
    }
    // Folders with a file's name: the path exists, so what must be reported is its kind and not
    // that it is missing.
    fs::create_directories(_root / "resources" / "folders" / "template.json");
    fs::create_directories(_root / "resources" / "folders" / "record.json");
    Write("records/loop", R"({"$type": "ChainRecord", "Next": "records/loop"})");
    Write("records/huge", R"({"$type": "ChainRecord", "Next": 1e400})");
    Write("records/unknown_type", R"({"$type": "NoSuchRecord"})");
    fs::create_directories(_root / "config" / "layers.json");  // the engine setting, a folder
    Resources::SetRoot("assets");
  }
  static void TearDownTestSuite() { fs::remove_all(_root); }
  // Replaces a file that is already there. The folder must exist.
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(_root / "resources" / (path + ".json")) << text;
  }

  void SetUp() override { Resources::SetRoot(_root); }
  void TearDown() override { Resources::SetRoot("assets"); }

  static fs::path _root;
  // Made anew for each test, so its active scene starts without roots.
  Engine engine;
};
fs::path BrokenDataTest::_root;

// Goes through the table twice per row, once building and once only validating, and expects the
// same single problem from both. The engine is shared by all rows, so a root left behind by one
// would also fail the rows after it.
TEST_F(BrokenDataTest, EachBrokenTemplateGivesOneClearErrorAndBuildsNothing) {
  for (const BrokenTemplate& row : kBrokenTemplates) {
    SCOPED_TRACE(row.what);
    // Made inside the loop, so the entries counted below belong to this row alone.
    LogCapture log;
    EXPECT_EQ(Instantiate(row.path), nullptr);
    std::vector<LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u) << entries[0].message;
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    if (row.file) {
      // Gives "resources/loop/self.json at /template: " with a pointer and
      // "resources/numbers/huge.json: " without one.
      std::string where = *row.pointer ? std::string(row.file) + " at " + row.pointer + ": " : std::string(row.file) + ": ";
      // Searching backwards from position 0 can match only at the very start, so the message must
      // begin with the place.
      EXPECT_EQ(entries[0].message.rfind(where, 0), 0u) << entries[0].message;
    }
    EXPECT_NE(entries[0].message.find(row.says), std::string::npos) << entries[0].message;
    EXPECT_EQ(engine.activeScene().rootCount(), 0);

    std::vector<DataProblem> problems = Validate(row.path);
    ASSERT_EQ(problems.size(), 1u);
    if (row.file) {
      EXPECT_EQ(problems[0].file, row.file);
      EXPECT_EQ(problems[0].pointer, row.pointer);
    }
  }
}

TEST_F(BrokenDataTest, ValuesMadeInCodeAreCheckedToo) {
  // JSON text cannot hold NaN or infinity; a template made in code can.
  for (double bad : {std::nan(""), HUGE_VAL}) {
    // The inner braces make an array of one object, the shape a template file has. nlohmann::json
    // keeps NaN and infinity in memory, so the bad value reaches the field check unchanged.
    auto t = Template::FromJson("code/camera",
                                nlohmann::json{{"components", {{{"type", "Camera"}, {"fieldOfView", bad}}}}});
    LogCapture log;
    EXPECT_EQ(Instantiate(*t, engine.activeScene()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Camera field \"fieldOfView\": expected a finite number"), 1);
  }
}

TEST_F(BrokenDataTest, BrokenRecordsAreRefusedWithOneError) {
  struct Row {
    const char* path;
    const char* says;
  };
  const Row rows[] = {
      {"folders/record", "resources/folders/record.json: not a regular file"},
      {"records/huge", "resources/records/huge.json: malformed JSON: number overflow parsing '1e400'"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    LogCapture log;
    EXPECT_EQ(Assets::Load<ChainRecord>(r.path), nullptr);
    // Checked before the message is read below, which needs an entry to be there.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, r.says), 1) << log.Entries()[0].message;
  }
  // A record that names itself loads (the reference is loaded only when asked for); the data
  // check reports the cycle instead of following it for ever.
  std::vector<DataProblem> problems = Assets::Check<ChainRecord>("records/loop");
  ASSERT_EQ(problems.size(), 1u);
  // ToString joins the file, the pointer and the message, here with the whole cycle spelled out.
  EXPECT_EQ(problems[0].ToString(),
            "resources/records/loop.json at /Next: asset \"records/loop\": names itself through asset references "
            "(records/loop -> records/loop)");
}

// One call has to report all the broken files, so a problem in one must not end the walk. Other
// problems may be in the report too, as the same cycle can be met from either of its files.
TEST_F(BrokenDataTest, CheckDataReportsEveryBrokenFileAndCarriesOn) {
  Yewfield::App::DataCheckReport report = Yewfield::App::CheckData(_root);
  // File and pointer must match exactly and the message in part. Warnings do not count, so a
  // problem lowered to a warning fails the test.
  auto has = [&](const std::string& file, const std::string& pointer, const std::string& says) {
    for (const DataProblem& p : report.problems)
      if (!p.warning && p.file == file && p.pointer == pointer && p.message.find(says) != std::string::npos) return true;
    return false;
  };
  for (const BrokenTemplate& row : kBrokenTemplates)
    if (row.file && std::string(row.file) != "resources/folders/template.json") {  // a folder is no file to walk
      EXPECT_TRUE(has(row.file, row.pointer, row.says)) << row.what;
    }
  EXPECT_TRUE(has("resources/records/loop.json", "/Next", "names itself through asset references"));
  EXPECT_TRUE(has("resources/records/huge.json", "", "number overflow"));
  EXPECT_TRUE(has("resources/records/unknown_type.json", "/$type", "unknown record type \"NoSuchRecord\""));
  // Unlike the folder left out above, this one must be reported.
  EXPECT_TRUE(has("config/layers.json", "", "not a regular file"));
}

}  // namespace
}  // namespace resources_test
