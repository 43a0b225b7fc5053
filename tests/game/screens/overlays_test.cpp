// The recall, its heat view and the player's figures: when they open, that they keep every touch
// and the back key to themselves, what the recall shows after a restart, and where their buttons
// stand in both arrangements.

#include "game/screens/overlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/session_summary.h"
#include "game/screens/keyboard.h"
#include "game/screens/layouts.h"
#include "rules/number_text.h"
#include "runtime/keys.h"
#include "support/game_harness.h"
#include "support/text_box.h"

namespace keno {
namespace {

using testing::GameHarness;

void Tap(GameHarness& h, const std::string& name) {
  h.Tap(name);
  h.Frames(1);
}

// The game screen with a bet of 1 and three spots marked.
void Ready(GameHarness& h) {
  h.EnterGame();
  h.Frames(1);
  Tap(h, "BetOne");
  for (const char* cell : {"Normal4", "Normal44", "Normal80"}) Tap(h, cell);
}

// What a round showed as it was played: its draw in order, the hits among it, the credit after.
struct Played {
  std::vector<int> drawn;
  std::vector<int> hits;
  std::string credit_after;
};

Played PlayRound(GameHarness& h) {
  Played played;
  Tap(h, "StartRoll");
  for (int i = 0; i < 5000 && h.state().ispicking; ++i) {
    if (h.screen().Exists<AdContinue>()) h.Tap("AdContinue");
    h.Frames(1);
    const GameState& s = h.state();
    if (played.drawn.empty() && s.z[kDrawSlots] != 0) {
      for (size_t slot = 1; slot <= kDrawSlots; ++slot) {
        played.drawn.push_back(s.z[slot]);
        if (s.n[static_cast<size_t>(s.z[slot])] == cell::kHit) played.hits.push_back(s.z[slot]);
      }
    }
  }
  EXPECT_FALSE(h.state().ispicking);
  played.credit_after = DollarText(h.state().credit);
  return played;
}

struct Busy {
  const char* name;
  std::function<void(GameHarness&)> make_busy;
};

class OverlayRefusedTest : public ::testing::TestWithParam<std::tuple<OverlayKind, Busy>> {};

TEST_P(OverlayRefusedTest, NoneOpensWhileTheGameIsBusy) {
  GameHarness h(2);
  Ready(h);
  std::get<1>(GetParam()).make_busy(h);
  const int objects = h.screen().CountByKindName("Overlay");
  EXPECT_FALSE(OpenOverlay(h.screen(), std::get<0>(GetParam())));
  EXPECT_EQ(h.screen().CountByKindName("Overlay"), objects);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, OverlayRefusedTest,
    ::testing::Combine(
        ::testing::Values(OverlayKind::kRecall, OverlayKind::kStats),
        ::testing::Values(Busy{"DuringARound", [](GameHarness& h) { Tap(h, "StartRoll"); }},
                          Busy{"DuringAQuickPick", [](GameHarness& h) { Tap(h, "QuickPick"); }},
                          Busy{"UnderTheSessionSummary",
                               [](GameHarness& h) { OfferSummary(h.screen(), h.state()); }},
                          Busy{"OverAnotherOverlay",
                               [](GameHarness& h) {
                                 ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kStats));
                               }})),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param) == OverlayKind::kRecall ? "Recall"
                                                                               : "Stats") +
             std::get<1>(param_info.param).name;
    });

class OverlayTest : public ::testing::TestWithParam<OverlayKind> {};

