#pragma once

#include <string_view>

#include "game/game.h"
#include "rules/money.h"

namespace keno {

// What the bottom bar's PAID and CREDIT fields show: the game's own values, or, for a second
// after a win, values counting up to them.
struct BarMoney {
  double paid = 0;     // credits won by the last round
  double credits = 0;  // the credit count
  Cents credit;
  bool operator==(const BarMoney& other) const = default;
};
BarMoney BarMoneyOf(const GameState& state);

inline constexpr int kCountUpFrames = rt::Runtime::kFramesPerSecond;
// Wins of at least this many times the bet get the fireworks, as do wins raised by the eggs.
inline constexpr double kFireworksTimesBet = 100;
// The fireworks last longer the bigger the win: 1.5 s at 100 times the bet (and for an egg
// bonus below that), growing with the win's order of magnitude to 4 s at 1,000 times and more.
inline constexpr int kShortestFireworksFrames = 90;
inline constexpr int kLongestFireworksFrames = 240;
inline constexpr double kLongestFireworksTimesBet = 1000;
int FireworksFrames(double times_bet);

// The show after a winning settlement, beside the rules: it reads the game state and never
// changes it. PAID and CREDIT count up from their values before the settlement to the new ones
// over a second, and the biggest wins get fireworks over the board. The round has already ended
// when it starts, so nothing waits for it; a change of what the fields show (the next Start, a
// Bet press, the credit field switched) or of the bet ends it at once, and leaving the screen
// discards it.
class Celebration : public GameObject {
 public:
  static constexpr std::string_view kKind = "Celebration";

  // What the fields show in this frame.
  BarMoney Shown() const;

  // Sets the values the count starts from; the ones it ends on are the game's at creation.
  void CountFrom(const BarMoney& before) { from_ = before; }

 protected:
  void OnCreate() override;
  void OnStep() override;

 private:
  // The values whose change ends the show: what the fields show, and the bet.
  struct Watched {
    BarMoney money;
    int showcredits = 0;
    int bet = 0;
    bool runthru = false;
    bool operator==(const Watched& other) const = default;
  };
  static Watched WatchedOf(const GameState& state);
  bool StateMovedOn() const { return !(WatchedOf(state()) == at_win_); }
  // Whether fireworks or their sign are still on show.
  bool FireworksOnShow() const;

  BarMoney from_;
  Watched at_win_;
  int frames_ = 0;
};

// One firework: it waits its turn hidden, plays its frames once, tinted, and goes. Not drawn
// while motion is calm.
class WinBurst : public GameObject {
 public:
  static constexpr std::string_view kKind = "WinBurst";
  // Its first picture frames are a bright flash this far round its centre: they stand clear of
  // every hit number.
  static constexpr int kFlashPictureFrames = 3;
  static constexpr double kFlashRadius = 44;
  // Game frames from its first picture frame until it is gone.
  static constexpr int kFrames = 29;

  void Launch(int delay_frames, rt::Color tint);

 protected:
  void OnCreate() override;
  void OnTimer(int index) override;
  void OnDraw(rt::DrawList& draw) override;

 private:
  enum Timer : int { kShow = 0, kGone = 1 };
  rt::Color tint_;
};

// The sign while the fireworks go off, its bulbs chasing: "BIG WIN!" for a win of at least 100
// times the bet, else "EGG BONUS!". It stands in the strip between the board's two halves, over
// the prompt, and so covers no number. While motion is calm its bulbs stand still.
class WinBanner : public GameObject {
 public:
  static constexpr std::string_view kKind = "WinBanner";

  enum class Reason : int { kBigWin = 0, kEggBonus = 1 };
  // On show for `frames`, until the last firework has faded.
  void Show(Reason reason, int frames);

 protected:
  void OnCreate() override;
  void OnStep() override;
  void OnTimer(int index) override;
  void OnDraw(rt::DrawList& draw) override;

 private:
  int first_frame_ = 0;
  int frames_ = 0;
};

// Whether a settled round gets the fireworks: a win of at least 100 times the bet, or a win
// multiplied by two or three cracked eggs.
bool EarnsFireworks(const GameState& state);

// Starts the show for a round just settled, given what the fields showed before the settlement;
// nothing for a lost round, or when the game's celebrations are switched off. Where the
// fireworks go off comes from a generator of the show's own, seeded by the round's draw and the
// frame: the game's generator is the rules' alone, and a replay shows the same show.
void CelebrateSettlement(rt::Screen& screen, Game& game, const BarMoney& before);

}  // namespace keno
