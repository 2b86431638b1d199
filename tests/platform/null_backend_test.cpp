// A whole game with no terminal and no sound, on the real clock: the speed
// screen answered, the title, a match between two random fighters, Esc.
#include "platform/system/null_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/random_source.h"
#include "core/game.h"
#include "platform/system/data_files.h"
#include "support/test_console.h"

namespace {
bool sawAWin = false;
}  // namespace

TEST(NullBackend, PlaysAWholeGameHeadless) {
  NullBackend backend({"1", kKeyEnter, kKeyEsc});
  backend.onFrame = [](const TextScreen& screen) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (RowText(screen, row).find("Wins: 1") != std::string::npos) sawAWin = true;
    }
  };
  SeededRandom random;
  DiskDataFiles dataFiles;
  Console con(backend, backend, backend, backend, random, dataFiles);
  RunGame(con, BRAWL_DATA_DIR "/gameplay.dat");

  EXPECT_GT(backend.Frames(), 100) << "the title and a match draw many frames";
  EXPECT_GT(backend.Notes(), 0) << "the hits play their tones";
  EXPECT_TRUE(sawAWin) << "the match ended with a win counted";
  EXPECT_EQ(RowText(backend.LastFrame(), 1).substr(0, std::string(kClosingLine).size()),
            kClosingLine);
}
