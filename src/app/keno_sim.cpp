// keno-sim: the game headless, driven by a script of taps, frames and printouts.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/sim/odds_report.h"
#include "app/sim/script.h"
#include "app/sim/sim_world.h"

int main(int argc, char** argv) {
  CLI::App app{"keno-sim: the keno game without a window"};
  std::string script;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> save_dir;
  bool odds = false;
  bool json = false;
  auto* script_option = app.add_option("--script", script, "run the commands of FILE");
  app.add_flag("--odds", odds, "print the exact odds and return of every spot count")
      ->excludes(script_option);
  app.add_flag("--json", json, "print as JSON");
  app.add_option("--seed", seed, "seed of the random generator (the clock's when absent)");
  app.add_option("--save-dir", save_dir, "folder of savedata.ini (a temporary folder when absent)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : 2;
  }
  if (odds) {
    keno::sim::PrintOdds(std::cout, json);
    return 0;
  }
  if (script.empty()) {
    std::cerr << "keno-sim: give --script FILE or --odds\n";
    return 2;
  }
  try {
    std::optional<std::filesystem::path> folder;
    if (save_dir) folder = *save_dir;
    keno::sim::SimWorld world(seed, folder);
    return keno::sim::RunScriptFile(world, script, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "keno-sim: " << error.what() << '\n';
    return 2;
  }
}
