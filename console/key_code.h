// Keys as the game tests them: an empty text (no key), one character (Enter 13,
// Esc 27, the space bar, letters and digits as typed), or code 0 followed by the
// scan code for keys without a character (cursor keys, F1, Alt+F5).
#pragma once

#include <string>

using KeyCode = std::string;

inline const KeyCode kNoKey;
inline const KeyCode kKeyEnter = "\r";
inline const KeyCode kKeyEsc = "\x1b";
inline const KeyCode kKeySpace = " ";
inline const KeyCode kKeyF1 = std::string("\0;", 2);     // scan code 59
inline const KeyCode kKeyUp = std::string("\0H", 2);     // 72
inline const KeyCode kKeyDown = std::string("\0P", 2);   // 80
inline const KeyCode kKeyLeft = std::string("\0K", 2);   // 75
inline const KeyCode kKeyRight = std::string("\0M", 2);  // 77
inline const KeyCode kKeyAltF5 = std::string("\0l", 2);  // 108
