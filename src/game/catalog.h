#pragma once

#include <array>

#include "runtime/picture.h"
#include "runtime/runtime.h"

namespace keno {

// The fonts the game draws text with, all one face. The start screen's two lines use kFontScreen;
// the game screen's labels, denomination label and values each have their own size; the session
// summary sets its title a little smaller than its two lines of amounts, so that those two lines
// keep air between them and the amounts stay the largest lettering on the panel.
inline constexpr rt::FontId kFontScreen = 0;
inline constexpr rt::FontId kFontLabel = 1;
inline constexpr rt::FontId kFontDenom = 2;
inline constexpr rt::FontId kFontValue = 3;
inline constexpr rt::FontId kFontCell = 4;
inline constexpr rt::FontId kFontBall = 5;

// The value style in falling sizes: a value too long for its field at the first is drawn in the
// largest that fits, so that no amount runs over its field.
struct SizedFont {
  rt::FontId font;
  double size;  // pixels
};
inline constexpr std::array<SizedFont, 4> kValueFonts{
    {{kFontValue, 18}, {6, 14}, {7, 12}, {8, 10}}};
// After the smaller value sizes.
inline constexpr rt::FontId kFontSummaryTitle = 9;
inline constexpr rt::FontId kFontSummary = 10;
// The numbers on the portrait tube's smaller balls.
inline constexpr rt::FontId kFontBallSmall = 11;

// Drawing layers, bottom to top. Objects of one layer are drawn in the order they were made.
inline constexpr int kLayerBackdrop = -100;
inline constexpr int kLayerCritters = -50;  // wandering decorations, under everything that matters
inline constexpr int kLayerPanels = -40;    // the cards and bars the texts stand on
inline constexpr int kLayerBoard = 0;       // cells, buttons, eggs
inline constexpr int kLayerMarker = 1;
inline constexpr int kLayerScreenText = 3;  // the controllers' texts, over the buttons they label
inline constexpr int kLayerBall = 4;
// The square buttons beside the round's own: one stands at the tube's mouth in landscape, and the
// balls drop from under it.
inline constexpr int kLayerOverBalls = 5;
inline constexpr int kLayerBadge = 6;
inline constexpr int kLayerFlyer = 7;
inline constexpr int kLayerCelebration = 8;  // fireworks after the biggest wins
inline constexpr int kLayerOverlay = 50;     // the session summary covers the whole game
inline constexpr int kLayerOverlayControl = 51;

// Registers every picture the game shows (sizes, frames and collision boxes) and its fonts. The
// art for each picture is assets/pictures/<name>.svg, a strip of its frames side by side.
void RegisterCatalog(rt::Runtime& runtime);

}  // namespace keno
