// The data file is read with bounds: nothing that is not a regular file, nothing
// larger than a fighter file could be, and nothing that could hold the game.
#include "platform/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fighter_file.h"
#include "support/test_console.h"

namespace {
class DataFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("brawl_data_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // A FIFO without a writer would block an ordinary open for ever: end the
    // test instead of hanging it.
    alarm(20);
  }
  void TearDown() override {
    alarm(0);
    std::filesystem::remove_all(folder_);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string WriteFile(const std::string& name, std::size_t size) const {
    std::string bytes = "\"Gusk\",60,4,9,\"a\",\"b\",\"c\",6,\"oOOo\"\n";
    bytes.resize(std::max(size, bytes.size()), ' ');
    std::ofstream(Path(name), std::ios::binary) << bytes.substr(0, size);
    return Path(name);
  }
  static std::string StopMessage(const std::string& path) {
    TestConsole t;
    Fighter fighter = NamedFighter("Gusk");
    try {
      LoadFighter(t.con, path, fighter);
    } catch (const DataFileStop& stop) {
      return stop.what();
    }
    return "";
  }

  std::filesystem::path folder_;
};
}  // namespace

TEST_F(DataFilesTest, WhatIsNoFighterFileStopsAtOnceWithItsReason) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string reason;  // in the brackets after "File not found: <path>"
  };
  const std::vector<Case> cases = {
      {Path("fifo"), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {"/dev/null", "not a regular file"},
      {folder_.string(), "Is a directory"},
      {WriteFile("large.dat", 2 * 1024 * 1024),
       "larger than 1 MiB; a fighter file is a few kilobytes"},
      {WriteFile("just_over.dat", kDataFileLimit + 1),
       "larger than 1 MiB; a fighter file is a few kilobytes"},
      {Path("not_a_folder.dat") + "/gameplay.dat", "Not a directory"},
  };
  WriteFile("not_a_folder.dat", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(StopMessage(c.path), "File not found: " + c.path + " (" + c.reason + ")");
  }
  EXPECT_EQ(StopMessage(Path("missing.dat")), "File not found: " + Path("missing.dat"));
}

TEST_F(DataFilesTest, AFileOfOneMebibyteIsReadWhole) {
  DiskDataFiles files;
  const DataFileRead read = files.Read(WriteFile("limit.dat", kDataFileLimit));
  EXPECT_EQ(read.outcome, DataFileRead::Outcome::kRead);
  EXPECT_EQ(read.bytes.size(), kDataFileLimit);
  EXPECT_EQ(StopMessage(Path("limit.dat")), "");
}

TEST_F(DataFilesTest, AFileThatCannotBeReadSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = WriteFile("locked.dat", 100);
  chmod(path.c_str(), 0);
  EXPECT_EQ(StopMessage(path), "File not found: " + path + " (Permission denied)");
}
