#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/money.h"
#include "rules/round_record.h"

namespace keno {

// The state of number k on the board, as n[k] holds it.
enum class CellState : std::uint8_t {
  kUnmarked = 0,  // neither chosen nor drawn
  kMarked = 1,    // chosen by the player: a spot
  kHit = 2,       // marked and drawn in this round
  kDrawn = 3,     // drawn in this round, not marked
};
namespace cell {
inline constexpr CellState kUnmarked = CellState::kUnmarked;
inline constexpr CellState kMarked = CellState::kMarked;
inline constexpr CellState kHit = CellState::kHit;
inline constexpr CellState kDrawn = CellState::kDrawn;
}  // namespace cell

inline constexpr int kNumbers = 80;
inline constexpr int kDrawSlots = 20;

// A lifetime count of the save file: rounds, wins, bonus rounds.
using Count = std::int64_t;

// Every variable of one running game. Values have their types: a cell's state, flags, counts and
// slots, money. Where a value is also a save key it bears that key's name; keno-sim reaches every
// value under its name in the table of rules/state_names.cpp, which also says where each persisted
// value lives in savedata.ini. Arrays are indexed from 1; index 0 carries nothing.
struct GameState {
  // Board and draw list.
  std::array<CellState, kNumbers + 1> n{};   // the cell of each number 1..80
  std::array<int, kDrawSlots + 1> z{};       // draw list, slots 1..20 (quick pick: 1..10); 0 empty
  std::array<bool, kNumbers + 1> hitball{};  // ball k has come to rest in the tube
  std::array<bool, kNumbers + 1> e{};        // the egg on number k has cracked

  // Round variables.
  bool ispicking = false;  // a round is running, from the Start touch to its end
  bool gameover = false;   // the draw is over and its result holds the board
  int draw_slot = 0;       // "marked": the draw list slot of the ball being drawn, 0 between draws
  int hit = 0;             // hits of this round's draw
  std::int64_t paid = 0;   // credits won by this round
  Cents session;           // bet since the game screen was entered
  bool runthru = false;    // the first Bet press after a settled round has been made
  int eggs = 0;            // the egg being laid, 1..3; 4 once all are laid
  int e1 = 0;              // the numbers of the first two eggs of this laying
  int e2 = 0;
  int egg_multiplier = 0;  // "egg1": 0 no egg cracked, then 1, 4, 8 with each crack
  bool leftside = false;   // the last ball dropped into the left column of the tube
  int falldown = 0;        // balls come to rest in the tube
  bool tempsound = false;  // the ball just drawn is a hit: it rings Ding
  bool refused = false;    // "same": the last random attempt was refused and is to be tried again
  int shuffleup = 0;       // the quick-pick slot being filled, 0 while no pick runs

  // The seeds of the rounds (rules/fair_draw.h): the values of the round in progress or last
  // played, and those the next one will use.
  Count round = 0;                   // rounds started in this save: the number of the last
  std::uint64_t nextseed = 0;        // the secret seed of the next round, its commitment shown
  std::uint64_t playerseed = 0;      // the player's seed for the next round
  bool seeds_saved = false;          // the save file holds nextseed and playerseed as they are
  std::uint64_t round_secret = 0;    // the secret seed of the round in progress or last played
  std::uint64_t round_player = 0;    // and its player seed
  std::uint64_t stream_counter = 0;  // the next value of its stream
  bool journal_open = false;         // the round in progress is in the save file's journal
  // A round cut short in an earlier run and finished at this start: 1 finished, 2 refunded, 0
  // none; its pay in credits. The start screen says so until the player leaves it.
  int finished_round = 0;
  std::int64_t finished_paid = 0;

  // Player choices.
  int numberspicked = 0;  // spots marked
  int bet = 0;            // credits bet a round
  int denom = 0;          // cents a credit: one of kDenominations
  int speedpick = 0;      // draw speed 1..kDrawSpeeds
  int showcredits = 0;    // the credit field in credits (1) or dollars (2)
  int theme = 0;
  int music = 0;
  int firstlaunch = 0;  // launches counted: 1 on the first
  bool mute = false;    // all sound off: the speaker's choice
  bool calm = false;    // calm motion: the player's choice, seen only in what is drawn

  // Money.
  Cents credit;              // play money
  Cents denom2;              // the money of one credit
  std::int64_t credits = 0;  // credit / denom2 to the nearest whole number, for display

  // Advertising cadence and session totals.
  int spincount = 0;       // losing rounds since the last interstitial check
  bool adisready = false;  // an interstitial is ready to follow the summary
  Cents sessionwagered;    // since the application started
  Cents sessionmoney;
  double sessionpercent = 0;  // sessionmoney / sessionwagered in percent, while the summary is up

  // Display state.
  bool colorchange = false;  // highlighted texts show their highlight colour
  int statsflashing = 0;     // the start screen's statistics line, 1..9

  // Lifetime statistics.
  Cents overall;  // money won less money bet
  Count wins = 0;
  Count losses = 0;
  Cents bestwin;
  Count zerohits = 0;
  Count bonuswins = 0;
  Cents bonuscredits;  // won in rounds with a bonus
  Count bonuslosses = 0;
  Count bonus4 = 0;
  Count bonus8 = 0;
  // The net money of the rounds of each spot count (the keys ball2 .. ball10).
  std::array<Cents, 11> ball{};
  Count ball10games = 0;
  // Ten-spot rounds by their hits (the keys ball10h0, ball10h4 .. ball10h10): lost with none,
  // won with 4..10.
  std::array<Count, 11> ball10h{};

  // The player's records beside the statistics, each in a section of its own in savedata.ini:
  // the last settled rounds for the recall, newest first (at most kHistoryLength); how often
  // each number 1..80 has been drawn in them all; and the rounds, money bet and money won of
  // each spot count 2..10.
  std::vector<RoundRecord> history;
  int history_slot = 1;  // the save file's slot (1..20) of the newest round of the recall
  std::array<Count, kNumbers + 1> drawn_count{};
  std::array<Count, kMostSpots + 1> spot_rounds{};
  std::array<Cents, kMostSpots + 1> spot_wagered{};
  std::array<Cents, kMostSpots + 1> spot_won{};
  // Frames the game screen has run since the application started: the session's time played.
  std::int64_t session_frames = 0;

  // Kept in the save file, loaded and never used.
  Count bonuses = 0;
  Count gooseeggs = 0;
  Count ball10bonuses = 0;
  double ball10bonusmoney = 0;

  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace keno
