#include "game/catalog.h"

#include <array>

#include "rules/game_rules.h"

namespace keno {
namespace {

struct Entry {
  const char* name;
  int frames;
  double width;
  double height;
  double origin_x = 0;
  double origin_y = 0;
  rt::Rect box = {};     // empty: the whole frame
  const char* art = "";  // another picture's art drawn at this size; empty: its own
};

// Sizes are logical pixels. A name ending in "Portrait" is the portrait arrangement's own version
// of the picture without it.
constexpr std::array kPictures{
    Entry{"sBgStart", 1, 960, 600, 0, 0, {0, 0, 0, 0}},
    Entry{"sBgGame", 1, 960, 600},
    Entry{"sGamePanels", 1, 960, 600, 0, 0, {0, 0, 0, 0}},
    Entry{"sStartPanels", 1, 960, 600, 0, 0, {0, 0, 0, 0}},
    Entry{"sNormal", 4, 62, 47},  // Unmarked, Marked, Hit, Drawn
    // The marker stands at its cell's x + 7 and must touch that cell and no other.
    Entry{"sWheel", 8, 48, 47, 0, 0, {6, 6, 36, 35}},
    Entry{"sQuickPick", 2, 120, 50},
    Entry{"sErase", 2, 120, 50},
    Entry{"sBetOne", 2, 120, 50},
    Entry{"sBetMax", 2, 120, 50},
    Entry{"sStartRoll", 2, 150, 50},
    Entry{"sSpeedPick", kDrawSpeeds, 120, 50},  // a frame for each draw speed
    // The credit field and the speaker take touches a pixel beyond their art each way: 46
    // pixels are 24 CSS pixels on the smallest phone on its side (568 x 320).
    Entry{"sOpenButtonLong", 1, 240, 44, 0, 0, {0, -1, 240, 46}},
    Entry{"sHomeButton", 1, 56, 50},
    Entry{"sSpeaker", 2, 44, 44, 0, 0, {-1, -1, 46, 46}},
    Entry{"sDe1", 2, 100, 70},
    Entry{"sDe2", 2, 100, 70},
    Entry{"sDe5", 2, 100, 70},
    Entry{"sDe10", 2, 100, 70},
    Entry{"sDe25", 2, 100, 70},
    Entry{"sDe50", 2, 100, 70},
    Entry{"sDe100", 2, 100, 70},
    Entry{"sPlay", 4, 260, 90},
    Entry{"sExitApp", 1, 160, 56},
    Entry{"sBall", 2, 40, 40},  // plain, hit
    // The bar stands at x 80; only its right part, under both drop columns, stops balls.
    Entry{"sFalseTop", 1, 200, 8, 0, 0, {120, 0, 80, 8}},
    Entry{"sEgg", 16, 24, 30},  // whole, then a hatched chick
    Entry{"sCrown", 4, 190, 96},
    Entry{"sAlien", 4, 190, 96},
    Entry{"sSpider", 4, 36, 36},
    Entry{"sPterodactyl", 4, 100, 56},
    Entry{"sBonusFlash", 4, 150, 44},
    Entry{"sBonusText", 6, 180, 32},
    Entry{"sBurst", 10, 180, 180, 90, 90},     // a firework, standing at its centre
    Entry{"sWinBanner", 4, 560, 28, 280, 14},  // BIG WIN!, EGG BONUS!: two frames each
    Entry{"sWinBannerPortrait", 4, 400, 18, 200, 9},
    Entry{"sAdTransparent", 1, 960, 600},
    Entry{"sAdContinue", 1, 160, 56},
    Entry{"sAdSpinner", 8, 64, 64, 32, 32},
    Entry{"sHouseBanner", 1, 320, 50},
    Entry{"sHouseInterstitial", 1, 960, 600},
    // Auto-play (enabled, dim, running), the recall and the figures take touches 68 pixels each
    // way, 44 CSS pixels on a phone held on its side; their art is 6 pixels shorter at the top,
    // so that under the board it keeps clear of the board's frame.
    Entry{"sAuto", 3, 68, 62, 0, 0, {0, -6, 68, 68}},
    Entry{"sHistory", 2, 68, 62, 0, 0, {0, -6, 68, 68}},
    Entry{"sStats", 2, 68, 62, 0, 0, {0, -6, 68, 68}},
    // Auto-play's panel: a choice (unchosen, chosen) and the start (dim until a loss limit is
    // chosen).
    Entry{"sAutoChoice", 2, 130, 68},
    Entry{"sAutoGo", 2, 200, 68},
    // The overlays: the panel, Close, the heat view's switch (to it, back to the rounds) and the
    // recall's pages.
    Entry{"sOverlay", 1, 960, 600},
    Entry{"sClose", 1, 120, 68},
    Entry{"sHeat", 2, 120, 68},
    Entry{"sOlder", 2, 120, 68},
    Entry{"sNewer", 2, 120, 68},
    Entry{"sSeed", 1, 120, 68},
    Entry{"sKey", 2, 120, 68},  // a digit of the seed's keypad, drawn over it
    Entry{"sRub", 2, 120, 68},
    Entry{"sNewSeed", 1, 120, 68},
    Entry{"sSetSeed", 2, 120, 68},
    // The portrait arrangement's versions: its screens and overlay, the board's square cells,
    // the tube across the screen with smaller balls, and buttons at least 48 pixels each way.
    Entry{"sBgStartPortrait", 1, 420, 850},
    Entry{"sBgGamePortrait", 1, 420, 850},
    Entry{"sGamePanelsPortrait", 1, 420, 850, 0, 0, {0, 0, 0, 0}},
    Entry{"sStartPanelsPortrait", 1, 420, 850, 0, 0, {0, 0, 0, 0}},
    Entry{"sAdTransparentPortrait", 1, 420, 850},
    Entry{"sNormalPortrait", 4, 48, 48},
    Entry{"sBallPortrait", 2, 30, 30},
    // The bar stands across both lanes at the tube's far end.
    Entry{"sFalseTopPortrait", 1, 6, 60},
    Entry{"sSpeakerPortrait", 2, 48, 48, 0, 0, {}, "sSpeaker"},
    Entry{"sHomeButtonPortrait", 1, 48, 48},
    Entry{"sOpenButtonLongPortrait", 1, 240, 48},
    Entry{"sCrownPortrait", 4, 95, 48, 0, 0, {}, "sCrown"},
    Entry{"sAlienPortrait", 4, 95, 48, 0, 0, {}, "sAlien"},
    // Their own art, with a smaller icon, so that the word stays legible.
    Entry{"sAutoPortrait", 3, 48, 48},
    Entry{"sHistoryPortrait", 2, 48, 48},
    Entry{"sStatsPortrait", 2, 48, 48},
    Entry{"sAutoChoicePortrait", 2, 116, 48, 0, 0, {}, "sAutoChoice"},
    Entry{"sAutoGoPortrait", 2, 200, 54},
    Entry{"sOverlayPortrait", 1, 420, 850},
    Entry{"sClosePortrait", 1, 98, 54, 0, 0, {}, "sClose"},
    Entry{"sHeatPortrait", 2, 98, 54, 0, 0, {}, "sHeat"},
    Entry{"sOlderPortrait", 2, 98, 54, 0, 0, {}, "sOlder"},
    Entry{"sNewerPortrait", 2, 98, 54, 0, 0, {}, "sNewer"},
    Entry{"sSeedPortrait", 1, 98, 54, 0, 0, {}, "sSeed"},
    Entry{"sKeyPortrait", 2, 98, 54, 0, 0, {}, "sKey"},
    Entry{"sRubPortrait", 2, 98, 54, 0, 0, {}, "sRub"},
    Entry{"sNewSeedPortrait", 1, 98, 54, 0, 0, {}, "sNewSeed"},
    Entry{"sSetSeedPortrait", 2, 98, 54, 0, 0, {}, "sSetSeed"},
};

}  // namespace

void RegisterCatalog(rt::Runtime& runtime) {
  for (const Entry& entry : kPictures) {
    runtime.pictures().Add(rt::Picture{entry.name, entry.frames, entry.width, entry.height,
                                       entry.origin_x, entry.origin_y, entry.box, entry.art});
  }
  auto& fonts = runtime.fonts();
  fonts.clear();
  fonts.push_back({"DejaVuSans-Bold", 26});                   // kFontScreen
  fonts.push_back({"DejaVuSans-Bold", 15});                   // kFontLabel
  fonts.push_back({"DejaVuSans-Bold", 30});                   // kFontDenom
  fonts.push_back({"DejaVuSans-Bold", kValueFonts[0].size});  // kFontValue
  fonts.push_back({"DejaVuSans-Bold", 20});                   // kFontCell
  fonts.push_back({"DejaVuSans-Bold", 16});                   // kFontBall
  // The smaller value sizes follow, under the ids kValueFonts gives them.
  for (size_t i = 1; i < kValueFonts.size(); ++i) {
    fonts.push_back({"DejaVuSans-Bold", kValueFonts[i].size});
  }
  fonts.push_back({"DejaVuSans-Bold", 19});  // kFontSummaryTitle
  fonts.push_back({"DejaVuSans-Bold", 22});  // kFontSummary
  fonts.push_back({"DejaVuSans-Bold", 13});  // kFontBallSmall
}

}  // namespace keno
