#include "screens/help_screen.h"

void ShowHelpScreen(Console& con) { (void)con; }
