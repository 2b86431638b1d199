#include "screens/title_sequence.h"

#include <array>
#include <string_view>

#include "console/delay.h"
#include "screens/title_glyphs.h"

namespace {

enum class ToneOrder { kAfterDrawing, kBeforeDrawing };

// A beat lays the banner glyph of its number (1-4), or the mark.
constexpr int kMark = 0;

// One beat of a pass: its colour, its drawing and tone in the given order,
// then a wait of sceneStep divided by `divisor`.
struct TitleBeat {
  int color;
  int glyph;
  std::string_view tone;
  ToneOrder order;
  float divisor;
};

// The magenta pass: the yellow mark's tone sounds before the mark is laid.
constexpr std::array<TitleBeat, 5> kMagentaPass = {{
    {5, 1, "l25 o3 c", ToneOrder::kAfterDrawing, 3.0f},
    {5, 2, "l25 o3 c", ToneOrder::kAfterDrawing, 3.0f},
    {5, 3, "l25 o2 f", ToneOrder::kAfterDrawing, 4.0f},
    {5, 4, "l25 o2 a", ToneOrder::kAfterDrawing, 4.0f},
    {14, kMark, "l25 o3 c", ToneOrder::kBeforeDrawing, 2.0f},
}};

// The light-blue final pass, with its own melody; here the mark's tone follows the mark.
constexpr std::array<TitleBeat, 5> kFinalPass = {{
    {9, 1, "l25 o3 c", ToneOrder::kAfterDrawing, 3.0f},
    {9, 2, "l25 o2 a", ToneOrder::kAfterDrawing, 4.0f},
    {9, 3, "l25 o2 g", ToneOrder::kAfterDrawing, 4.0f},
    {9, 4, "l25 o2 g", ToneOrder::kAfterDrawing, 4.0f},
    {14, kMark, "l25 o2 f", ToneOrder::kAfterDrawing, 4.0f},
}};

void DrawGlyphOrMark(Console& con, int glyph) {
  if (glyph == kMark) {
    DrawTitleMark(con);
  } else {
    DrawTitleGlyph(con, glyph);
  }
}

// Glyph 1's blanks wipe the banner of the pass before, so each pass builds it
// again from the right.
void PlayPass(Console& con, const std::array<TitleBeat, 5>& pass, float sceneStep) {
  for (const TitleBeat& beat : pass) {
    SetColor(con, beat.color);
    if (beat.order == ToneOrder::kBeforeDrawing) PlayTones(con, beat.tone);
    DrawGlyphOrMark(con, beat.glyph);
    if (beat.order == ToneOrder::kAfterDrawing) PlayTones(con, beat.tone);
    Delay(con, sceneStep / beat.divisor);
  }
}

}  // namespace

void PlayTitleSequence(Console& con, float sceneStep) {
  ClearScreen(con);
  for (int pass = 1; pass <= 3; ++pass) DrawTitlePass(con, sceneStep);
  PlayPass(con, kFinalPass, sceneStep);
  // The last frame stays up until the selection screen is drawn over it.
}

void DrawTitlePass(Console& con, float sceneStep) {
  PlayPass(con, kMagentaPass, sceneStep);
}
