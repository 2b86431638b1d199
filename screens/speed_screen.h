// The speed screen: asks how fast the computer is, once at start-up, and
// chooses the six delay lengths from the answer.
#pragma once

#include "console/console.h"
#include "console/delay.h"

// The settings of choice 1 ("286"), 2 ("486") or 3 ("32bis").
DelaySettings SettingsForChoice(int choice);

// The choice a key on the speed screen makes: "1", "2", "3", and 2 for any other key.
int SpeedChoiceForKey(char key);

// The speed screen: asks how fast the computer is and fills the settings.
void ChooseSpeed(Console& con, DelaySettings& settings);