TEST_P(OverlayTest, KeepsEveryTouchAndKeyAndClosesByItsButtonOrBack) {
  GameHarness h(2);
  Ready(h);
  PlayRound(h);
  ASSERT_TRUE(OpenOverlay(h.screen(), GetParam()));
  h.Frames(1);
  const int bet = h.state().bet;
  const int spots = h.state().numberspicked;
  // Every control of the screen under it, where no button of the overlay stands.
  std::vector<std::string> under;
  std::vector<rt::Rect> buttons;
  h.screen().ForEachObject([&](const rt::Object& object) {
    if (!object.takes_taps) return;
    if (object.layer >= kLayerOverlay) {
      buttons.push_back(object.Box());
    } else {
      under.push_back(object.Name());
    }
  });
  for (const std::string& name : under) {
    const rt::Rect box = h.screen().FindByName(name)->Box();
    const double x = box.x + box.w / 2;
    const double y = box.y + box.h / 2;
    if (std::none_of(buttons.begin(), buttons.end(),
                     [&](const rt::Rect& b) { return b.Contains(x, y); })) {
      Tap(h, name);
    }
  }
  ASSERT_TRUE(OverlayOpen(h.screen()));
  for (const rt::Key key : {rt::Key::kS, rt::Key::kZero, rt::Key::kQ}) {
    PressKey(h.game(), key);
    h.Frames(1);
  }
  EXPECT_EQ(h.state().bet, bet) << "a touch reached the screen under the overlay";
  EXPECT_EQ(h.state().numberspicked, spots);
  EXPECT_FALSE(h.state().ispicking);
  EXPECT_EQ(h.screen().name(), kClassicRoom);
  // The keyboard walks the overlay's buttons only.
  for (const std::string& stop : FocusOrder(h.game())) {
    EXPECT_TRUE(stop == "Close" || stop == "Heat" || stop == "Older" || stop == "Newer" ||
                stop == "Seed")
        << stop;
  }
  h.headless().PressBack();
  h.Frames(1);
  EXPECT_FALSE(OverlayOpen(h.screen()));
  EXPECT_EQ(h.screen().name(), kClassicRoom) << "back closes the overlay, not the screen";
  ASSERT_TRUE(OpenOverlay(h.screen(), GetParam()));
  h.Frames(1);
  // Enter on the focused button presses it as a touch would: Tab to Close.
  ASSERT_TRUE(FocusOn(h.game(), "Close"));
  PressKey(h.game(), rt::Key::kEnter);
  h.Frames(1);
  EXPECT_FALSE(OverlayOpen(h.screen()));
  Tap(h, "BetMax");
  EXPECT_EQ(h.state().bet, 10) << "the screen answers again";
  h.headless().PressBack();
  h.Frames(1);
  EXPECT_EQ(h.screen().name(), kGameStart) << "with no overlay, back leaves the screen";
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayTest,
                         ::testing::Values(OverlayKind::kRecall, OverlayKind::kStats),
                         [](const auto& param_info) {
                           return std::string(param_info.param == OverlayKind::kRecall ? "Recall"
                                                                                       : "Stats");
                         });

// A text of the last frame with its anchor.
struct DrawnText {
  double x;
  double y;
  std::string text;
};

// The frame's texts, and whether each stood on a filled box (a hit's mark).
struct Drawn {
  std::vector<DrawnText> texts;
  std::vector<bool> on_box;
};

Drawn LastFrame(GameHarness& h) {
  Drawn drawn;
  const rt::DrawList& list = h.runtime().draw_list();
  const auto commands = list.Commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const rt::DrawCommand& c = commands[i];
    if (c.kind != rt::DrawCommand::Kind::kText) continue;
    drawn.texts.push_back({c.x, c.y, std::string(list.TextOf(c))});
    const rt::DrawCommand* before = i > 0 ? &commands[i - 1] : nullptr;
    drawn.on_box.push_back(before != nullptr && before->kind == rt::DrawCommand::Kind::kRect &&
                           before->w > 4 && before->h > 4 && before->x <= c.x &&
                           c.x <= before->x + before->w && before->y <= c.y &&
                           c.y <= before->y + before->h);
  }
  return drawn;
}

