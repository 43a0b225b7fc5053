#include "app/sim/rounds.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "game/ads/session_summary.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "game/board/marking.h"
#include "game/round/start_roll.h"
#include "game/screens/auto_play.h"
#include "game/screens/controllers.h"
#include "game/screens/game_screen.h"
#include "game/screens/start_screen.h"
#include "rules/game_rules.h"
#include "rules/game_state.h"
#include "rules/number_text.h"
#include "runtime/storage.h"

namespace keno::sim {
namespace {

// speedpick 1..kDrawSpeeds.
std::array<int, kDrawSpeeds> DrawSpeedList() {
  std::array<int, kDrawSpeeds> speeds{};
  for (int i = 0; i < kDrawSpeeds; ++i) speeds[static_cast<size_t>(i)] = i + 1;
  return speeds;
}

// No wait of the driver lasts longer than this many frames: a round with every refusal the
// rules allow takes a few hundred, so reaching it means the game has stopped responding.
constexpr long kMostFramesOfAWait = 100000;
constexpr int kMostBetTaps = 12;
constexpr double kFramesPerSecond = 60;

std::string Text(double value) {
  return rt::FormatNumber(value);
}

// Drives one world through the rounds, one tap and one frame at a time.
class RoundPlayer {
 public:
  RoundPlayer(SimWorld& world, const RoundsOptions& options, const RoundCallback& on_round)
      : world_(world), options_(options), on_round_(on_round), quick_(options.marks.empty()) {
    result_.rounds = 0;
    result_.spots = quick_ ? options.spots : static_cast<int>(options.marks.size());
    result_.bet = options.bet;
    result_.denom = options.denom;
    result_.hits.assign(static_cast<size_t>(result_.spots) + 1, 0);
  }

  RoundsResult Play() {
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t first_frame = world_.runtime().frame();
    EnterGameScreen();
    for (long round = 1; round <= options_.rounds; ++round) {
      PrepareRound(round == 1);
      if (options_.autoplay) {
        PlayAutoRound(round);
      } else {
        PlayRound(round);
      }
    }
    result_.frames = world_.runtime().frame() - first_frame;
    result_.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result_;
  }

 private:
  GameState& state() { return world_.game().state(); }
  rt::Screen& screen() { return world_.runtime().screen(); }

  void Frame() {
    world_.headless().RunFrames(1);
    if (world_.runtime().quitting()) throw std::runtime_error("the game ended itself");
  }

  // A tap is handled in the frame that follows it.
  void Tap(std::string_view name) {
    if (!world_.headless().TapObject(name)) {
      throw std::runtime_error("no object named '" + std::string(name) + "' on screen " +
                               std::string(screen().name().text()));
    }
    Frame();
  }

  void Expect(bool holds, const std::string& what) {
    if (!holds) throw std::runtime_error("the game did not respond as expected: " + what);
  }

  // The start screen: the denomination (its button unless already chosen), then Play; on the
  // game screen the speed button until it shows the speed asked for.
  void EnterGameScreen() {
    if (state().denom != options_.denom)
      Tap(std::string(De::kKind) + std::to_string(options_.denom));
    Expect(state().denom == options_.denom, "denom " + Text(state().denom));
    Tap(Play::kKind);
    Expect(screen().name() == kClassicRoom, "screen " + std::string(screen().name().text()));
    for (int i = 0; i < kDrawSpeeds && state().speedpick != options_.speed; ++i)
      Tap(SpeedPick::kKind);
    Expect(state().speedpick == options_.speed, "speedpick " + Text(state().speedpick));
  }

  // The bet, exactly as asked. The first press after a settled round sets 1 (BetOne) or
  // 10 (BetMax) whatever the bet was; BetOne raises it one at a time from there.
  void PlaceBet() {
    const double wanted = options_.bet;
    if (ResultOnShow(screen()) && state().runthru == 0)
      Tap(wanted == 10 ? BetMax::kKind : BetOne::kKind);
    if (wanted == 10 && state().bet != 10) Tap(BetMax::kKind);
    for (int i = 0; i < kMostBetTaps && state().bet < wanted; ++i) Tap(BetOne::kKind);
    Expect(state().bet == wanted, "bet " + Text(state().bet));
  }

  void WaitForQuickPick() {
    for (long i = 0; i < kMostFramesOfAWait && QuickPickRunning(screen()); ++i) Frame();
    Expect(!QuickPickRunning(screen()), "a quick pick that never completes");
  }

