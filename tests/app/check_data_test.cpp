/*
 * Tests the data checker twice over: by calling CheckData and FormatProblem directly, and by
 * running the built program for its exit code and printed lines. One folder of deliberately broken
 * data serves both, so a file added there changes the expected list, the counts and the command's
 * summary line together. The shipped assets must pass without errors, though CheckData may still
 * warn about them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/check_data.h"
#include "platform/resources/resources.h"

namespace Yewfield::App {
namespace {

using Platform::DataProblem;

struct Expected {
  const char* file;
  const char* pointer;
  bool warning;
  // Only a fragment of the message, so the wording around it can change freely.
  const char* says;
};

TEST(CheckData, ReportsEveryBrokenFileByFilePointerAndProblem) {
  // Compared position by position, so the order is part of the expectation. An empty pointer
  // stands for the file as a whole. The nine rows marked false are the errors counted below, and
  // the other five are warnings.
  const Expected expected[] = {
      {"resources/config/common_game_config.json", "/CoinsForSmallCoin", false, "expected an integer"},
      {"resources/config/levels_preset.json", "/Levels", false, "the level list is empty"},
      {"resources/config/levels_preset.json", "/NonResourcesLevels/0", true, "does not exist yet"},
      {"resources/config/specific_configuration_profile.json", "/ParticleConfig/CoinsParticleSmallPrefab", false, "'..'"},
      {"resources/config/specific_configuration_profile.json", "/AudioConfig", true, "AudioClipsTypes has 3 entries"},
      {"resources/config/specific_configuration_profile.json", "/ParticleConfig/KeysPrefab", true, "does not exist yet"},
      {"resources/config/specific_configuration_profile.json", "/AudioConfig/AudioClips/1", false, "truncated"},
      {"resources/configs/tuning.json", "", true, "neither a template nor a record"},
      {"resources/prefabs/malformed.json", "", false, "malformed JSON"},
      {"resources/prefabs/typo.json", "/components/0/duraton", false, "no field \"duraton\""},
      {"resources/prefabs/unknown_type.json", "/components/0/type", false, "NoSuchComponent"},
      {"resources/scenes/main_scene.json", "/children/0/components/0/distance", false, "expected a number"},
      {"config/layers.json", "/layers/Big", false, "0..31"},
      {"config/leftover.json", "", true, "no reader"},
  };
  DataCheckReport report = CheckData(YEWFIELD_TEST_DATA_DIR "/check_data");
  // Stops the test on a different count, since the loop indexes both lists up to the expected
  // size.
  ASSERT_EQ(report.problems.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DataProblem& got = report.problems[i];
    const Expected& want = expected[i];
    SCOPED_TRACE(FormatProblem(got));
    EXPECT_EQ(got.file, want.file);
    EXPECT_EQ(got.pointer, want.pointer);
    EXPECT_EQ(got.warning, want.warning);
    EXPECT_NE(got.message.find(want.says), std::string::npos);
  }
  EXPECT_EQ(report.templates, 4) << "three prefabs and the scene";
  EXPECT_EQ(report.records, 3) << "the files with a \"$type\", found by walking resources/";
  EXPECT_EQ(report.errors(), 9);
  // The root is shared by the whole process; left pointing at the broken folder, it would mislead
  // whatever loads resources next.
  EXPECT_EQ(Platform::Resources::Root(), std::filesystem::path("assets")) << "the root is restored";
}

TEST(CheckData, LineFormatIsFilePointerProblem) {
  EXPECT_EQ(FormatProblem({"resources/a.json", "/components/0/Speed", "expected a number", false}),
            "resources/a.json: /components/0/Speed: expected a number");
  EXPECT_EQ(FormatProblem({"config/b.json", "", "not read", true}), "config/b.json: warning: not read");
}

TEST(CheckData, MissingFolderIsAProblem) {
  DataCheckReport report = CheckData("/nonexistent/yewfield-data");
  ASSERT_EQ(report.errors(), 1);
  EXPECT_NE(report.problems[0].message.find("no such data folder"), std::string::npos);
}

TEST(CheckData, ShippedAssetsHaveNoErrors) {
  DataCheckReport report = CheckData(YEWFIELD_ASSETS_DIR);
  for (const DataProblem& p : report.problems) EXPECT_TRUE(p.warning) << FormatProblem(p);
  // Keeps the test from passing on a folder in which no template was found.
  EXPECT_GT(report.templates, 0);
}

// The command itself: its exit code and its lines.
std::string RunProgram(const std::string& args, int& exitCode) {
  // Error output is discarded, so the text checks see standard output only.
  std::string command = std::string(YEWFIELD_BINARY) + " " + args + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  // release() takes the pipe from the smart pointer first, so that its deleter does not close it a
  // second time; closing by hand is what yields the exit status.
  int status = pclose(pipe.release());
  // A program that did not exit normally, such as one ended by a signal, gives -1 and so matches
  // neither expected code.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(CheckDataCommand, ExitsNonZeroOnProblemsAndZeroOnTheShippedAssets) {
  int code = -1;
  std::string broken = RunProgram("check-data " YEWFIELD_TEST_DATA_DIR "/check_data", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(broken.find("resources/prefabs/typo.json: /components/0/duraton: "), std::string::npos) << broken;
  EXPECT_NE(broken.find("9 problems, 5 warnings"), std::string::npos) << broken;

  std::string shipped = RunProgram("check-data " YEWFIELD_ASSETS_DIR, code);
  EXPECT_EQ(code, 0) << shipped;
  EXPECT_NE(shipped.find("no problems"), std::string::npos) << shipped;

  RunProgram("--data " YEWFIELD_TEST_DATA_DIR "/check_data check-data", code);
  EXPECT_EQ(code, 1) << "--data names the folder when none is given";
}

}  // namespace
}  // namespace Yewfield::App
