/*
 * Draws the speed menu, waits for a key and overwrites the caller's delay settings with the set it
 * picks; keys other than 1 and 3 pick the middle one.
 */
#include "console/speed_screen.h"

DelaySettings SettingsForChoice(int choice) {
  // Values fill DelaySettings in declaration order, so reordering its fields would swap delays
  // unnoticed.
  switch (choice) {
    case 1:
      return {700, 200, 200, 300, 1000, 400};
    case 3:
      return {7000, 2000, 200000, 30000, 100000, 40000};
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
  SetColor(con, 1);
  SetCursor(con, 1, 1);
  for (int row = 1; row <= 23; ++row) PrintLine(con, RepeatCode("▓"_cp, 80));

  SetColor(con, 11);
  SetCursor(con, 10, 26);
  PrintLine(con, "╔════════════════════════════╗"_cp);
  SetCursor(con, 11, 26);
  PrintLine(con, "║   Your computer speed is   ║"_cp);
  SetCursor(con, 12, 26);
  PrintLine(con, "║ 1) 286   2) 486   3) 32bis ║"_cp);
  SetCursor(con, 13, 26);
  PrintLine(con, "╚════════════════════════════╝"_cp);

  // The box covers columns 26 to 55, so its shadow takes column 56, then row 14 from 27 to 56.
  SetColor(con, 1);
  for (int row = 11; row <= 13; ++row) {
    SetCursor(con, row, 56);
    PrintLine(con, "░"_cp);
  }
  SetCursor(con, 14, 27);
  PrintLine(con, RepeatCode("░"_cp, 30));

  const std::string key = ReadKeys(con, 1);
  settings = SettingsForChoice(SpeedChoiceForKey(key[0]));
}