  // Quick pick: every round a bet and a fresh pick (the first round marks `spots` cells so that
  // the pick places as many). Own marks: tapped once; Start replays them and the bet after that.
  void PrepareRound(bool first) {
    if (!quick_ && !first) return;
    PlaceBet();
    if (first) {
      for (int k = 1; k <= result_.spots; ++k) {
        Tap(std::string(Normal::kKind) +
            std::to_string(quick_ ? k : options_.marks[static_cast<size_t>(k - 1)]));
      }
    }
    if (quick_) {
      Tap(QuickPick::kKind);
      WaitForQuickPick();
    }
    Expect(state().numberspicked == result_.spots, "numberspicked " + Text(state().numberspicked));
  }

  // Runs frames until `done` holds, tapping AdContinue whenever the session summary offers it.
  template <class Done>
  void RunUntil(Done done, const char* what) {
    for (long i = 0; i < kMostFramesOfAWait && !done(); ++i) {
      if (screen().Exists<AdContinue>()) {
        Tap(AdContinue::kKind);
      } else {
        Frame();
      }
    }
    Expect(done(), what);
  }

  void PlayRound(long round) {
    const Cents wagered_before = state().sessionwagered;
    Tap(StartRoll::kKind);
    Expect(state().ispicking == 1, "a round that does not start");
    FollowRound(round, wagered_before);
  }

  AutoButton& Control() {
    AutoButton* control = screen().First<AutoButton>();
    Expect(control != nullptr, "no auto-play control");
    return *control;
  }

  // A round that auto-play starts: the run under way presses Start a second after the last
  // round ended; when none runs, one is started, or a credit that needs the top-up is a press
  // of Start. The last round asked for stops the run once it has ended.
  void PlayAutoRound(long round) {
    const Cents wagered_before = state().sessionwagered;
    RunUntil([this] { return state().ispicking == 1 || !Control().running(); },
             "an auto-play run that never starts its next round");
    if (state().ispicking == 0) {
      if (Control().MayOpen()) {
        Tap(AutoButton::kKind);
        for (const char* choice : {"AutoRounds25", "AutoLoss50", "AutoWinOff", "AutoGo"})
          Tap(choice);
        Expect(Control().running(), "an auto-play run that does not start");
      } else {
        Tap(StartRoll::kKind);
      }
    }
    Expect(state().ispicking == 1, "a round that does not start");
    if (round == options_.rounds && Control().running()) Tap(AutoButton::kKind);
    FollowRound(round, wagered_before);
  }

  // A round under way, from its start to its end.
  void FollowRound(long round, Cents wagered_before) {
    RoundRecord record;
    record.round = round;
    record.wagered = state().sessionwagered - wagered_before;
    // The draw has ended (gameover 1) one frame before the settlement, while the draw list still
    // holds the balls: a won round clears it in its settlement frame.
    RunUntil([this] { return state().gameover == 1; }, "a draw that never ends");
    ReadDraw(record);
    RunUntil([this] { return state().ispicking == 0; }, "a round that never ends");
    record.egg_multiplier = state().egg_multiplier;
    record.paid = static_cast<double>(state().paid);
    record.won = PaidMoney(state());
    Count(record);
    if (on_round_) on_round_(record);
    // The sounds and ad calls are recorded for scripts; a long run has no use for them.
    world_.headless().audio().Take();
    world_.headless().ads().Take();
  }

  void ReadDraw(RoundRecord& record) {
    const GameState& s = state();
    for (size_t slot = 1; slot <= kDrawSlots; ++slot) {
      record.drawn[slot - 1] = s.z[slot];
    }
    for (int k = 1; k <= kNumbers; ++k) {
      const CellState cell_state = s.n[static_cast<size_t>(k)];
      if (cell_state == cell::kMarked || cell_state == cell::kHit) record.marks.push_back(k);
      if (s.e[static_cast<size_t>(k)]) ++record.eggs;
    }
    record.hits = s.hit;
    record.seeds = CurrentRoundSeeds(s);
    std::vector<int> eggs;
    screen().ForEach<Egg>([&eggs](Egg& egg) { eggs.push_back(egg.number()); });
    std::sort(eggs.begin(), eggs.end());
    for (size_t i = 0; i < eggs.size() && i < record.egg_numbers.size(); ++i) {
      record.egg_numbers[i] = eggs[i];
    }
  }

