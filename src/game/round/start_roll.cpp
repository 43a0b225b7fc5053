/*
 * Carries one round from the Start touch to its end as a chain of timers on a single object.
 * StartRound takes the money, fixes the numbers and arms the egg stage; each stage then works on
 * the shared GameState and arms the next, from eggs to balls to settlement. A win ends the round
 * in the settlement frame, while a loss goes on to CountLoss, which either ends it or hands over
 * to the session summary.
 */
#include "game/round/start_roll.h"

#include "game/ads/session_summary.h"
#include "game/board/ball_tube.h"
#include "game/board/celebration.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "game/board/marking.h"
#include "game/round_end.h"
#include "rules/fair_draw.h"
#include "rules/game_rules.h"
#include "rules/history.h"
#include "rules/settlement.h"
#include "save/write_points.h"

namespace keno {
namespace {

constexpr int kPterodactylOneIn = 5;
constexpr double kPterodactylMinSpeed = 2;
constexpr double kPterodactylSpeedRange = 5;  // speeds in [2, 7)
constexpr int kLossesToLoad = 7;
constexpr int kLossesToCheck = 9;

// Puts the board of the last round back as the player marked it.
void ResetDrawnCells(GameState& s) {
  for (size_t k = 1; k <= kNumbers; ++k) {
    // A hit is a marked cell that was drawn, so it goes back to a mark; a drawn cell without a
    // mark goes back to unmarked.
    if (s.n[k] == cell::kHit) s.n[k] = cell::kMarked;
    if (s.n[k] == cell::kDrawn) s.n[k] = cell::kUnmarked;
  }
}

}  // namespace

// StartRound sets ispicking, so a second touch while the round runs is refused here.
bool StartRoll::CanStart() const {
  const GameState& s = state();
  // A quick pick still placing its numbers is waited for, so the round plays the marks shown.
  return s.bet > 0 && s.numberspicked >= 2 && s.ispicking == 0 && !QuickPickRunning(screen());
}

void StartRoll::OnCreate() {
  ShowPicture("sStartRoll");
  takes_taps = true;
}

void StartRoll::OnStep() {
  image_index = CanStart() ? 0 : 1;
  WaitForSpinner();
}

// The continue touch on the session summary brings the spinner; the interstitial follows it.
void StartRoll::WaitForSpinner() {
  // This runs every step, so the armed timers act as a latch: without them each frame would start
  // the wait over again.
  if (!SpinnerPresent(screen()) || TimerArmed(kShowInterstitial) || TimerArmed(kCloseSummary)) {
    return;
  }
  ArmTimer(kShowInterstitial, kShowAfterContinueFrames);
}

void StartRoll::ShowInterstitial() {
  runtime().ads().ShowInterstitial();
  ArmTimer(kCloseSummary, kCloseAfterShowFrames);
}

void StartRoll::OnTap() {
  Press();
}

bool StartRoll::Press() {
  if (!CanStart()) return false;
  StartRound();
  return true;
}

void StartRoll::StartRound() {
  GameState& s = state();
  PlaySound(Sound::kMenuSelect);
  s.gameover = 0;
  if (s.session > Cents()) {
    ArmTimer(kClear, 1);
    screen().RemoveAll<Crown>();
    screen().RemoveAll<Egg>();
    ResetDrawnCells(s);
    s.hit = 0;
    s.paid = 0;
  }
  s.ispicking = 1;
  // The save writes only the credit, so the wagers counted before it change nothing on disk.
  TakeStartMoney(s);
  // The round's numbers are fixed here, by the seeds whose commitment was on show.
  BeginSeededRound(s);
  s.nextseed = runtime().seeds().Next();
  started_at_ = runtime().WallSeconds();
  // The stake has left the credit by now, so adding it back gives the credit the round played
  // from: 8.75 left after a stake of 1.25 is kept as 10.00.
  credit_before_ = s.credit + BetCost(s);
  SaveCreditAfterStart(runtime().storage(), s, started_at_);
  s.seeds_saved = true;
  s.journal_open = true;
  LaunchPterodactyl();
  ArmTimer(kLay, 1);
  PlaySound(Sound::kLayingEggs);
}

void StartRoll::LaunchPterodactyl() {
  rt::Random& random = runtime().random();
  if (!random.OneIn(kPterodactylOneIn)) return;
  const double speed = kPterodactylMinSpeed + random.Real(kPterodactylSpeedRange);
  const Point launch = arrangement().Later(Pterodactyl::kKind);
  screen().Create<Pterodactyl>(launch.x, launch.y).SetMotion(180, speed);
}

void StartRoll::OnTimer(int index) {
  switch (index) {
    case kDraw:
      return Draw();
    case kSettle:
      return Settle();
    case kShowInterstitial:
      return ShowInterstitial();
    case kAdCadence:
      return CountLoss();
    case kCloseSummary:
      return CloseSummary(screen(), state());
    case kOfferSummary:
      return OfferSummary(screen(), state());
    case kLay:
      return Lay();
    case kClear:
      return Clear();
    default:
      return;
  }
}

void StartRoll::Clear() {
  GameState& s = state();
  ClearTube(screen(), s);
  s.e.fill(0);
  s.egg_multiplier = 0;
}

void StartRoll::Lay() {
  GameState& s = state();
  // The count goes up before the egg is laid, so passes 1 to 3 lay eggs and the fourth, one
  // spacing after the last egg, starts the draw.
  s.eggs += 1;
  if (s.eggs == 4) {
    s.e1 = 0;
    s.e2 = 0;
    ArmTimer(kDraw, 1);
    return;
  }
  PickEggs(screen(), s);
  // A refused pick takes its count back, so the next pass tries for the same egg again.
  if (s.refused == 1) {
    s.refused = 0;
    s.eggs -= 1;
  }
  ArmTimer(kLay, kEggSpacing);
}

void StartRoll::Draw() {
  GameState& s = state();
  s.draw_slot += 1;
  if (s.draw_slot == kDrawSlots + 1) {
    // The 20th ball gets one full interval to fall before the round is settled.
    s.draw_slot = 0;
    s.gameover = 1;
    ArmTimer(kSettle, 1);
    return;
  }
  PickBalls(screen(), s);
  // A refused ball gives its slot back and is tried again on the next frame, without a sound or
  // the full interval.
  if (s.refused == 1) {
    s.refused = 0;
    s.draw_slot -= 1;
    ArmTimer(kDraw, 1);
    return;
  }
  PlaySound(s.tempsound == 1 ? Sound::kDing : Sound::kDong);
  s.tempsound = 0;
  ArmTimer(kDraw, DrawIntervalFrames(s.speedpick));
}

void StartRoll::Settle() {
  GameState& s = state();
  const Point badge = arrangement().Later(Crown::kKind);
  screen().Create<Crown>(badge.x, badge.y);
  screen().ForEach<Pterodactyl>(
      [](Pterodactyl& flyer) { flyer.SetMotion(180, Pterodactyl::kSettlementSpeed); });
  // Read before SettleRound runs, since the celebration is given the bar's figures from before the
  // settlement.
  const BarMoney before = BarMoneyOf(s);
  if (const std::optional<SettledRound> settled = SettleRound(s)) {
    RecordRound(s, MakeRecord());
    SaveSettledRound(runtime().storage(), s, *settled);
    if (settled->sound) PlaySound(*settled->sound);
  } else {
    SaveJournalGone(runtime().storage(), s);
  }
  s.journal_open = false;
  if (s.paid > 0) {
    EndOfRound(game(), RoundEnd::kWon);
    CelebrateSettlement(screen(), game(), before);
    return;
  }
  // A loss is not ended here: CountLoss runs a frame later and decides how it goes on.
  ArmTimer(kAdCadence, 1);
}

void StartRoll::CountLoss() {
  GameState& s = state();
  s.spincount += 1;
  if (s.spincount == kLossesToLoad) runtime().ads().LoadInterstitial();
  // Losses 1 to 8 end the round at once, the 7th also asking for the interstitial; the 9th starts
  // the count again and looks whether it is ready.
  if (s.spincount != kLossesToCheck) {
    EndOfRound(game(), RoundEnd::kLost);
    return;
  }
  s.spincount = 0;
  if (runtime().ads().InterstitialStatus() == rt::AdStatus::kReady) s.adisready = 1;
  if (s.adisready == 1) {
    // EndOfRound is not called on this path, because the round ends when the summary closes.
    ArmTimer(kOfferSummary, 1);
  } else {
    EndOfRound(game(), RoundEnd::kLost);
  }
}

RoundRecord StartRoll::MakeRecord() const {
  const GameState& s = state();
  RoundRecord r;
  r.time = started_at_;
  r.spots = s.numberspicked;
  r.bet = s.bet;
  r.denom = s.denom;
  // Slots count from 1 and the record from 0, so slot 20 lands in drawn[19].
  for (size_t slot = 1; slot <= kDrawSlots; ++slot) r.drawn[slot - 1] = s.z[slot];
  size_t spot = 0;
  for (int k = 1; k <= kNumbers && spot < r.marks.size(); ++k) {
    const CellState cell_state = s.n[static_cast<size_t>(k)];
    if (cell_state == cell::kMarked || cell_state == cell::kHit) r.marks[spot++] = k;
  }
  size_t egg = 0;
  // The eggs are read from the objects on the screen, so the record has to be made before the next
  // start removes them.
  screen().ForEach<Egg>([&](const Egg& laid) {
    if (egg >= r.eggs.size()) return;
    r.eggs[egg] = laid.number();
    r.cracked[egg] = s.e[static_cast<size_t>(laid.number())];
    ++egg;
  });
  r.hits = s.hit;
  r.paid = s.paid;
  r.won = PaidMoney(s);
  r.credit_before = credit_before_;
  r.credit_after = s.credit;
  r.seeds = CurrentRoundSeeds(s);
  return r;
}

}  // namespace keno
