// A long run of a restless player: quick picks, hand-marked numbers, bets raised and reset, the
// speed changed, the denomination changed on the start screen, rounds left half-way. After every
// frame the board, its markers, the draw and the money must agree. KENO_SOAK_ROUNDS sets how many
// rounds are settled (5000 unless told; 1000 under AddressSanitizer), KENO_SOAK_SEED the player
// and the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "game/board/marking.h"
#include "rules/game_rules.h"
#include "support/game_harness.h"
#include "support/money_checks.h"

namespace keno {
namespace {

// A frame under AddressSanitizer costs about ten times as much: fewer rounds there unless told.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultRounds = 1000;
#else
constexpr long kDefaultRounds = 5000;
#endif

long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atol(value) : fallback;
}

bool IsMarked(keno::CellState cell) {
  return cell == keno::cell::kMarked || cell == keno::cell::kHit;
}

// Watches the game frame by frame; each check returns what is wrong, or nothing.
class Invariants {
 public:
  explicit Invariants(testing::GameHarness& h)
      : h_(h), credit_(h.state().credit), settled_(h.state().wins + h.state().losses) {}

  std::string Check() {
    std::ostringstream fault;
    const GameState& s = h_.state();
    CheckMoney(fault);
    if (h_.screen().name() != kClassicRoom) {
      was_picking_ = was_over_ = false;
      return "";
    }
    // A quick pick sets the count first and places its numbers one a frame: the marks agree
    // again in the frame it completes.
    if (!QuickPickRunning(h_.screen())) {
      int marked = 0;
      for (int k = 1; k <= kNumbers; ++k) marked += IsMarked(s.n[static_cast<size_t>(k)]) ? 1 : 0;
      if (s.numberspicked != marked) {
        fault << "numberspicked " << s.numberspicked << " but " << marked << " cells marked; ";
      }
      CheckWheels(marked, fault);
    }
    if (was_picking_ == 0 && s.ispicking == 1) CheckRoundStart(fault);
    if (was_over_ == 0 && s.gameover == 1) CheckDraw(fault);
    was_picking_ = s.ispicking;
    was_over_ = s.gameover;
    return fault.str();
  }

  long rounds_started() const { return rounds_started_; }
  long draws_checked() const { return draws_checked_; }
  Cents lowest_credit_after_debit() const { return lowest_credit_; }

 private:
  // From one frame to the next the credit changes only by a Start touch or a settlement, to the
  // cent, and the file holds it after each. A round left half-way keeps its debit.
  void CheckMoney(std::ostringstream& fault) {
    const GameState& s = h_.state();
    const Count settled = s.wins + s.losses;
    const bool started = money_picking_ == 0 && s.ispicking == 1;
    Cents expected = credit_;
    if (started) expected = testing::CreditAfterStart(credit_, BetCost(s));
    if (settled != settled_) expected += PaidMoney(s);
    if (s.credit != expected) {
      fault << "credit " << DollarText(s.credit) << " where " << DollarText(expected)
            << " was due; ";
    }
    if (started || settled != settled_) {
      fault << testing::FileCreditFault(h_.runtime().storage(), s.credit);
    }
    credit_ = s.credit;
    settled_ = settled;
    money_picking_ = s.ispicking;
  }

  // One Wheel on each marked cell, standing at the cell's position moved 7 to the right.
  void CheckWheels(int marked, std::ostringstream& fault) {
    std::set<std::pair<double, double>> wheels;
    int count = 0;
    h_.screen().ForEach<Wheel>([&](const Wheel& wheel) {
      wheels.insert({wheel.x(), wheel.y()});
      ++count;
    });
    if (count != marked) fault << count << " wheels on " << marked << " marked cells; ";
    for (int k = 1; k <= kNumbers; ++k) {
      if (!IsMarked(h_.state().n[static_cast<size_t>(k)])) continue;
      const Point cell = LandscapeArrangement().board.Cell(k);
      if (wheels.count({cell.x + 7, cell.y}) == 0) fault << "no wheel on number " << k << "; ";
    }
  }

  // The frame of a Start touch: a clean board and the bet taken.
  void CheckRoundStart(std::ostringstream& fault) {
    const GameState& s = h_.state();
    ++rounds_started_;
    for (int k = 1; k <= kNumbers; ++k) {
      const keno::CellState cell = s.n[static_cast<size_t>(k)];
      if (cell == keno::cell::kHit || cell == keno::cell::kDrawn) {
        fault << "number " << k << " is still hit or drawn as a round starts; ";
      }
    }
    if (s.credit < Dollars(40)) fault << "credit " << DollarText(s.credit) << " after the debit; ";
    lowest_credit_ = std::min(lowest_credit_, s.credit);
  }

  // The frame the draw ends: 20 distinct balls, each one cell hit or drawn.
  void CheckDraw(std::ostringstream& fault) {
    const GameState& s = h_.state();
    ++draws_checked_;
    std::set<int> balls;
    for (int slot = 1; slot <= kDrawSlots; ++slot) {
      const int ball = s.z[static_cast<size_t>(slot)];
      if (ball >= 1 && ball <= kNumbers) balls.insert(ball);
    }
    if (balls.size() != kDrawSlots) fault << balls.size() << " distinct balls drawn; ";
    int hit = 0;
    for (int ball : balls) {
      const keno::CellState cell = s.n[static_cast<size_t>(ball)];
      if (cell == keno::cell::kHit) ++hit;
      if (cell != keno::cell::kHit && cell != keno::cell::kDrawn) {
        fault << "ball " << ball << " left its cell " << static_cast<int>(cell) << "; ";
      }
    }
    if (s.hit != hit) fault << "hit " << s.hit << " but " << hit << " hit cells; ";
  }

