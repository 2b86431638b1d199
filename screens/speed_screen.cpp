/*
 * Draws a box of three choices, waits for one key and overwrites the caller's delays with that
 * choice's set.
 */
#include "screens/speed_screen.h"

#include <string_view>

#include "console/blue_screen.h"

DelaySettings SettingsForChoice(int choice) {
  switch (choice) {
    case 1:
      return {700, 200, 200, 300, 1000, 400};
    case 3:
      return {7000, 2000, 200000, 30000, 100000, 40000};
    // Choice 2, and also any number outside 1 to 3.
    default:
      return {3000, 750, 50000, 10000, 30000, 10000};
  }
}

int SpeedChoiceForKey(char key) {
  if (key == '1') return 1;
  if (key == '3') return 3;
  return 2;
}

void ChooseSpeed(Console& con, DelaySettings& settings) {
  ClearScreen(con);
  DrawBlueBackground(con);
  constexpr std::string_view kBox[] = {
      "╔════════════════════════════╗"_cp,
      "║   Your computer speed is   ║"_cp,
      "║ 1) 286   2) 486   3) 32bis ║"_cp,
      "╚════════════════════════════╝"_cp,
  };
  DrawShadowedBox(con, 10, 26, kBox);

  const std::string key = ReadKeys(con, 1);
  // Were the string empty, key[0] would be the null character, which also selects choice 2.
  settings = SettingsForChoice(SpeedChoiceForKey(key[0]));
}
