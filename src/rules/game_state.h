#pragma once

#include <array>
#include <cstddef>

namespace keno {

// The state of number k on the board, as n[k] holds it.
namespace cell {
inline constexpr double kUnmarked = 0;  // neither chosen nor drawn
inline constexpr double kMarked = 1;    // chosen by the player: a spot
inline constexpr double kHit = 2;       // marked and drawn in this round
inline constexpr double kDrawn = 3;     // drawn in this round, not marked
}  // namespace cell

inline constexpr int kNumbers = 80;
inline constexpr int kDrawSlots = 20;

// Every program-wide variable of the game, under its own name. All are doubles, counts and flags
// included (a flag is 0 or 1). Arrays are indexed from 1; index 0 carries nothing.
// A persisted variable bears exactly the name of its key in savedata.ini.
struct GameState {
  // Board and draw list.
  std::array<double, kNumbers + 1> n{};        // CellState of numbers 1..80
  std::array<double, kDrawSlots + 1> z{};      // draw list, slots 1..20 (quick pick: 1..10)
  std::array<double, kNumbers + 1> hitball{};  // ball k has come to rest in the tube
  std::array<double, kNumbers + 1> e{};        // egg on number k has cracked

  // Round variables.
  double ispicking = 0;
  double gameover = 0;
  double marked = 0;
  double hit = 0;
  double paid = 0;
  double session = 0;
  double runthru = 0;
  double eggs = 0;
  double e1 = 0;
  double e2 = 0;
  double egg1 = 0;
  double leftside = 0;
  double falldown = 0;
  double tempsound = 0;
  double same = 0;
  double shuffleup = 0;

  // Player choices.
  double numberspicked = 0;
  double bet = 0;
  double denom = 0;
  double speedpick = 0;
  double showcredits = 0;
  double theme = 0;
  double music = 0;
  double firstlaunch = 0;

  // Money.
  double credit = 0;
  double denom2 = 0;
  double credits = 0;

  // Advertising cadence and session totals.
  double spincount = 0;
  double adisready = 0;
  double sessionwagered = 0;
  double sessionmoney = 0;
  double sessionpercent = 0;

  // Display state.
  double colorchange = 0;
  double statsflashing = 0;

  // Lifetime statistics.
  double overall = 0;
  double wins = 0;
  double losses = 0;
  double bestwin = 0;
  double zerohits = 0;
  double bonuswins = 0;
  double bonuscredits = 0;
  double bonuslosses = 0;
  double bonus4 = 0;
  double bonus8 = 0;
  double ball2 = 0;
  double ball3 = 0;
  double ball4 = 0;
  double ball5 = 0;
  double ball6 = 0;
  double ball7 = 0;
  double ball8 = 0;
  double ball9 = 0;
  double ball10 = 0;
  double ball10games = 0;
  double ball10h0 = 0;
  double ball10h4 = 0;
  double ball10h5 = 0;
  double ball10h6 = 0;
  double ball10h7 = 0;
  double ball10h8 = 0;
  double ball10h9 = 0;
  double ball10h10 = 0;

  // Kept in the save file, loaded and never used.
  double bonuses = 0;
  double gooseeggs = 0;
  double ball10bonuses = 0;
  double ball10bonusmoney = 0;
};

}  // namespace keno