  testing::GameHarness& h_;
  bool was_picking_ = false;
  bool was_over_ = false;
  long rounds_started_ = 0;
  long draws_checked_ = 0;
  bool money_picking_ = false;
  Cents credit_;
  Count settled_ = 0;
  Cents lowest_credit_ = kMostMoney;
};

class Player {
 public:
  Player(testing::GameHarness& h, Invariants& invariants, unsigned seed)
      : h_(h), invariants_(invariants), chance_(seed) {}

  // Runs one frame and its checks; false once something was wrong.
  bool Frame() {
    h_.Frames(1);
    ++frames_;
    const std::string fault = invariants_.Check();
    if (!fault.empty() && fault_.empty()) {
      fault_ = "frame " + std::to_string(frames_) + ": " + fault;
    }
    return fault_.empty();
  }
  bool Tap(const std::string& name) {
    h_.Tap(name);
    return Frame();
  }
  bool Idle() {
    for (int frame = 0; frame < 20000; ++frame) {
      if (h_.state().ispicking == 0 && !QuickPickRunning(h_.screen())) return true;
      if (!Frame()) return false;
    }
    fault_ = "the game never came to rest";
    return false;
  }

  // Gets the board and the bet ready as a player might, then touches Start.
  bool PlayOneRound() {
    GameState& s = h_.state();
    const int choice = Uniform(0, 99);
    if (choice < 2 && !ChangeDenomination()) return false;
    if (Uniform(0, 49) == 0 && !Tap("SpeedPick")) return false;
    // A Bet press unlocks the board after a round; the cells wait for one.
    const int bet = Uniform(0, 19);
    if ((bet < 4 || s.bet == 0 || choice < 20) && !Tap("BetOne")) return false;
    if (bet == 4 && !Tap("BetMax")) return false;
    if (choice < 20) {
      if (!Tap("Erase")) return false;
      const int spots = Uniform(2, 10);
      for (int taps = 0; s.numberspicked < spots; ++taps) {
        if (taps == 1000) {
          fault_ = "the cells refuse to be marked";
          return false;
        }
        if (!Tap("Normal" + std::to_string(Uniform(1, kNumbers)))) return false;
      }
    } else if (choice < 75 || s.numberspicked < 2) {
      if (!Tap("QuickPick") || !Idle()) return false;
    }
    const Count settled = s.wins + s.losses;
    if (!Tap("StartRoll")) return false;
    if (s.ispicking != 1) {
      fault_ = "Start refused with bet " + std::to_string(s.bet) + " and " +
               std::to_string(s.numberspicked) + " spots";
      return false;
    }
    if (Uniform(0, 49) == 0) return LeaveHalfWay();
    if (!Idle()) return false;
    if (s.wins + s.losses != settled + 1) {
      fault_ = "a round ended without one settlement";
      return false;
    }
    ++settled_;
    return true;
  }

  long settled() const { return settled_; }
  long left_half_way() const { return left_half_way_; }
  long frames() const { return frames_; }
  const std::string& fault() const { return fault_; }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(chance_); }

  bool ChangeDenomination() {
    constexpr std::array<int, 7> kCents{1, 2, 5, 10, 25, 50, 100};
    h_.headless().PressBack();
    return Frame() && Tap("De" + std::to_string(kCents[static_cast<size_t>(Uniform(0, 6))])) &&
           Tap("Play");
  }

  // The back key at some moment of the round, and straight back to the board.
  bool LeaveHalfWay() {
    const int frames = Uniform(0, 600);
    for (int frame = 0; frame < frames && h_.state().ispicking == 1; ++frame) {
      if (!Frame()) return false;
    }
    h_.headless().PressBack();
    ++left_half_way_;
    return Frame() && Tap("Play");
  }

  testing::GameHarness& h_;
  Invariants& invariants_;
  std::mt19937 chance_;
  long settled_ = 0;
  long left_half_way_ = 0;
  long frames_ = 0;
  std::string fault_;
};

TEST(Soak, ARestlessPlayerNeverBreaksTheBoardTheDrawOrTheMoney) {
  const auto seed = static_cast<unsigned>(FromEnvironment("KENO_SOAK_SEED", 2024));
  testing::GameHarness h(seed);
  h.runtime().storage().set_durable(false);
  h.Launch();
  Invariants invariants(h);
  Player player(h, invariants, seed + 1);
  // Mostly the fastest speed, where the most rounds fit in the time.
  ASSERT_TRUE(player.Frame() && player.Tap("Play") && player.Tap("SpeedPick") &&
              player.Tap("SpeedPick"))
      << player.fault();
  const long rounds = FromEnvironment("KENO_SOAK_ROUNDS", kDefaultRounds);
  while (player.settled() < rounds) {
    ASSERT_TRUE(player.PlayOneRound())
        << player.fault() << " (after " << player.settled() << " settled rounds)";
  }
  EXPECT_GE(invariants.draws_checked(), player.settled());
  EXPECT_LE(invariants.draws_checked(), player.settled() + player.left_half_way());
  EXPECT_EQ(invariants.rounds_started(), player.settled() + player.left_half_way());
  RecordProperty("rounds_settled", std::to_string(player.settled()));
  std::printf(
      "%ld rounds settled, %ld left half-way, %ld frames checked, lowest credit after a "
      "debit %s, credit now %s\n",
      player.settled(), player.left_half_way(), player.frames(),
      DollarText(invariants.lowest_credit_after_debit()).c_str(),
      DollarText(h.state().credit).c_str());
}

}  // namespace
}  // namespace keno
