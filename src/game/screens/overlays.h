#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "rules/history.h"

namespace keno {

// The overlays over the game screen between rounds: the recall of the last rounds (with its heat
// view of how often each number was drawn) and the player's figures. An overlay covers the whole
// screen and keeps every touch to its own buttons until its Close button or the back key closes
// it; none opens while a round, a quick pick or the session summary is on.
enum class OverlayKind { kRecall, kStats, kAuto };
// What the recall shows: its rounds, the heat view, or the keypad that sets the player's seed.
enum class RecallView { kRounds, kHeat, kSeed };

// Opens the overlay; false, with nothing changed, while one may not open.
bool OpenOverlay(rt::Screen& screen, OverlayKind kind);
bool OverlayOpen(const rt::Screen& screen);
// Closes the overlay that is open; false when none is.
bool CloseOverlay(rt::Screen& screen);
// The texts of the overlay that is open, as OverlayPanel::Texts; none while none is.
std::vector<std::string> OverlayTexts(const rt::Screen& screen);
// The overlay's buttons in the keyboard's order, by name; none while no overlay is open.
std::vector<std::string> OverlayStops(const rt::Screen& screen);

// The panel: its picture over the whole screen and what the overlay shows on it.
class OverlayPanel : public GameObject {
 public:
  static constexpr std::string_view kKind = "Overlay";

  explicit OverlayPanel(OverlayKind kind) : kind_(kind) {}
  OverlayKind kind() const { return kind_; }
  // The recall shows the drawn counts over the board, or the seed's keypad, instead of its
  // rounds.
  RecallView view() const { return view_; }
  void set_view(RecallView view) { view_ = view; }
  bool heat() const { return view_ == RecallView::kHeat; }
  void set_heat(bool on) { view_ = on ? RecallView::kHeat : RecallView::kRounds; }
  // The player seed being typed on the keypad, in decimal digits; `offered` while it is a random
  // one the game offers, which the first key replaces.
  const std::string& seed_entry() const { return entry_; }
  bool seed_offered() const { return offered_; }
  void set_seed_entry(std::string entry, bool offered = false) {
    entry_ = std::move(entry);
    offered_ = offered;
  }
  // The first round on show (0 the newest), at the start of a page of the arrangement in force.
  size_t first_round() const;
  size_t rounds_a_page() const;
  void Page(int by);  // +1 older, -1 newer, held to the rounds there are
  // What the overlay shows now, its texts in the order drawn, for whoever reads rather than
  // looks (the screen reader's layer).
  std::vector<std::string> Texts() const;

 protected:
  void OnCreate() override;
  void OnDraw(rt::DrawList& draw) override;

 private:
  void DrawRecall(rt::DrawList& draw) const;
  void DrawHeat(rt::DrawList& draw) const;
  static void DrawHeatKey(rt::DrawList& draw, const HeatGeometry& g);
  void DrawStats(rt::DrawList& draw) const;
  void DrawSeed(rt::DrawList& draw) const;

  OverlayKind kind_;
  RecallView view_ = RecallView::kRounds;
  std::string entry_;
  bool offered_ = false;
  size_t first_ = 0;
  // What chance alone predicts is worked out once for each count of rounds.
  mutable Count band_rounds_ = -1;
  mutable ChanceBand band_;
};

// The overlay's buttons: Close, and on the recall the switch to the heat view and back (`Heat`)
// and the pages of older and newer rounds (`Older`, `Newer`; refused, and dim, at the end).
class Close : public GameObject {
 public:
  static constexpr std::string_view kKind = "Close";

 protected:
  void OnCreate() override;
  void OnTap() override;
};

class Heat : public GameObject {
 public:
  static constexpr std::string_view kKind = "Heat";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

class Older : public GameObject {
 public:
  static constexpr std::string_view kKind = "Older";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

class Newer : public GameObject {
 public:
  static constexpr std::string_view kKind = "Newer";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

// On the recall's list of rounds, `Seed` turns it to a keypad for the player seed: it offers a
// new random one, which the player may keep or replace digit by digit (`Key0` .. `Key9`, `Rub`
// the last digit, `NewSeed` another random one), and `SetSeed` makes it the seed of the rounds
// to come, kept in the save file, and turns back to the rounds.
class SeedButton : public GameObject {
 public:
  static constexpr std::string_view kKind = "Seed";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

class SeedKey : public GameObject {
 public:
  static constexpr std::string_view kKind = "Key";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
  void OnDraw(rt::DrawList& draw) override;
};

// The 0 key: an object's number 0 names no member of a family, so it is a kind of its own.
class ZeroKey : public SeedKey {
 public:
  static constexpr std::string_view kKind = "Key0";
};

class Rub : public GameObject {
 public:
  static constexpr std::string_view kKind = "Rub";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

class NewSeed : public GameObject {
 public:
  static constexpr std::string_view kKind = "NewSeed";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

class SetSeed : public GameObject {
 public:
  static constexpr std::string_view kKind = "SetSeed";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

// The entry with `digit` after it, or none when that would be no seed (above 2^64 - 1); a lone
// 0 is replaced.
std::optional<std::string> SeedEntryWith(const std::string& entry, int digit);

// The texts of the overlays, for the screen reader's layer and the checks.
// "JAN 31 12:34" by the local clock.
std::string RecallTime(std::int64_t seconds);
// The caption of the heat view, a line at a time.
inline constexpr std::string_view kIndependentLine1 = "EVERY DRAW IS INDEPENDENT:";
inline constexpr std::string_view kIndependentLine2 = "PAST DRAWS DO NOT CHANGE THE NEXT ONE.";
// The key to the heat view's colours, in the order of HeatGeometry::key: a count drawn more often
// than 95% of numbers are by chance alone, one within that band, one drawn less often.
inline constexpr std::array<std::string_view, 3> kHeatKey{"ABOVE THE BAND", "IN THE 95% BAND",
                                                          "BELOW THE BAND"};
// A spot count's exact return (`keno-sim --odds`), without and with the egg bonus.
struct ExactReturn {
  double plain = 0;
  double with_eggs = 0;
};
ExactReturn ExactReturnOf(int spots);
// "92.04%"
std::string PercentText(double fraction);

}  // namespace keno
