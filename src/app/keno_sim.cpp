// keno-sim: the game headless, driven by a script of taps, frames and printouts, or playing
// rounds as a player would and counting what they bring; and the exact odds of the pay table.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/history_lines.h"
#include "app/sim/odds_report.h"
#include "app/sim/rounds.h"
#include "app/sim/save_folder.h"
#include "app/sim/script.h"
#include "app/sim/seed_check.h"
#include "app/sim/sim_world.h"
#include "app/sim/verify.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"

namespace {

// CLI11 writes into these fields through references while parsing, so the object has to outlive
// the parse. Settings used only with --rounds go straight into `rounds`; the seed, save folder,
// adverts and layout also serve scripts, so PlayRounds copies them over.
struct Options {
  std::string script;
  std::string verify;
  std::string export_from;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> save_dir;
  keno::sim::RoundsOptions rounds;
  std::string pick = "quick";
  // `rounds.spots` has a value even when --spots is absent, so only this flag tells a typed count
  // from the default.
  bool spots_given = false;
  bool odds = false;
  bool json = false;
  std::string ads;  // the stand-in's ordinary loading when empty
  std::string layout = "landscape";
};

// Text that ParseStandInMode does not recognise falls back to kLoads.
keno::StandInMode AdsMode(const Options& options) {
  return keno::ParseStandInMode(options.ads).value_or(keno::StandInMode::kLoads);
}

// The rounds done, the rate and the time left, rewritten in place on a terminal.
class Progress {
 public:
  // `shown_` copies `started_`, which works because `started_` is declared first; keep the members
  // in that order.
  explicit Progress(long total) : total_(total), started_(Clock::now()), shown_(started_) {}

