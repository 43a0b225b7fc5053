#pragma once

#include <optional>
#include <string_view>

#include "rules/money.h"
#include "rules/round_record.h"

namespace keno {

// Auto-play's choices: how many rounds (5, 10 or 25), the loss that stops the run (a quarter or
// half of the credit it started with; it must be chosen) and the single win that stops it (10 or
// 100 times the bet, or none).
struct AutoChoices {
  int rounds = 10;
  int loss_percent = 0;  // 25 or 50; 0 while not chosen
  int win_times = 0;     // 10 or 100; 0 for no stop on a win
};
inline constexpr int kAutoRoundChoices[] = {5, 10, 25};
inline constexpr int kAutoLossChoices[] = {25, 50};
inline constexpr int kAutoWinChoices[] = {0, 10, 100};

// Whether the choices can start a run: a round count and a loss limit of their values.
bool AutoChoicesComplete(const AutoChoices& choices);

// Why a run stopped.
enum class AutoStop {
  kRoundsDone,
  kLossLimit,
  kBigWin,
  kEggBonus,
  kCannotPay,   // the credit cannot pay the next bet without the top-up
  kAsked,       // the player touched the control, the board, a Bet button
  kBackground,  // the game left the foreground
  kLeft,        // the player left the game screen
  kRefused,     // the next round would not start
};
std::string_view AutoStopName(AutoStop stop);

// A run under way.
struct AutoRun {
  AutoChoices choices;
  int rounds_left = 0;
  std::optional<Cents> start_credit;  // the first round's credit before its bet
  bool stop_asked = false;
};

AutoRun StartAutoRun(const AutoChoices& choices);

// After each settled round of the run: counts it and says whether the run stops before the next
// one, and why. `credit` is the credit now and `next_bet` what the next round's bet costs.
std::optional<AutoStop> AfterAutoRound(AutoRun& run, const RoundRecord& record, Cents credit,
                                       Cents next_bet);

}  // namespace keno
