// How much room the screen gives a fighter's texts: the screens draw them in
// this room, and --check measures a fighter file against it.
#pragma once

// The selection screen's box after "Name:" holds 15 columns of a name.
inline constexpr int kNameBox = 15;

// A hit flies four characters of the attack (all of a shorter one).
inline constexpr int kAttackLength = 4;

// A knockout's last words stand on row 10: a left loser's start above its
// head, a right loser's end above its head, and the wipe of the row after them
// blanks from column 22 on, as far as each side's words reach.
inline constexpr int kLeftQuoteColumn = 29;
inline constexpr int kRightQuoteEnd = 58;
inline constexpr int kQuoteWipeColumn = 22;
inline constexpr int kLeftQuoteWipe = 39;
inline constexpr int kRightQuoteWipe = 38;
// So much of the last words the wipe clears: longer ones leave letters behind.
inline constexpr int kLeftQuoteRoom = kQuoteWipeColumn + kLeftQuoteWipe - kLeftQuoteColumn;
inline constexpr int kRightQuoteRoom = kRightQuoteEnd - kQuoteWipeColumn + 1;
static_assert(kLeftQuoteRoom == 32 && kRightQuoteRoom == 37);