  void Update(long done) {
    const auto now = Clock::now();
    // At most one rewrite every 250 ms, but the last round gets through, so the line ends on the
    // full count.
    if (now - shown_ < std::chrono::milliseconds(250) && done < total_) return;
    shown_ = now;
    const double elapsed = std::chrono::duration<double>(now - started_).count();
    const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
    // With 250 of 1000 rounds done in 5 s the rate is 50, so 750 / 50 gives 15 and the line ends
    // "0m 15s left". A zero rate skips the division.
    const long left = rate > 0 ? static_cast<long>(static_cast<double>(total_ - done) / rate) : 0;
    // The carriage return goes back over the previous text, and the trailing blanks cover what a
    // longer one leaves behind. Writing to stderr keeps stdout for the result.
    std::fprintf(stderr, "\r%ld / %ld rounds, %.0f rounds/s, %ldm %02lds left   ", done, total_,
                 rate, left / 60, left % 60);
    if (done == total_) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;
  long total_;
  Clock::time_point started_;
  Clock::time_point shown_;
};

// The checks CLI11 cannot make one option at a time; throws CLI::ValidationError.
void CheckTogether(Options& options) {
  keno::sim::RoundsOptions& rounds = options.rounds;
  if (!rounds.marks.empty()) {
    // Marks 3,17,42 with a typed --spots 4 are refused; without --spots the count simply becomes 3
    // below.
    if (options.spots_given && static_cast<size_t>(rounds.spots) != rounds.marks.size()) {
      throw CLI::ValidationError("--marks", "names " + std::to_string(rounds.marks.size()) +
                                                " numbers but --spots is " +
                                                std::to_string(rounds.spots));
    }
    rounds.spots = static_cast<int>(rounds.marks.size());
  }
  // keno::sim::PlayRounds makes the same check and throws RoundsOptionsError. Asking here first
  // reports repeated marks, or --auto without --marks, as a usage error before a world is opened.
  if (const auto problem = keno::sim::CheckRoundsOptions(rounds)) {
    throw CLI::ValidationError(*problem);
  }
}

// Opens the world itself instead of using the overload that does so, because the world must still
// exist for FinishSaving after the last round. Exits with 0, or 2 when saving does not finish.
int PlayRounds(const Options& options) {
  keno::sim::RoundsOptions rounds = options.rounds;
  rounds.seed = options.seed;
  if (options.save_dir) rounds.save_dir = *options.save_dir;
  rounds.ads = AdsMode(options);
  rounds.arrangement = keno::ArrangementNamed(options.layout);
  std::optional<Progress> progress;
  // Both streams must be terminals, so redirected output or a log gets no rewritten lines.
  if (!options.json && ::isatty(STDOUT_FILENO) && ::isatty(STDERR_FILENO)) {
    progress.emplace(rounds.rounds);
  }
  const std::unique_ptr<keno::sim::SimWorld> world = keno::sim::OpenRoundsWorld(rounds);
  const keno::sim::RoundsResult result =
      keno::sim::PlayRounds(*world, rounds, [&progress](const keno::sim::RoundRecord& record) {
        // `record.round` counts from 1, so the last round equals the total and ends the progress
        // line.
        if (progress) progress->Update(record.round);
      });
  // RoundsJson returns no line end, while RoundsSummary brings its own.
  std::cout << (options.json ? keno::sim::RoundsJson(result) + "\n"
                             : keno::sim::RoundsSummary(result));
  std::cout.flush();
  return keno::sim::FinishSaving(world->runtime(), std::cerr, "keno-sim") ? 0 : 2;
}

}  // namespace

// Declares the options, parses them, then runs the one mode chosen. Usage errors and failures exit
// with 2; --verify and --script pass on the status of their own run.
int main(int argc, char** argv) {
  CLI::App app{"keno-sim: the keno game without a window"};
  Options options;
  keno::sim::RoundsOptions& rounds = options.rounds;
  auto* script = app.add_option("--script", options.script, "run the commands of FILE");
  auto* count = app.add_option("--rounds", rounds.rounds, "play N rounds and count them")
                    ->check(CLI::Range(1L, 1'000'000'000L));
  // CLI11 applies an exclusion in both directions, so each pair is named once.
  script->excludes(count);
  app.add_flag("--odds", options.odds, "print the exact odds and return of every spot count")
      ->excludes(script)
      ->excludes(count);
  auto* verify = app.add_option("--verify", options.verify,
                                "recompute every round of an exported history (print history, "
                                "--export or a save file) from its revealed seeds")
                     ->type_name("FILE");
  auto* export_from =
      app.add_option("--export", options.export_from,
                     "print the history a save file holds, as print history does, for --verify")
          ->type_name("SAVEFILE");
  // "--odds" is looked up by name, so its flag must be added before this loop.
  for (CLI::Option* alone : {verify, export_from}) {
    alone->excludes(script)->excludes(count)->excludes("--odds");
  }
  verify->excludes(export_from);
  app.add_flag("--json", options.json, "with --rounds or --odds: print JSON");
  // The check runs before the callback, so ParseSeed sees only text SeedProblem let through.
  // Without the option the seed stays unset.
  app.add_option_function<std::string>(
         "--seed",
         [&options](const std::string& text) { options.seed = keno::sim::ParseSeed(text); },
         "seed of the random generator (the clock's when absent)")
      ->type_name("UINT")
      ->check(keno::sim::SeedProblem, "SEED");
  app.add_option("--save-dir", options.save_dir,
                 "folder of savedata.ini (kept in memory only when absent)");
  app.add_option("--ads", options.ads,
                 "stand-in adverts always ready or never ready (default: they load)")
      ->check(CLI::IsMember({"ready", "never"}));
  // The result of ArrangementNamed is dereferenced later without a test, so a name added here must
  // be one it knows.
  app.add_option("--layout", options.layout,
                 "the screens as laid out for a phone held upright or sideways (default)")
      ->check(CLI::IsMember({"landscape", "portrait"}));
  const std::vector<CLI::Option*> round_options{
      app.add_option("--spots", rounds.spots, "spots marked, 2..10 (default 10)")
          ->check(CLI::Range(2, 10)),
      app.add_option("--bet", rounds.bet, "credits bet a round, 1..10 (default 1)")
          ->check(CLI::Range(1, 10)),
      app.add_option("--denom", rounds.denom,
                     "cents a credit: " + keno::NumberList(keno::kDenominations, " or "))
          ->check(CLI::IsMember(
              std::vector<int>(keno::kDenominations.begin(), keno::kDenominations.end()))),
      app.add_option("--pick", options.pick, "mark by quick pick before every round (the default)")
          ->check(CLI::IsMember({"quick"})),
      app.add_option("--marks", rounds.marks, "play these numbers every round, e.g. 3,17,42")
          ->delimiter(',')
          ->check(CLI::Range(1, 80)),
      app.add_option("--speed", rounds.speed,
                     "draw speed 1.." + std::to_string(keno::kDrawSpeeds) + " (default " +
                         std::to_string(keno::kDrawSpeeds) + ", the fastest)")
          ->check(CLI::Range(1, keno::kDrawSpeeds)),
      app.add_flag("--auto", rounds.autoplay,
                   "play the rounds through auto-play (with --marks): the same rounds and JSON, "
                   "a second more between rounds"),
  };
  // A one-way need: --bet 5 without --rounds is an error, while --rounds alone runs on the
  // defaults.
  for (CLI::Option* option : round_options) option->needs(count);
  app.get_option("--pick")->excludes("--marks");
  app.set_version_flag("--version", std::string("keno-sim ") + KENO_VERSION);
  try {
    app.parse(argc, argv);
    if (!*script && !*count && !options.odds && !*verify && !*export_from) {
      throw CLI::RequiredError("--script, --rounds, --odds, --verify or --export");
    }
    options.spots_given = app.count("--spots") > 0;
    if (*count) CheckTogether(options);
  } catch (const CLI::CallForHelp& help) {
    // Help and version requests derive from ParseError, so their handlers must stand before it or
    // they would be reported as mistakes.
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    // Worded as keno words its own: the program's name, what is wrong, where help is.
    std::cerr << "keno-sim: " << error.what() << " (try --help)\n";
    return 2;
  }
  // The odds and the two history modes need no game world, so they return before one is built.
  if (options.odds) {
    keno::sim::PrintOdds(std::cout, options.json);
    return 0;
  }
  if (*verify)
    return keno::sim::VerifyHistoryFile(options.verify, std::cout, std::cerr, "keno-sim");
  if (*export_from) {
    std::string error;
    const auto history = keno::sim::HistoryOfSaveFile(options.export_from, error);
    if (!history) {
      std::cerr << "keno-sim: " << error << '\n';
      return 2;
    }
    keno::sim::PrintHistory(std::cout, *history);
    return 0;
  }
  // Catches what a run throws, such as RoundPlayer's error when the game stops responding.
  try {
    if (*count) return PlayRounds(options);
    std::optional<std::filesystem::path> folder;
    if (options.save_dir) folder = *options.save_dir;
    // Scripts ask for durable saves; OpenRoundsWorld does not.
    keno::sim::SimWorld world(options.seed, folder, /*durable_saves=*/true, AdsMode(options),
                              "keno-sim", *keno::ArrangementNamed(options.layout));
    const int status =
        keno::sim::RunScriptFile(world, options.script, std::cout, std::cerr, "keno-sim");
    std::cout.flush();
    // Saving is finished even after a failed script.
    const bool saved = keno::sim::FinishSaving(world.runtime(), std::cerr, "keno-sim");
    // The script's own status wins: 1 stays 1 whatever the saving did, while 0 becomes 2 if saving
    // failed.
    return status != 0 ? status : saved ? 0 : 2;
  } catch (const std::exception& error) {
    std::cerr << "keno-sim: " << error.what() << '\n';
    return 2;
  }
}