// Rounds played, restarted from the file, then the recall paged through: every round in it,
// newest first, with its draw in order, its hits marked and its credit.
TEST(RecallTest, AfterARestartShowsTheRoundsPlayedNewestFirst) {
  std::vector<Played> played;
  std::string file;
  {
    GameHarness h(11);
    Ready(h);
    for (int round = 0; round < 7; ++round) played.insert(played.begin(), PlayRound(h));
    file = h.SaveText();
  }
  GameHarness h(12, file);
  h.game().set_arrangement(PortraitArrangement());
  h.EnterGame();
  h.Frames(1);
  ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kRecall));
  h.Frames(1);
  std::vector<Played> seen;
  const auto number = [](const std::string& t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  for (bool more = true; more;) {
    // A round's texts begin with its place in the recall ("6.  JAN 1 00:01"); its draw's numbers
    // come before its eggs.
    const Drawn drawn = LastFrame(h);
    bool eggs = true;
    for (size_t i = 0; i < drawn.texts.size(); ++i) {
      const std::string& text = drawn.texts[i].text;
      const size_t dot = text.find(".  ");
      if (dot != std::string::npos && number(text.substr(0, dot))) {
        EXPECT_EQ(text.substr(0, dot), std::to_string(seen.size() + 1));
        seen.emplace_back();
        eggs = false;
      } else if (seen.empty()) {
        continue;
      } else if (text.starts_with("CREDIT ")) {
        seen.back().credit_after = text.substr(text.rfind(" TO ") + 4);
      } else if (text == "EGGS") {
        eggs = true;
      } else if (!eggs && number(text)) {
        seen.back().drawn.push_back(std::stoi(text));
        if (drawn.on_box[i]) seen.back().hits.push_back(std::stoi(text));
      }
    }
    more = h.screen().FindByName("Older")->Frame() == 0;
    Tap(h, "Older");
  }
  ASSERT_EQ(seen.size(), played.size()) << "two pages of four in portrait";
  for (size_t r = 0; r < played.size(); ++r) {
    EXPECT_EQ(seen[r].drawn, played[r].drawn) << "round " << r + 1;
    std::vector<int> hits = played[r].hits;
    // The marks follow the draw's order.
    std::vector<int> in_order;
    for (int k : played[r].drawn) {
      if (std::find(hits.begin(), hits.end(), k) != hits.end()) in_order.push_back(k);
    }
    EXPECT_EQ(seen[r].hits, in_order) << "round " << r + 1;
    EXPECT_EQ(seen[r].credit_after, played[r].credit_after) << "round " << r + 1;
  }
}

// Paging is held to the rounds there are, and follows the arrangement's page.
TEST(RecallTest, PagesStopAtTheNewestAndTheOldest) {
  GameHarness h(3);
  Ready(h);
  for (int round = 0; round < 6; ++round) PlayRound(h);
  h.game().set_arrangement(PortraitArrangement());
  ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kRecall));
  const OverlayPanel& panel = *h.screen().First<OverlayPanel>();
  Tap(h, "Newer");
  EXPECT_EQ(panel.first_round(), 0u);
  Tap(h, "Older");
  EXPECT_EQ(panel.first_round(), 4u);
  Tap(h, "Older");
  EXPECT_EQ(panel.first_round(), 4u) << "past the oldest";
  EXPECT_EQ(h.screen().FindByName("Older")->Frame(), 1) << "dim at the end";
  // A phone turned to landscape shows seven a page: its first page holds them all.
  h.game().set_arrangement(LandscapeArrangement());
  EXPECT_EQ(panel.first_round(), 0u);
}

TEST(HeatViewTest, HidesThePagesAndComesBackToTheRounds) {
  GameHarness h(3);
  Ready(h);
  PlayRound(h);
  ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kRecall));
  Tap(h, "Heat");
  EXPECT_TRUE(h.screen().First<OverlayPanel>()->heat());
  EXPECT_FALSE(h.screen().FindByName("Older")->visible);
  const std::vector<std::string> stops = FocusOrder(h.game());
  EXPECT_EQ(stops, (std::vector<std::string>{"Heat", "Close"}));
  const Drawn drawn = LastFrame(h);
  const auto has = [&](std::string_view text) {
    return std::any_of(drawn.texts.begin(), drawn.texts.end(),
                       [&](const DrawnText& t) { return t.text == text; });
  };
  EXPECT_TRUE(has(kIndependentLine1));
  Tap(h, "Heat");
  EXPECT_FALSE(h.screen().First<OverlayPanel>()->heat());
  EXPECT_TRUE(h.screen().FindByName("Older")->visible);
}

