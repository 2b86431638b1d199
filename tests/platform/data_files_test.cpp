// The data file is read with bounds: nothing that is not a regular file, nothing
// larger than a fighter file could be, and nothing that could hold the game.
#include "platform/system/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
    std::string message;  // after "<path>"
  };
  // "File not found" only where no file is; what is there is named.
  const std::vector<Case> cases = {
      {Path("fifo"), ": it is not a regular file"},
      {"/dev/zero", ": it is not a regular file"},
      {"/dev/null", ": it is not a regular file"},
      {folder_.string(), ": it is a folder"},
      {WriteFile("large.dat", 2 * 1024 * 1024),
       ": it is larger than 1 MiB; a fighter file is a few kilobytes"},
      {WriteFile("just_over.dat", kDataFileLimit + 1),
       ": it is larger than 1 MiB; a fighter file is a few kilobytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(StopMessage(c.path), "Cannot use " + c.path + c.message);
  }
  WriteFile("not_a_folder.dat", 10);
  const std::string through = Path("not_a_folder.dat") + "/gameplay.dat";
  EXPECT_EQ(StopMessage(through), "File not found: " + through + " (Not a directory)");
  EXPECT_EQ(StopMessage(Path("missing.dat")), "File not found: " + Path("missing.dat"));
}

TEST_F(DataFilesTest, AFileOfOneMebibyteIsReadWhole) {
  DiskDataFiles files;
  const DataFileRead read = files.Read(WriteFile("limit.dat", kDataFileLimit));
  EXPECT_EQ(read.outcome, DataFileRead::Outcome::kRead);
  EXPECT_EQ(read.bytes.size(), kDataFileLimit);
  EXPECT_EQ(StopMessage(Path("limit.dat")), "");
}

TEST_F(DataFilesTest, AFileIsReadWholeWhateverSizeItsFolderGives) {
  DiskDataFiles files;
  const std::string small = WriteFile("small.dat", 2359);
  const DataFileRead read = files.Read(small);
  EXPECT_EQ(read.outcome, DataFileRead::Outcome::kRead);
  EXPECT_EQ(read.bytes.size(), 2359U);
  EXPECT_EQ(read.bytes.substr(0, 5), "\"Gusk");
  // Linux's process files say they are empty and are not: the read goes on
  // to the end all the same.
  struct stat status {};
  ASSERT_EQ(stat("/proc/self/status", &status), 0);
  ASSERT_EQ(status.st_size, 0);
  const DataFileRead proc = ReadBoundedFile("/proc/self/status", kDataFileLimit);
  EXPECT_EQ(proc.outcome, DataFileRead::Outcome::kRead);
  EXPECT_NE(proc.bytes.find("\nPid:"), std::string::npos);
  EXPECT_EQ(proc.bytes.back(), '\n');
  // Longer than the first rooms the read makes.
  const DataFileRead maps = ReadBoundedFile("/proc/self/maps", kDataFileLimit);
  EXPECT_EQ(maps.outcome, DataFileRead::Outcome::kRead);
  EXPECT_GT(maps.bytes.size(), 8192U);
  EXPECT_NE(maps.bytes.find("[stack]"), std::string::npos);
  EXPECT_EQ(maps.bytes.back(), '\n');
  // And one that says it is empty but holds more than the limit is refused.
  EXPECT_EQ(ReadBoundedFile("/proc/self/status", 100).outcome, DataFileRead::Outcome::kTooLarge);
}

// Root reads every file, and the tests run as root in CI: there the load runs
// in a child that has given up root for the "nobody" user, as a player would
// run the game, and hands back what the stop said.
namespace {
std::string StopMessageAsPlayer(const std::function<std::string()>& stopMessage) {
  if (geteuid() != 0) return stopMessage();
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "cannot make a pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const uid_t nobody = 65534;
    std::string message = "cannot give up root";
    if (setgid(nobody) == 0 && setuid(nobody) == 0) message = stopMessage();
    const ssize_t written = write(pipeEnds[1], message.data(), message.size());
    _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string message;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) message.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) message += " (the child failed)";
  return message;
}
}  // namespace

TEST_F(DataFilesTest, AFileThatCannotBeReadSaysWhy) {
  const std::string path = WriteFile("locked.dat", 100);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  const std::string message = StopMessageAsPlayer([&] { return StopMessage(path); });
  // A container's root may have no other user to become.
  if (message == "cannot give up root") GTEST_SKIP() << "root here cannot become another user";
  EXPECT_EQ(message, "Cannot read " + path + " (Permission denied)");
}
