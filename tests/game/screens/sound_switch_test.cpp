/*
 * Checks that the mute choice stays the same in the audio, the Speaker's picture and the save
 * file. The tests tap the Speaker or call SetMuted, then read the choice back through LoadMuted or
 * a second harness started from the saved text. A frame runs after each tap before anything is
 * read.
 */
#include "game/screens/sound_switch.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_harness.h"

namespace keno {
namespace {

using testing::GameHarness;

// Frame 0 shows the sound on and frame 1 shows it muted.
int SpeakerFrame(GameHarness& game) {
  return game.screen().FindByName("Speaker")->Frame();
}

TEST(SoundSwitch, AFileWithoutTheKeyReadsAsSoundOn) {
  GameHarness game(1, "[prefs]\ndenom=25\n");
  EXPECT_FALSE(LoadMuted(game.runtime().storage()));
}

TEST(SoundSwitch, TheSpeakerOnBothScreensSwitchesTheSoundAndSavesTheChoice) {
  GameHarness game;
  game.Launch();
  game.Frames(1);
  EXPECT_EQ(SpeakerFrame(game), 0);
  game.Tap("Speaker");
  game.Frames(1);
  EXPECT_TRUE(game.runtime().audio().muted());
  EXPECT_EQ(SpeakerFrame(game), 1);
  EXPECT_TRUE(LoadMuted(game.runtime().storage()));
  EXPECT_NE(game.SaveText().find("mute"), std::string::npos);

  game.EnterGame();
  game.Frames(1);
  // Nothing was tapped on this screen yet: the choice made on the start screen carries over.
  EXPECT_EQ(SpeakerFrame(game), 1);
  game.Tap("Speaker");
  game.Frames(1);
  EXPECT_FALSE(game.runtime().audio().muted());
  EXPECT_EQ(SpeakerFrame(game), 0);
  EXPECT_FALSE(LoadMuted(game.runtime().storage()));
}

TEST(SoundSwitch, MutingKeepsTheRestOfTheSaveFile) {
  GameHarness game;
  game.Launch();
  game.Frames(1);
  const Cents credit = game.state().credit;
  SetMuted(game.runtime(), true);
  GameHarness reloaded(1, game.SaveText());
  reloaded.Launch();
  EXPECT_EQ(reloaded.state().credit, credit);
  EXPECT_TRUE(LoadMuted(reloaded.runtime().storage()));
  EXPECT_TRUE(reloaded.state().mute) << "the choice is a value of the state, loaded with the rest";
}

}  // namespace
}  // namespace keno
