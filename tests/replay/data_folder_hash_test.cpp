// The data folder's content hash: the same files give the same hash wherever the folder lies,
// and any change to what the game would read gives another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/replay/data_folder_hash.h"

namespace {

namespace fs = std::filesystem;
using Yewfield::App::Replay::DataFolderHash;

class DataFolderHashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("yewfield-datahash-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  static void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The small folder the expected hash below was worked out for by hand (in path order
  // B.txt, a/x.json, a/y, b.txt: upper case sorts first).
  fs::path MakeFolder(const std::string& name) {
    fs::path dir = root / name;
    Write(dir / "b.txt", "hello\n");
    Write(dir / "a" / "x.json", "{}");
    Write(dir / "a" / "y", "");
    Write(dir / "B.txt", "upper");
    return dir;
  }

  fs::path root;
};

TEST_F(DataFolderHashTest, TheSameFilesGiveTheSameHashWhereverTheyLie) {
  EXPECT_EQ(DataFolderHash(MakeFolder("one")), "fnv1a64:bffcb8d0296d54bf");
  EXPECT_EQ(DataFolderHash(MakeFolder("two/deeper")), "fnv1a64:bffcb8d0296d54bf");
}

TEST_F(DataFolderHashTest, AnyChangeToTheFilesGivesAnotherHash) {
  const std::string base = *DataFolderHash(MakeFolder("base"));
  const struct {
    const char* change;
    std::function<void(const fs::path&)> apply;
  } cases[] = {
      {"one byte changed", [](const fs::path& d) { Write(d / "b.txt", "hellO\n"); }},
      {"an empty file added", [](const fs::path& d) { Write(d / "a" / "z", ""); }},
      {"a file removed", [](const fs::path& d) { fs::remove(d / "a" / "y"); }},
      {"a file renamed", [](const fs::path& d) { fs::rename(d / "b.txt", d / "c.txt"); }},
      {"a file moved to another folder", [](const fs::path& d) { fs::rename(d / "a" / "x.json", d / "x.json"); }},
      // The sizes keep the files apart: "{}" + "" must not read as "{" + "}".
      {"bytes moved across files", [](const fs::path& d) { Write(d / "a" / "x.json", "{"), Write(d / "a" / "y", "}"); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    fs::path dir = MakeFolder("changed" + std::to_string(n++));
    c.apply(dir);
    EXPECT_NE(DataFolderHash(dir), base) << c.change;
  }
}

TEST_F(DataFolderHashTest, AFolderThatIsNotThereIsRefusedWithItsName) {
  std::string error;
  EXPECT_FALSE(DataFolderHash(root / "missing", &error));
  EXPECT_EQ(error, (root / "missing").string() + " is not a folder");
}

}  // namespace
