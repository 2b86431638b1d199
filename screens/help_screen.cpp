#include "screens/help_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/blue_screen.h"
#include "hidden_answer.h"
#include "stage/beats.h"

namespace {

// The help box, columns 25-55 of rows 2-21: the block-letter banner and the keys.
constexpr std::array kHelpBox = {
    "╔═════════════════════════════╗"_cp, "║ ▓ ▓▒ ▒▓   ▓▒ ▒▓   ▓▒ ▒▓   ▓▒║"_cp,
    "║▒▓ ▓▒ ▒▓█ █▓▒ ▒▓█ █▓▒ ▒▓█ █▓▒║"_cp, "║▒▓█▓▒  ▓ ▓ ▓▒ ▒▓ ▓ ▓▒ ▒▓ ▓ ▓▒║"_cp,
    "║▒▓ ▓       ▓▒ ▒▓   ▓▒ ▒▓   ▓▒║"_cp, "║▒           ▒ ▒     ▒ ▒     ▒║"_cp,
    "║                             ║"_cp, "║  ▒▓  ▓▒  ▓█▓  ▒    ░ ▒▓█▓▒  ║"_cp,
    "║  ▒▓█ ▓▒ ▒▓ ▓▒ ▒▓  ▒░   █    ║"_cp, "║  ▒▓ █▓▒ ▒▓█▓▒ ▒▓█ ▒░   █    ║"_cp,
    "║  ▒▓  ▓▒ ▒▓ ▓▒ ▒▓ ▓▒░ ▒▓█    ║"_cp, "║  ▒▓  ▓  ▒   ▒ ▒▓  ▒   ░█    ║"_cp,
    "║  ▒            ▒         ░   ║"_cp, "║           Screen            ║"_cp,
    "║                             ║"_cp, "║  F1 - Brings up this screen ║"_cp,
    "║  Up/Down - Change player 1  ║"_cp, "║ Right/Left - Change player 2║"_cp,
    "║         ESC - Exit          ║"_cp, "╚═════════════════════════════╝"_cp,
};
constexpr int kHelpBoxTop = 2;
constexpr int kHelpBoxLeft = 25;

// The debug panel, columns 26-54 of rows 3-8; rows 9-15 below it are blanked.
constexpr std::array kDebugPanel = {
    " Special debugging and other "_cp, "  keys not available to the  "_cp,
    "       general public        "_cp, "                             "_cp,
    "  Spacebar-Resets to random  "_cp, "  d + (1 or 2) sets up debug "_cp,
};

void DrawHelpScreen(Console& con) {
  DrawBlueBackground(con);
  DrawShadowedBox(con, kHelpBoxTop, kHelpBoxLeft, kHelpBox);
}

// Writes `count` "▓" from column 2 of rows 2-4, where the prompt box stands.
void RestoreBackgroundUnderPrompt(Console& con, int count) {
  SetColor(con, 1);
  for (int row = 2; row <= 4; ++row) {
    PrintAt(con, row, 2, RepeatCode("▓"_cp, count));
  }
}

void DrawDebugPanel(Console& con) {
  SetColor(con, 11);
  for (int i = 0; i < static_cast<int>(kDebugPanel.size()); ++i) {
    PrintAt(con, 3 + i, 26, kDebugPanel[i]);
  }
  // The second banner word and "Screen" go.
  for (int row = 9; row <= 15; ++row) {
    PrintAt(con, row, 26, Blanks(29));
  }
}

void RunHiddenPrompt(Console& con) {
  SetColor(con, 11);
  PrintAt(con, 2, 2, "╔═════╗"_cp);
  PrintAt(con, 3, 2, "║Happy║"_cp);
  PrintAt(con, 4, 2, "╚═════╝"_cp);

  // Every key counts here, Esc and F1 too: only the polling loop leaves the screen.
  const std::string typed = ReadKeys(con, 6);
  if (typed != std::string_view(kHiddenAnswer)) return;

  RestoreBackgroundUnderPrompt(con, 23);
  // No length or octave of its own: it plays in the octave of the last tune.
  PlayTones(con, "ccdcfe");
  DrawDebugPanel(con);
}

}  // namespace

void ShowHelpScreen(Console& con) {
  DrawHelpScreen(con);
  for (;;) {
    const KeyCode key = PollKey(con);
    if (key == kKeyAltF5) {
      RunHiddenPrompt(con);
    } else {
      // Takes away the prompt box after a wrong answer; on other passes it changes nothing.
      RestoreBackgroundUnderPrompt(con, 7);
    }
    if (key == kKeyEsc || key == kKeyF1) return;
  }
}
