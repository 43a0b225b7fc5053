// Feeds arbitrary bytes to the game as its savedata.ini: the load with its repairs must leave every
// value in its domain, the screens must show no value that is not a number, and the
// file the game wrote must load again to the same values without a single write.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/save_checks.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& details,
                       const std::string& file) {
  std::fprintf(stderr, "save_fuzz: %s\n", what);
  for (const std::string& detail : details) std::fprintf(stderr, "  %s\n", detail.c_str());
  std::fprintf(stderr, "--- savedata.ini as written ---\n%s\n", file.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Each input is a fresh folder and a few file replacements: keep them in memory.
  setenv("TMPDIR", "/dev/shm", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  keno::testing::GameHarness game(size, bytes);
  game.runtime().storage().set_durable(false);
  game.runtime().storage().set_background_writes(false);
  game.Launch();
  const std::vector<std::string> out_of_domain = keno::testing::OutOfDomain(game.state());
  if (!out_of_domain.empty()) Fail("values out of their domain", out_of_domain, game.SaveText());

  // A round is left to the table of hostile files: its frames would slow the search tenfold.
  std::vector<std::string> bad_texts;
  keno::testing::ShowBothScreens(game, bad_texts);
  if (!bad_texts.empty()) Fail("texts that are not numbers", bad_texts, "");

  const std::string written = game.SaveText();
  keno::testing::GameHarness again(size + 1, written);
  again.runtime().storage().set_durable(false);
  again.runtime().storage().set_background_writes(false);
  again.Launch();
  if (again.runtime().storage().writes_attempted() != 0) {
    Fail("the written file needed repairs", {}, written);
  }
  const std::vector<std::string> differences =
      keno::testing::Differences(game.state(), again.state());
  if (!differences.empty()) Fail("the written file loads to other values", differences, written);
  return 0;
}
