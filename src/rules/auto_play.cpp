#include "rules/auto_play.h"

#include <algorithm>
#include <iterator>

#include "rules/game_rules.h"

namespace keno {
namespace {

template <class Range>
bool OneOf(const Range& range, int value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

}  // namespace

bool AutoChoicesComplete(const AutoChoices& c) {
  return OneOf(kAutoRoundChoices, c.rounds) && OneOf(kAutoLossChoices, c.loss_percent) &&
         OneOf(kAutoWinChoices, c.win_times);
}

std::string_view AutoStopName(AutoStop stop) {
  switch (stop) {
    case AutoStop::kRoundsDone:
      return "rounds";
    case AutoStop::kLossLimit:
      return "loss";
    case AutoStop::kBigWin:
      return "win";
    case AutoStop::kEggBonus:
      return "bonus";
    case AutoStop::kCannotPay:
      return "credit";
    case AutoStop::kAsked:
      return "asked";
    case AutoStop::kBackground:
      return "background";
    case AutoStop::kLeft:
      return "left";
    case AutoStop::kRefused:
      return "refused";
  }
  return "";
}

AutoRun StartAutoRun(const AutoChoices& choices) {
  AutoRun run;
  run.choices = choices;
  run.rounds_left = choices.rounds;
  return run;
}

std::optional<AutoStop> AfterAutoRound(AutoRun& run, const RoundRecord& record, Cents credit,
                                       Cents next_bet) {
  if (!run.start_credit) run.start_credit = record.credit_before;
  run.rounds_left -= 1;
  const int cracked =
      static_cast<int>(std::count(record.cracked.begin(), record.cracked.end(), true));
  // Two or three cracked eggs raise a win by 4 or 8: the egg bonus.
  if (cracked >= 2) return AutoStop::kEggBonus;
  if (run.choices.win_times > 0 && record.paid > 0 &&
      record.paid >= static_cast<std::int64_t>(run.choices.win_times) * record.bet) {
    return AutoStop::kBigWin;
  }
  // Lost at least the chosen share of the starting credit: loss x 100 >= start x percent.
  const Cents lost = *run.start_credit - credit;
  if (lost * 100 >= *run.start_credit * run.choices.loss_percent) return AutoStop::kLossLimit;
  // The next Start would have to top the credit up: auto-play never plays on a grant.
  if (credit < next_bet || credit < kTopUpBelow) return AutoStop::kCannotPay;
  if (run.stop_asked) return AutoStop::kAsked;
  if (run.rounds_left <= 0) return AutoStop::kRoundsDone;
  return std::nullopt;
}

}  // namespace keno
