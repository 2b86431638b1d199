// Which gameplay.dat the game reads: the order of the places, the XDG rules,
// and what stops the game before it starts.
#include "app/data_file_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system/data_files.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFileSearch, PlacesInOrder) {
  struct Case {
    const char* what;
    DataEnvironment environment;
    std::vector<std::string> places;
  };
  const std::vector<Case> cases = {
      {"--data alone", {"my.dat", "/x", "/h", "/d", "/usr/share/brawlomatic"}, {"my.dat"}},
      {"the defaults",
       {"", "", "/home/kim", "", "/opt/bm/share/brawlomatic"},
       {"gameplay.dat", "/home/kim/.local/share/brawlomatic/gameplay.dat",
        "/usr/local/share/brawlomatic/gameplay.dat", "/usr/share/brawlomatic/gameplay.dat",
        "/opt/bm/share/brawlomatic/gameplay.dat"}},
      {"XDG_DATA_HOME wins over HOME; trailing slashes and empty entries",
       {"", "/data/", "/home/kim", "/a/::/b", "/usr/local/share/brawlomatic"},
       {"gameplay.dat", "/data/brawlomatic/gameplay.dat", "/a/brawlomatic/gameplay.dat",
        "/b/brawlomatic/gameplay.dat", "/usr/local/share/brawlomatic/gameplay.dat"}},
      {"relative folders are ignored, a place is looked at once",
       {"", "rel", "/home/kim", "rel/share:/usr/share:/usr/share/", "/usr/share/brawlomatic"},
       {"gameplay.dat", "/home/kim/.local/share/brawlomatic/gameplay.dat",
        "/usr/share/brawlomatic/gameplay.dat"}},
      {"no HOME",
       {"", "", "", "/s", "/s/brawlomatic"},
       {"gameplay.dat", "/s/brawlomatic/gameplay.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ListDataFilePlaces(c.environment), c.places);
  }
}

// A folder tree of its own, the test's current folder while it runs.
class DataFileChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brawl-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previous_ = fs::current_path();
    fs::create_directories(root_ / "here");
    fs::current_path(root_ / "here");
    environment_ = {"", (root_ / "home").string(), "/nowhere",
                    (root_ / "a").string() + ":" + (root_ / "b").string(),
                    (root_ / "installed").string()};
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  void Put(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x\n";
  }

  fs::path root_;
  fs::path previous_;
  DataEnvironment environment_;
  DiskDataFiles files_;
};

TEST_F(DataFileChoiceTest, TheFirstFileFoundWins) {
  const std::vector<fs::path> files = {
      root_ / "installed/gameplay.dat", root_ / "b/brawlomatic/gameplay.dat",
      root_ / "a/brawlomatic/gameplay.dat", root_ / "home/brawlomatic/gameplay.dat",
      root_ / "here/gameplay.dat"};
  // Each file put in place takes over from all put before it, which lie later in the order.
  for (const fs::path& file : files) {
    Put(file);
    const DataFileChoice choice = ChooseDataFile(environment_, files_);
    const std::string expected =
        file == root_ / "here/gameplay.dat" ? "gameplay.dat" : file.string();
    EXPECT_EQ(choice.path, expected);
    EXPECT_EQ(choice.error, "");
  }
  // --data wins over all of them.
  Put(root_ / "mine.dat");
  environment_.given = (root_ / "mine.dat").string();
  EXPECT_EQ(ChooseDataFile(environment_, files_).path, environment_.given);
}

TEST_F(DataFileChoiceTest, NothingFoundNamesEveryPlace) {
  // A folder on the way that holds no gameplay.dat is no file.
  fs::create_directories(root_ / "a/brawlomatic");
  const DataFileChoice choice = ChooseDataFile(environment_, files_);
  EXPECT_EQ(choice.path, "");
  EXPECT_EQ(choice.error,
            "File not found: gameplay.dat\n"
            "Looked for it in:\n"
            "  gameplay.dat (the current folder)\n"
            "  " +
                (root_ / "home/brawlomatic/gameplay.dat").string() +
                "\n"
                "  " +
                (root_ / "a/brawlomatic/gameplay.dat").string() +
                "\n"
                "  " +
                (root_ / "b/brawlomatic/gameplay.dat").string() +
                "\n"
                "  " +
                (root_ / "installed/gameplay.dat").string() +
                "\n"
                "Use --data FILE to read another file.");
  EXPECT_EQ(choice.places.size(), 5U);

  environment_.given = "missing.dat";
  EXPECT_EQ(ChooseDataFile(environment_, files_).error, "File not found: missing.dat");
}

