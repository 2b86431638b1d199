// The terminal capabilities of the types the tests compose frames for, as
// their terminfo entries give them.
#pragma once

#include <string>

#include "platform/terminal/terminal_capabilities.h"

// The capabilities of four common terminal types, as their terminfo entries give them.
inline TerminalCapabilities Xterm256() {
  TerminalCapabilities caps;
  caps.colors = TerminalColors::kSixteen;
  caps.backColorErase = true;
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.hpa = "\x1b[%i%p1%dG";
  caps.vpa = "\x1b[%i%p1%dd";
  caps.cuf = "\x1b[%p1%dC";
  caps.cub = "\x1b[%p1%dD";
  caps.cuu = "\x1b[%p1%dA";
  caps.cud = "\x1b[%p1%dB";
  caps.cuf1 = "\x1b[C";
  caps.cub1 = "\b";
  caps.cuu1 = "\x1b[A";
  caps.cud1 = "\n";
  caps.cr = "\r";
  caps.el = "\x1b[K";
  caps.ech = "\x1b[%p1%dX";
  caps.clear = "\x1b[H\x1b[2J";
  caps.sgr0 = "\x1b(B\x1b[m";
  caps.bold = "\x1b[1m";
  caps.dim = "\x1b[2m";
  // Picks one of three forms by colour number: 4 gives 34, 12 gives 94 (9, then 12 - 8), and 16 or
  // more gives 38;5;n.
  caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.smacs = "\x1b(0";
  caps.rmacs = "\x1b(B";
  // Each line-drawing code maps to itself: the terminal takes the same character that names the
  // shape once smacs is in force.
  for (const char c : std::string("`afgjklmnopqrstuvwxyz{|}~")) caps.lineDrawing[c] = c;
  caps.darkGreyDim = true;
  return caps;
}

inline TerminalCapabilities Screen256() {
  TerminalCapabilities caps = Xterm256();
  // Without this, erased cells do not take the current background, so a coloured blank can't be
  // made by erasing.
  caps.backColorErase = false;
  caps.ech.clear();
  caps.clear = "\x1b[H\x1b[J";
  caps.cub1 = "\b";
  caps.cuu1 = "\x1bM";
  caps.sgr0 = "\x1b[m\x0f";
  // SO switches to the G1 set without defining it, so G1 must already hold line drawing, as the
  // emulator's does from the start; SI goes back to G0, which is why sgr0 ends with it too.
  caps.smacs = "\x0e";
  caps.rmacs = "\x0f";
  return caps;
}

inline TerminalCapabilities Linux() {
  TerminalCapabilities caps = Xterm256();
  caps.colors = TerminalColors::kEight;
  caps.clear = "\x1b[H\x1b[J";
  // One digit after the 3, so only colours 0 to 7 make a valid code here.
  caps.setaf = "\x1b[3%p1%dm";
  caps.setab = "\x1b[4%p1%dm";
  caps.sgr0 = "\x1b[m\x0f";
  caps.smacs = "\x0e";
  caps.rmacs = "\x0f";
  return caps;
}

inline TerminalCapabilities Xterm() {
  TerminalCapabilities caps = Xterm256();
  caps.colors = TerminalColors::kEight;
  caps.setaf = "\x1b[3%p1%dm";
  caps.setab = "\x1b[4%p1%dm";
  return caps;
}

// A terminal without colours whose attributes are not ECMA-48 (as vt100 is taken).
inline TerminalCapabilities Plain() {
  TerminalCapabilities caps = Xterm256();
  caps.colors = TerminalColors::kNone;
  caps.ansiAttributes = false;
  // With setaf and setab empty there is no sequence left to send a colour with.
  caps.setaf.clear();
  caps.setab.clear();
  caps.hpa.clear();
  caps.vpa.clear();
  caps.ech.clear();
  caps.clear = "\x1b[H\x1b[J";
  caps.sgr0 = "\x1b[m\x0f";
  caps.smacs = "\x0e";
  caps.rmacs = "\x0f";
  return caps;
}