// Every button of the overlays on the screen, at least 44 CSS pixels each way on a 390 x 844
// phone held either way, and none over another; over the heat view none over a cell, and the key
// to its colours over no button, cell or other text of the view, each of its lines in its box.
class OverlayButtonsTest : public ::testing::TestWithParam<const Arrangement*> {};

void ExpectTheKeyClear(GameHarness& h, const Arrangement& arrangement,
                       const std::vector<const rt::Object*>& buttons) {
  const std::array<rt::Rect, 3>& key = arrangement.heat.key;
  const BoardGeometry& board = arrangement.board;
  for (size_t i = 0; i < key.size(); ++i) {
    const rt::Rect& entry = key[i];
    EXPECT_GE(entry.x, 0) << kHeatKey[i];
    EXPECT_LE(entry.x + entry.w, arrangement.width) << kHeatKey[i];
    EXPECT_LE(entry.y + entry.h, arrangement.height) << kHeatKey[i];
    for (size_t j = i + 1; j < key.size(); ++j) EXPECT_FALSE(entry.Overlaps(key[j]));
    for (const rt::Object* button : buttons) {
      EXPECT_FALSE(entry.Overlaps(button->Box())) << kHeatKey[i] << " " << button->Name();
    }
    for (int k = 1; k <= kNumbers; ++k) {
      const Point cell = board.Cell(k);
      EXPECT_FALSE(entry.Overlaps({cell.x, cell.y, board.cell_width, board.cell_height}))
          << kHeatKey[i] << " over " << k;
    }
  }
  // The view's texts: those after its shade, which covers the whole screen.
  const rt::DrawList& draw = h.runtime().draw_list();
  bool in_view = false;
  std::array<int, 3> lines{};
  for (const rt::DrawCommand& command : draw.Commands()) {
    in_view = in_view ||
              (command.kind == rt::DrawCommand::Kind::kRect && command.x == 0 && command.y == 0 &&
               command.w == arrangement.width && command.h == arrangement.height);
    if (!in_view || command.kind != rt::DrawCommand::Kind::kText) continue;
    const std::string_view text = draw.TextOf(command);
    const rt::Rect box = testing::TextBox(
        draw, command, h.runtime().fonts()[static_cast<size_t>(command.font)].size);
    const auto own = std::find(kHeatKey.begin(), kHeatKey.end(), text);
    if (own != kHeatKey.end()) {
      const rt::Rect& entry = key[static_cast<size_t>(own - kHeatKey.begin())];
      ++lines[static_cast<size_t>(own - kHeatKey.begin())];
      EXPECT_GE(box.x, entry.x) << text;
      EXPECT_LE(box.x + box.w, entry.x + entry.w) << text;
      EXPECT_GE(box.y, entry.y) << text;
      EXPECT_LE(box.y + box.h, entry.y + entry.h) << text;
      continue;
    }
    for (const rt::Rect& entry : key) EXPECT_FALSE(entry.Overlaps(box)) << text << " over the key";
  }
  EXPECT_EQ(lines, (std::array<int, 3>{1, 1, 1}));
}