// Something there that cannot be used stops the game with the reason, rather
// than quietly giving the player another roster than the one they keep.
TEST_F(DataFileChoiceTest, AFileThatCannotBeReadStops) {
  Put(root_ / "installed/gameplay.dat");
  fs::create_directories(root_ / "here/gameplay.dat");
  DataFileChoice choice = ChooseDataFile(environment_, files_);
  EXPECT_EQ(choice.path, "");
  EXPECT_EQ(choice.error, "Cannot use gameplay.dat: it is a folder");

  fs::remove(root_ / "here/gameplay.dat");
  Put(root_ / "home/brawlomatic/gameplay.dat");
  chmod((root_ / "home/brawlomatic/gameplay.dat").c_str(), 0);
  if (geteuid() != 0) {  // root reads any file
    choice = ChooseDataFile(environment_, files_);
    EXPECT_EQ(choice.error, "Cannot read " + (root_ / "home/brawlomatic/gameplay.dat").string() +
                                " (Permission denied)");
  }

  environment_.given = root_.string();
  EXPECT_EQ(ChooseDataFile(environment_, files_).error,
            "Cannot use " + root_.string() + ": it is a folder");
}

// A file where a data folder should be holds nothing: the search goes on. A
// FIFO at a place is not waited on: the game stops and says why.
TEST_F(DataFileChoiceTest, AFileForAFolderIsPassedByAndAFifoStops) {
  Put(root_ / "installed/gameplay.dat");
  Put(root_ / "home/brawlomatic");
  EXPECT_EQ(ChooseDataFile(environment_, files_).path, (root_ / "installed/gameplay.dat").string());

  fs::create_directories(root_ / "a/brawlomatic");
  ASSERT_EQ(mkfifo((root_ / "a/brawlomatic/gameplay.dat").c_str(), 0600), 0);
  const DataFileChoice choice = ChooseDataFile(environment_, files_);
  EXPECT_EQ(choice.path, "");
  EXPECT_EQ(choice.error, "Cannot use " + (root_ / "a/brawlomatic/gameplay.dat").string() +
                              ": it is not a regular file");
}

// The paths a stop names come from outside (the command line, the
// environment): the stop writes out what a terminal would act on, once, here
// where they enter it, and the program prints it as it is.
TEST_F(DataFileChoiceTest, TheStopWritesOutThePathsItNames) {
  environment_.given = "\x1b]0;X\a\xe2\x80\xae.dat";
  EXPECT_EQ(ChooseDataFile(environment_, files_).error, "File not found: \\e]0;X\\x07U+202E.dat");

  environment_.given = "";
  environment_.xdgDataHome = "/\x1b[2J";
  environment_.xdgDataDirs = "/a\tb";
  const DataFileChoice choice = ChooseDataFile(environment_, files_);
  EXPECT_NE(choice.error.find("\n  /\\e[2J/brawlomatic/gameplay.dat\n"), std::string::npos)
      << choice.error;
  EXPECT_NE(choice.error.find("\n  /a\\tb/brawlomatic/gameplay.dat\n"), std::string::npos)
      << choice.error;
  EXPECT_EQ(choice.error.find('\x1b'), std::string::npos);
  EXPECT_EQ(choice.error.find('\t'), std::string::npos);
}

TEST(DataFileSearch, ReadsTheEnvironment) {
  setenv("XDG_DATA_HOME", "/xdg/home", 1);
  setenv("XDG_DATA_DIRS", "/xdg/a:/xdg/b", 1);
  const DataEnvironment environment = ReadDataEnvironment("given.dat");
  EXPECT_EQ(environment.given, "given.dat");
  EXPECT_EQ(environment.xdgDataHome, "/xdg/home");
  EXPECT_EQ(environment.xdgDataDirs, "/xdg/a:/xdg/b");
  EXPECT_TRUE(environment.installedDir.ends_with("/share/brawlomatic")) << environment.installedDir;
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
}

}  // namespace