  void Count(const RoundRecord& record) {
    ++result_.rounds;
    if (record.paid > 0) {
      ++result_.wins;
    } else {
      ++result_.losses;
    }
    result_.wagered += record.wagered;
    result_.won += record.won;
    ++result_.hits.at(static_cast<size_t>(record.hits));
    ++result_.eggs.at(static_cast<size_t>(record.eggs));
    for (const int number : record.drawn) ++result_.numbers.at(static_cast<size_t>(number - 1));
  }

  SimWorld& world_;
  const RoundsOptions& options_;
  const RoundCallback& on_round_;
  const bool quick_;
  RoundsResult result_;
};

}  // namespace

std::optional<std::string> CheckRoundsOptions(const RoundsOptions& o) {
  if (o.rounds < 1) return "rounds must be at least 1";
  if (o.bet < 1 || o.bet > 10) return "bet must be 1..10";
  if (!IsDenomination(o.denom)) return "denom must be one of " + NumberList(kDenominations);
  if (!IsDrawSpeed(o.speed)) return "speed must be " + NumberList(DrawSpeedList(), " or ");
  if (o.autoplay && o.marks.empty()) {
    return "auto-play plays the same marks every round: give --marks";
  }
  if (o.marks.empty()) {
    if (o.spots < 2 || o.spots > 10) return "spots must be 2..10";
    return std::nullopt;
  }
  if (o.marks.size() < 2 || o.marks.size() > 10) return "marks must name 2..10 numbers";
  std::vector<int> sorted = o.marks;
  std::sort(sorted.begin(), sorted.end());
  if (sorted.front() < 1 || sorted.back() > kNumbers) return "marks must be numbers 1..80";
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
    return "marks must be distinct";
  }
  return std::nullopt;
}

double RoundsResult::Return() const {
  if (wagered <= Cents()) return 0;
  return static_cast<double>(won.count()) / static_cast<double>(wagered.count());
}

double RoundsResult::Seconds() const {
  return static_cast<double>(frames) / kFramesPerSecond;
}

RoundsResult PlayRounds(SimWorld& world, const RoundsOptions& options,
                        const RoundCallback& on_round) {
  if (const auto problem = CheckRoundsOptions(options)) throw RoundsOptionsError(*problem);
  return RoundPlayer(world, options, on_round).Play();
}

std::unique_ptr<SimWorld> OpenRoundsWorld(const RoundsOptions& options) {
  auto world = std::make_unique<SimWorld>(options.seed, options.save_dir,
                                          /*durable_saves=*/false, options.ads, "keno-sim",
                                          *options.arrangement);
  // Nobody sees these frames: drawing them would be most of the run's time.
  world->runtime().set_drawing(false);
  return world;
}

RoundsResult PlayRounds(const RoundsOptions& options, const RoundCallback& on_round) {
  if (const auto problem = CheckRoundsOptions(options)) throw RoundsOptionsError(*problem);
  return PlayRounds(*OpenRoundsWorld(options), options, on_round);
}

std::string RoundsJson(const RoundsResult& r) {
  const nlohmann::ordered_json json{
      {"rounds", r.rounds},
      {"spots", r.spots},
      {"bet", r.bet},
      {"denom", r.denom},
      {"wins", r.wins},
      {"losses", r.losses},
      {"wagered", ToDollars(r.wagered)},
      {"won", ToDollars(r.won)},
      {"return", r.Return()},
      {"hits", r.hits},
      {"eggs", r.eggs},
      {"numbers", r.numbers},
      {"frames", r.frames},
      {"seconds", r.Seconds()},
  };
  return json.dump();
}

std::string RoundsSummary(const RoundsResult& r) {
  std::ostringstream out;
  out << r.rounds << " rounds of " << r.spots << " spots, bet " << r.bet << " at " << r.denom
      << " cent" << (r.denom == 1 ? "" : "s") << '\n';
  out << "won " << r.wins << ", lost " << r.losses << '\n';
  out << "wagered " << DollarText(r.wagered) << ", won " << DollarText(r.won) << ", return "
      << NumberText(r.Return() * 100) << "%\n";
  out << "hits:";
  for (size_t h = 0; h < r.hits.size(); ++h) out << ' ' << h << ':' << r.hits[h];
  out << "\neggs cracked:";
  for (size_t e = 0; e < r.eggs.size(); ++e) out << ' ' << e << ':' << r.eggs[e];
  out << "\ngame time " << NumberText(r.Seconds()) << " s (" << r.frames << " frames), run in "
      << NumberText(r.wall_seconds) << " s\n";
  return out.str();
}

}  // namespace keno::sim