TEST_P(OverlayButtonsTest, LieOnTheScreenLargeEnoughAndApart) {
  const Arrangement& arrangement = *GetParam();
  const double phone_width = arrangement.portrait() ? 390 : 844;
  const double phone_height = arrangement.portrait() ? 844 : 390;
  const double css = std::min(phone_width / arrangement.width, phone_height / arrangement.height);
  for (const OverlayKind kind : {OverlayKind::kRecall, OverlayKind::kStats, OverlayKind::kAuto}) {
    for (const RecallView view : {RecallView::kRounds, RecallView::kHeat, RecallView::kSeed}) {
      if (view != RecallView::kRounds && kind != OverlayKind::kRecall) continue;
      const bool heat = view == RecallView::kHeat;
      GameHarness h;
      h.game().set_arrangement(arrangement);
      h.EnterGame();
      ASSERT_TRUE(OpenOverlay(h.screen(), kind));
      h.screen().First<OverlayPanel>()->set_view(view);
      h.Frames(1);
      std::vector<const rt::Object*> buttons;
      h.screen().ForEachObject([&](const rt::Object& object) {
        if (object.takes_taps && object.visible && object.layer >= kLayerOverlay) {
          buttons.push_back(&object);
        }
      });
      // The recall: the heat view's switch, the pages and the seed's button with the rounds;
      // the keypad of ten digits, Rub, NewSeed and SetSeed over the seed; Close with each.
      // Auto-play's panel: its eight choices and START AUTO besides.
      size_t expected = kind == OverlayKind::kAuto ? 10u : 1u;
      if (kind == OverlayKind::kRecall) {
        expected = view == RecallView::kRounds ? 5u : heat ? 2u : 14u;
      }
      ASSERT_EQ(buttons.size(), expected);
      for (size_t i = 0; i < buttons.size(); ++i) {
        const rt::Rect a = buttons[i]->Box();
        const std::string name = buttons[i]->Name();
        EXPECT_GE(a.w * css, 44) << name;
        EXPECT_GE(a.h * css, 44) << name;
        EXPECT_GE(a.x, 0) << name;
        EXPECT_GE(a.y, 0) << name;
        EXPECT_LE(a.x + a.w, arrangement.width) << name;
        EXPECT_LE(a.y + a.h, arrangement.height) << name;
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          EXPECT_FALSE(a.Overlaps(buttons[j]->Box())) << name << " " << buttons[j]->Name();
        }
        // Over the heat view the board stays whole.
        if (heat) {
          const BoardGeometry& board = arrangement.board;
          for (int k = 1; k <= kNumbers; ++k) {
            const Point cell = board.Cell(k);
            EXPECT_FALSE(a.Overlaps({cell.x, cell.y, board.cell_width, board.cell_height}))
                << name << " over " << k;
          }
        }
      }
      if (heat) ExpectTheKeyClear(h, arrangement, buttons);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, OverlayButtonsTest,
                         ::testing::Values(&LandscapeArrangement(), &PortraitArrangement()),
                         [](const auto& param_info) {
                           return std::string(param_info.param->name);
                         });

TEST(FiguresTest, ShowEachSpotCountPlayedBesideItsExactReturn) {
  GameHarness h(5);
  Ready(h);
  PlayRound(h);
  PlayRound(h);
  ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kStats));
  h.Frames(1);
  const Drawn drawn = LastFrame(h);
  std::vector<std::string> texts;
  for (const DrawnText& t : drawn.texts) texts.push_back(t.text);
  const auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // Three spots: the return with the egg bonus is 0.913617395, without it 0.638266796.
  EXPECT_TRUE(has("91.36%"));
  EXPECT_TRUE(has("63.83%"));
  const GameState& s = h.state();
  EXPECT_TRUE(has(PercentText(*PlayerReturn(s, 3))));
  EXPECT_TRUE(has(NumberText(static_cast<double>(s.wins + s.losses))));
  // Only the spot count played has its row: no other exact return is shown.
  EXPECT_FALSE(has(PercentText(ExactReturnOf(4).with_eggs)));
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.starts_with("SESSION NET "); }));
}

