// Must not compile: the euro sign has no code page 437 glyph, so a game text
// holding it is refused while building instead of showing a wrong character.
#include "console/cp437.h"

constexpr std::string_view kText = "5 €"_cp;
