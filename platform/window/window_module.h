// The window as a module of its own (brawlomatic-window.so), opened only when
// the game is played in a window. The program reaches the window through these
// entries and through the Display, KeySource and Clock it is, nothing else.
#pragma once

#include <functional>
#include <string>

#include "platform/window/window.h"

using DisplayGoneWords = std::function<void(const std::string&)>;

inline constexpr char kWindowModuleFile[] = "brawlomatic-window.so";
inline constexpr char kOpenWindowEntry[] = "brawl_open_window";
inline constexpr char kHoldLastFrameEntry[] = "brawl_hold_last_frame";
inline constexpr char kCloseWindowEntry[] = "brawl_close_window";
inline constexpr char kWhenDisplayGoneEntry[] = "brawl_when_display_gone";

extern "C" {
// Opens the window, or throws WindowError as the Window does.
Window* brawl_open_window(const WindowSettings* settings);
void brawl_hold_last_frame(Window* window);
void brawl_close_window(Window* window);
// What to do, before the display library ends the program, when the display goes away.
void brawl_when_display_gone(Window* window, const DisplayGoneWords* lastWords);
}
using OpenWindowEntry = Window* (*)(const WindowSettings*);
using WindowEntry = void (*)(Window*);
using WhenDisplayGoneEntry = void (*)(Window*, const DisplayGoneWords*);