// A phone turned with the recall open: every button of it goes to its place in the other
// arrangement, in its picture there, and nothing is made afresh.
TEST(RecallTest, TurnsWithThePhone) {
  GameHarness h(3);
  Ready(h);
  PlayRound(h);
  ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kRecall));
  Tap(h, "Seed");
  const OverlayPanel* panel = h.screen().First<OverlayPanel>();
  const std::string entry = panel->seed_entry();
  Rearrange(h.game(), PortraitArrangement());
  h.Frames(1);
  ASSERT_EQ(h.screen().First<OverlayPanel>(), panel);
  EXPECT_EQ(panel->view(), RecallView::kSeed);
  EXPECT_EQ(panel->seed_entry(), entry);
  const Arrangement& portrait = PortraitArrangement();
  for (const char* name :
       {"Heat", "Older", "Newer", "Seed", "Key0", "Key7", "Rub", "NewSeed", "SetSeed", "Close"}) {
    const rt::Object* button = h.screen().FindByName(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ((Point{button->x(), button->y()}), portrait.Later(name)) << name;
    EXPECT_TRUE(h.runtime().pictures().Get(button->picture()).name.ends_with("Portrait")) << name;
  }
}

struct EntryCase {
  const char* name;
  std::string entry;
  int digit;
  std::optional<std::string> after;
};

class SeedEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SeedEntryTest, TakesADigitWhileTheEntryStaysASeed) {
  EXPECT_EQ(SeedEntryWith(GetParam().entry, GetParam().digit), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SeedEntryTest,
    ::testing::Values(EntryCase{"FirstDigit", "", 7, "7"}, EntryCase{"ZeroAlone", "", 0, "0"},
                      EntryCase{"ALoneZeroIsReplaced", "0", 5, "5"},
                      EntryCase{"TheLargestSeed", "1844674407370955161", 5, "18446744073709551615"},
                      EntryCase{"OneAboveTheLargest", "1844674407370955161", 6, std::nullopt},
                      EntryCase{"TwentyOneDigits", "10000000000000000000", 0, std::nullopt},
                      EntryCase{"NoDigit", "12", 10, std::nullopt}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The keypad offers a random seed, a first key replaces it, and the seed taken is the player
// seed of the next round, in the save file and after a restart.
TEST(SeedTest, TheSeedTypedIsTheNextRoundsPlayerSeedAfterARestart) {
  std::string file;
  {
    GameHarness h(8);
    Ready(h);
    PlayRound(h);
    ASSERT_TRUE(OpenOverlay(h.screen(), OverlayKind::kRecall));
    Tap(h, "Seed");
    OverlayPanel& panel = *h.screen().First<OverlayPanel>();
    ASSERT_EQ(panel.view(), RecallView::kSeed);
    EXPECT_TRUE(panel.seed_offered());
    EXPECT_FALSE(panel.seed_entry().empty());
    EXPECT_FALSE(h.screen().FindByName("Older")->visible);
    Tap(h, "Key4");
    Tap(h, "Key2");
    Tap(h, "Key9");
    Tap(h, "Rub");
    EXPECT_EQ(panel.seed_entry(), "42");
    const std::uint64_t before = h.state().playerseed;
    Tap(h, "Rub");
    Tap(h, "Rub");
    Tap(h, "SetSeed");
    EXPECT_EQ(h.state().playerseed, before) << "an empty entry is no seed";
    Tap(h, "Key4");
    Tap(h, "Key0");
    Tap(h, "Key2");
    Tap(h, "SetSeed");
    EXPECT_EQ(h.state().playerseed, 402u);
    EXPECT_EQ(panel.view(), RecallView::kRounds);
    file = h.SaveText();
    EXPECT_NE(file.find("playerseed = 402\n"), std::string::npos) << file;
  }
  GameHarness h(9, file);
  Ready(h);
  EXPECT_EQ(h.state().playerseed, 402u);
  PlayRound(h);
  ASSERT_TRUE(h.state().history.front().seeds.has_value());
  EXPECT_EQ(h.state().history.front().seeds->player, 402u);
}

}  // namespace
}  // namespace keno
