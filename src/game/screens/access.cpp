/*
 * Puts the game into words for someone who cannot see the screen. AccessControls and AccessFields
 * describe the present moment from the GameState and the screen's objects, and keep nothing
 * between calls. The Narrator instead remembers what it has told, and each Take compares that
 * memory with the game and returns lines only for what is new. Its memory is reset when the screen
 * changes, so TellScreen has to run before the other tellers.
 */
#include "game/screens/access.h"

#include <algorithm>

#include "game/ads/session_summary.h"
#include "game/board/celebration.h"
#include "game/board/decorations.h"
#include "game/board/egg.h"
#include "game/board/marking.h"
#include "game/round/start_roll.h"
#include "game/screens/auto_play.h"
#include "game/screens/controllers.h"
#include "game/screens/extras.h"
#include "game/screens/game_screen.h"
#include "game/screens/keyboard.h"
#include "game/screens/overlays.h"
#include "game/screens/sound_switch.h"
#include "game/screens/start_screen.h"
#include "rules/eggs.h"
#include "rules/number_text.h"

namespace keno {
namespace {

// Buttons show frame 1 while a touch on them is refused.
constexpr int kDisabledFrame = 1;

const rt::Screen& ScreenOf(const Game& game) {
  return game.runtime().screen();
}

bool OnGameScreen(const Game& game) {
  // The order matters: the screen is asked for its name only once there is one.
  return game.runtime().has_screen() && ScreenOf(game).name() == kClassicRoom;
}

std::string Credits(int count) {
  return NumberText(count) + (count == 1 ? " credit" : " credits");
}

// Builds the label from up to three parts: the number, the state of its cell, then its egg. A hit
// on 12 with a cracked egg reads "12, drawn, hit, egg cracked".
std::string CellLabel(const Game& game, int number) {
  std::string label = NumberText(number);
  switch (game.state().n[static_cast<size_t>(number)]) {
    case cell::kMarked:
      label += ", marked";
      break;
    case cell::kHit:
      label += ", drawn, hit";
      break;
    case cell::kDrawn:
      label += ", drawn";
      break;
    default:
      break;
  }
  bool egg = false;
  // Where an egg lies is known from the Egg objects; the state's e array is used only to tell
  // whether it has cracked.
  ScreenOf(game).ForEach<Egg>([&](const Egg& laid) { egg = egg || laid.number() == number; });
  if (egg) label += game.state().e[static_cast<size_t>(number)] ? ", egg cracked" : ", egg";
  return label;
}

// A control's label and state from its object.
AccessControl Describe(const Game& game, const rt::Object& object) {
  const GameState& s = game.state();
  // Pressed starts at -1 and stays so for a control that has no on and off; the branches below set
  // 1 or 0 where it has.
  AccessControl control{object.Name(), {}, -1, false};
  const std::string_view kind = object.kind_name();
  // Only for kinds whose frame 1 means that a touch is refused. Other kinds use their frames
  // differently, as the auto-play choices do for the chosen one, and set their label directly.
  const auto button = [&](std::string label) {
    control.label = std::move(label);
    control.disabled = object.Frame() == kDisabledFrame;
  };
  if (kind == Normal::kKind) {
    control.label = CellLabel(game, object.number());
    const CellState state = s.n[static_cast<size_t>(object.number())];
    // A hit is still one of the player's marks, so it counts as pressed; a cell that was only
    // drawn does not.
    control.pressed = state == cell::kMarked || state == cell::kHit ? 1 : 0;
  } else if (kind == QuickPick::kKind) {
    button("QUICK PICK");
  } else if (kind == Erase::kKind) {
    button("ERASE");
  } else if (kind == BetOne::kKind) {
    button("BET ONE, bet " + Credits(s.bet));
  } else if (kind == BetMax::kKind) {
    button("BET MAX, bet " + Credits(s.bet));
  } else if (kind == StartRoll::kKind) {
    button("START");
  } else if (kind == SpeedPick::kKind) {
    control.label = "SPEED " + NumberText(s.speedpick);
  } else if (kind == Speaker::kKind) {
    control.label = "SOUND";
    // The switch stands for sound being on, so it is the reverse of muted.
    control.pressed = game.runtime().audio().muted() ? 0 : 1;
  } else if (kind == AutoButton::kKind) {
    // The kind test above is what makes this cast valid, and run() is followed only while
    // auto-play is running.
    const AutoButton& autoplay = static_cast<const AutoButton&>(object);
    button(autoplay.running()
               ? "AUTO-PLAY, " + NumberText(autoplay.run()->rounds_left) + " left, touch to stop"
               : "AUTO-PLAY");
  } else if (kind == AutoRounds::kKind || kind == AutoLoss::kKind || kind == AutoWin::kKind ||
             kind == AutoWinOff::kKind) {
    control.label = AutoChoiceLabel(object);
    control.pressed = object.Frame() == 1 ? 1 : 0;
  } else if (kind == AutoGo::kKind) {
    button("START AUTO");
  } else if (kind == HistoryButton::kKind) {
    button("HISTORY");
  } else if (kind == StatsButton::kKind) {
    button("STATS");
  } else if (kind == HomeButton::kKind) {
    control.label = "HOME";
  } else if (kind == OpenButtonLong::kKind) {
    control.label = s.showcredits == 1 ? "CREDIT IN CREDITS" : "CREDIT IN DOLLARS";
  } else if (kind == De::kKind) {
    control.label = DenominationLabel(object.number());
    control.pressed = s.denom == object.number() ? 1 : 0;
  } else if (kind == Play::kKind) {
    control.label = "PLAY";
  } else if (kind == ExitApp::kKind) {
    control.label = "EXIT";
  } else if (kind == AdContinue::kKind) {
    control.label = "CONTINUE";
  } else if (kind == Close::kKind) {
    control.label = "CLOSE";
  } else if (kind == Heat::kKind) {
    // The label names the view a touch leads to, not the one on show.
    control.label = object.Frame() == 0 ? "HOT AND COLD NUMBERS" : "BACK TO THE ROUNDS";
  } else if (kind == Older::kKind) {
    button("OLDER ROUNDS");
  } else if (kind == Newer::kKind) {
    button("NEWER ROUNDS");
  } else if (kind == SeedButton::kKind) {
    control.label = "YOUR SEED";
  } else if (kind == SeedKey::kKind || kind == ZeroKey::kKind) {
    button(NumberText(object.number()));
  } else if (kind == Rub::kKind) {
    button("DELETE THE LAST DIGIT");
  } else if (kind == NewSeed::kKind) {
    control.label = "A NEW RANDOM SEED";
  } else if (kind == SetSeed::kKind) {
    button("USE THIS SEED");
  } else {
    // A kind without a branch above is read out by its kind name, so a new button needs a branch
    // here to get a proper label.
    control.label = std::string(kind);
  }
  return control;
}

}  // namespace

std::vector<AccessControl> AccessControls(const Game& game) {
  std::vector<AccessControl> controls;
  if (!game.runtime().has_screen()) return controls;
  for (const std::string& name : FocusOrder(game)) {
    // A name in the focus order that has no object on the screen at the moment is passed over.
    if (const rt::Object* object = ScreenOf(game).FindByName(name)) {
      controls.push_back(Describe(game, *object));
    }
  }
  return controls;
}

std::vector<AccessField> AccessFields(const Game& game) {
  const GameState& s = game.state();
  // Outside the game screen the credit is the only field, and it is given in dollars.
  if (!OnGameScreen(game)) return {{"CREDIT", DollarText(s.credit)}};
  std::vector<AccessField> fields{{"CREDIT", CreditField(s)},
                                  {"BET", NumberText(s.bet)},
                                  {"PAID", NumberText(static_cast<double>(s.paid))},
                                  {"MARKED", NumberText(s.numberspicked)},
                                  {"HIT", NumberText(s.hit)},
                                  {"ROUND", CommitmentReading(s)}};
  // The bonus field is there only while the multiplier gives a line to read.
  if (const auto line = BonusLine(s.egg_multiplier)) fields.push_back({"BONUS", *line});
  return fields;
}

std::string StatisticsOnRequest(const Game& game) {
  return StatisticsLine(game.state());
}

// The tellers run in the order of a round, so eggs, balls and result that came up since the last
// call are told in that sequence.
std::vector<std::string> Narrator::Take(const Game& game) {
  std::vector<std::string> lines;
  if (!game.runtime().has_screen()) return lines;
  TellScreen(game, lines);
  if (OnGameScreen(game)) {
    TellEggs(game, lines);
    TellBalls(game, lines);
    TellResult(game, lines);
    TellChoices(game, lines);
    TellOverlay(game, lines);
  }
  return lines;
}

void Narrator::TellScreen(const Game& game, std::vector<std::string>& lines) {
  const std::string_view name = ScreenOf(game).name().text();
  if (name == screen_) return;
  screen_ = name;
  *this = Narrator{};
  // The reset has wiped screen_ as well; unless the name is put back, the next call would take the
  // same screen for a new one and announce it again.
  screen_ = name;
  if (!OnGameScreen(game)) {
    lines.push_back("Start screen. " + CreditLine(game.state()) +
                    ". Choose the coin and press PLAY.");
    return;
  }
  lines.push_back("Game screen. " + std::string(Prompt(game.state())) + ".");
  // Taking over the present marks and bet keeps TellChoices from announcing them as a change
  // straight after the opening line.
  marked_ = game.state().numberspicked;
  bet_ = game.state().bet;
}

void Narrator::TellEggs(const Game& game, std::vector<std::string>& lines) {
  std::vector<int> laid;
  ScreenOf(game).ForEach<Egg>([&](const Egg& egg) { laid.push_back(egg.number()); });
  // A call that finds no eggs forgets the old ones, so a number that gets an egg again in a later
  // round is told again.
  if (laid.empty()) {
    eggs_.clear();
    cracked_.clear();
    return;
  }
  for (int number : laid) {
    if (std::find(eggs_.begin(), eggs_.end(), number) != eggs_.end()) continue;
    eggs_.push_back(number);
    lines.push_back("egg laid on " + NumberText(number));
  }
  // Cracks are told in a second pass, after all new eggs. An egg that was laid and cracked since
  // the last call gives both lines.
  for (int number : laid) {
    if (!game.state().e[static_cast<size_t>(number)]) continue;
    if (std::find(cracked_.begin(), cracked_.end(), number) != cracked_.end()) continue;
    cracked_.push_back(number);
    std::string line = "egg on " + NumberText(number) + " cracked";
    if (const auto bonus = BonusLine(game.state().egg_multiplier)) line += ", " + *bonus;
    lines.push_back(line);
  }
}

void Narrator::TellBalls(const Game& game, std::vector<std::string>& lines) {
  const GameState& s = game.state();
  if (!s.ispicking) {
    if (!s.gameover) balls_ = 0;
    return;
  }
  // StartRound sets ispicking and clears gameover together, so the reset above can be missed
  // between two rounds; an empty first slot shows the new draw.
  if (balls_ > 0 && s.z[1] == 0) balls_ = 0;  // a new round cleared the draw
  // balls_ is the number of slots already told, and the loop catches up with the draw: with 3 told
  // and slots 4 and 5 filled, it adds two lines. The bound stops it at slot 20.
  while (balls_ < kDrawSlots && s.z[static_cast<size_t>(balls_ + 1)] != 0) {
    ++balls_;
    const int number = s.z[static_cast<size_t>(balls_)];
    const bool hit = s.n[static_cast<size_t>(number)] == cell::kHit;
    lines.push_back("ball " + NumberText(balls_) + ": " + NumberText(number) +
                    (hit ? ", a hit" : ""));
  }
}

void Narrator::TellResult(const Game& game, std::vector<std::string>& lines) {
  const GameState& s = game.state();
  const rt::Screen& screen = ScreenOf(game);
  // The result and the summary each have a flag that is set when they are told and cleared once
  // they are gone, so each showing is told once.
  if (!ResultOnShow(screen)) {
    result_ = false;
  } else if (!result_) {
    result_ = true;
    const std::string credit = "credit " + CreditField(s);
    lines.push_back(s.paid > 0 ? "won " + Credits(static_cast<int>(s.paid)) + ", " + credit
                               : "no win, " + NumberText(s.hit) + " hit, " + credit);
  }
  if (!SummaryOverlayPresent(screen)) {
    summary_ = false;
  } else if (!summary_) {
    summary_ = true;
    lines.push_back(std::string(kSummaryTitle) + ": " + WageredAndWonLine(s) + ", " +
                    PaybackLine(s) + ". Press CONTINUE.");
  }
}

// An overlay is read out whole as it opens and as the player turns to another view of it (a
// page, the heat view), a line of it a sentence; not as a figure on it moves on (the session's
// time).
void Narrator::TellOverlay(const Game& game, std::vector<std::string>& lines) {
  const OverlayPanel* panel = ScreenOf(game).First<OverlayPanel>();
  // The key holds just what makes a view a different one: the kind, heat or list, and the page's
  // first round. Kind 1 listing from round 4 gives "1 list 4"; with no overlay it is empty.
  const std::string view = panel == nullptr ? std::string()
                                            : std::to_string(static_cast<int>(panel->kind())) +
                                                  (panel->heat() ? " heat " : " list ") +
                                                  std::to_string(panel->first_round());
  if (view == overlay_) return;
  overlay_ = view;
  // Reached only when an overlay was open at the last telling, since two empty keys have already
  // returned above.
  if (panel == nullptr) {
    lines.emplace_back("Closed.");
    return;
  }
  std::string told;
  for (const std::string& text : panel->Texts()) told += (told.empty() ? "" : ". ") + text;
  lines.push_back(told + ". Press CLOSE or back to close.");
}

void Narrator::TellChoices(const Game& game, std::vector<std::string>& lines) {
  const GameState& s = game.state();
  // Waiting for a quick pick to finish gives one line for the whole pick: going from 3 marks to 7
  // is told as "7 spots marked", not number by number.
  if (s.ispicking || QuickPickRunning(ScreenOf(game))) return;
  if (s.numberspicked == marked_ && s.bet == bet_) return;
  marked_ = s.numberspicked;
  bet_ = s.bet;
  lines.push_back(NumberText(marked_) + (marked_ == 1 ? " spot" : " spots") + " marked, bet " +
                  Credits(bet_));
}

}  // namespace keno
