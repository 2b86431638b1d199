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
// What the headless game showed and played, seen through the ports it draws
// and sounds on; the backend does the rest.
class Watched final : public Display, public AudioSink {
 public:
  void Present(const TextScreen& screen) override {
    ++frames;
    last = screen;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (RowText(screen, row).find("Wins: 1") != std::string::npos) sawAWin = true;
    }
  }
  void Play(const Note&) override { ++notes; }

  long frames = 0;
  long notes = 0;
  TextScreen last;
  bool sawAWin = false;
};
}  // namespace

TEST(NullBackend, PlaysAWholeGameHeadless) {
  NullBackend backend({"1", kKeyEnter, kKeyEsc});
  Watched watched;
  SeededRandom random;
  DiskDataFiles dataFiles;
  Console con(watched, backend, backend, watched, random, dataFiles);
  RunGame(con, BRAWL_DATA_DIR "/gameplay.dat");

  EXPECT_GT(watched.frames, 100) << "the title and a match draw many frames";
  EXPECT_GT(watched.notes, 0) << "the hits play their tones";
  EXPECT_TRUE(watched.sawAWin) << "the match ended with a win counted";
  EXPECT_EQ(RowText(watched.last, 1).substr(0, std::string(kClosingLine).size()), kClosingLine);
}
