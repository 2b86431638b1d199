// Text from outside the game (file names, the fighter file's items, the
// command line, the environment) as a message may quote it: every character a
// terminal would act on or that hides what the text says is written out, so a
// message can neither drive the player's terminal nor mislead.
#pragma once

#include <string>
#include <string_view>

// Whether a line end is kept as it is (a message of several lines) or written out.
enum class LineEnds { kEscaped, kKept };

// The text, taken as UTF-8, with what cannot be shown written out: C0 controls
// as "\e", "\t" or "\xNN" ("\x0a" for a line end unless kept), DEL as "\x7f",
// C1 controls, bidirectional marks, overrides and isolates and zero-width
// characters as "U+XXXX", and each byte that is not UTF-8 as "\xNN". Everything
// else is left as it is, so writing a text out twice changes nothing more.
std::string ShowOutsideText(std::string_view text, LineEnds lineEnds = LineEnds::kEscaped);
