#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/arrangement.h"
#include "rules/game_state.h"
#include "rules/sounds.h"
#include "runtime/draw_list.h"
#include "runtime/object.h"
#include "runtime/runtime.h"

namespace keno {

struct RoundEnded;

// Values fixed for a build (CMake cache variables reach the code through these).
struct GameConfig {
  std::string ad_app_id;     // passed once when the ad SDK is initialised
  std::string ad_banner_id;  // passed every time the banner is added
};

// The game's two screens.
inline constexpr rt::ScreenName kGameStart{"GameStart"};
inline constexpr rt::ScreenName kClassicRoom{"ClassicRoom"};

// One running game: its state beside the engine that runs it. Many can run side by side.
class Game : public rt::AppContext {
 public:
  Game(rt::Runtime& runtime, GameConfig config);

  rt::Runtime& runtime() { return runtime_; }
  const rt::Runtime& runtime() const { return runtime_; }
  GameState& state() { return state_; }
  const GameState& state() const { return state_; }
  const GameConfig& config() const { return config_; }

  // Where everything stands: the landscape arrangement until another is put in force. Setting
  // it sets the runtime's view; moving the objects of the open screen is the screens' part.
  const Arrangement& arrangement() const { return *arrangement_; }
  void set_arrangement(const Arrangement& arrangement);
  // The picture `name` as the arrangement in force shows it: its own version where it has one.
  rt::PictureId Picture(std::string_view name) const;

  // The show after a win (fields counting up, fireworks) plays beside the rules and changes
  // nothing they see; checks switch it off to prove that.
  bool celebrations() const { return celebrations_; }
  void set_celebrations(bool on) { celebrations_ = on; }

  // Who hears every round's end (game/round_end.h).
  using RoundEndListener = std::function<void(Game&, const RoundEnded&)>;
  std::vector<RoundEndListener>& round_end_listeners() { return round_end_listeners_; }

  // Calm motion: what only moves for the eye (fireworks, the sign's chasing bulbs, spiders, the
  // fly-by) stands still or is not drawn. It changes what is drawn and nothing else. On while the
  // player's saved choice (`calm`) says so, or for one run when whoever starts the game asks for
  // it (a command-line flag, the browser's reduced-motion setting).
  bool calm() const { return state_.calm || calm_for_run_; }
  void set_calm_for_run(bool on) { calm_for_run_ = on; }

  // Where the keyboard's focus stands on each screen (game/screens/keyboard.h keeps it).
  struct Focus {
    std::string start_screen;  // the name of the object in focus, empty for the first
    std::string game_screen;
    int board_cell = 1;  // the cell the board's stop enters at
    bool shown = false;  // the ring is drawn once the keyboard moves it or presses
  };
  Focus& focus() { return focus_; }
  const Focus& focus() const { return focus_; }

 private:
  rt::Runtime& runtime_;
  GameConfig config_;
  GameState state_;
  const Arrangement* arrangement_ = &LandscapeArrangement();
  bool celebrations_ = true;
  std::vector<RoundEndListener> round_end_listeners_;
  bool calm_for_run_ = false;
  Focus focus_;
};

// The picture `name` as `arrangement` shows it: its own version where the set has one.
rt::PictureId PictureIn(const rt::PictureSet& pictures, const Arrangement& arrangement,
                        std::string_view name);

// The game a runtime runs, reached through the runtime's checked context: a runtime that runs
// no game stops the program with a message rather than hand back a wrong object.
Game& GameOf(rt::Runtime& runtime);

// Plays one of the game's sounds on the runtime's audio.
inline void PlaySound(rt::Runtime& runtime, Sound sound) {
  runtime.audio().Play(SoundName(sound));
}

// The base of every game object: reaches the game's state through its screen's runtime.
class GameObject : public rt::Object {
 public:
  Game& game() const { return GameOf(runtime()); }
  GameState& state() const { return game().state(); }
  void PlaySound(Sound sound) const { keno::PlaySound(runtime(), sound); }
  const Arrangement& arrangement() const { return game().arrangement(); }
  // Shows the picture `name` as the arrangement in force has it.
  void ShowPicture(std::string_view name) { SetPicture(game().Picture(name)); }

 protected:
  // Draws the object's picture with its family number centred over it (cells, balls).
  void DrawPictureWithNumber(rt::DrawList& draw, rt::FontId font, rt::Color color) const;
};

}  // namespace keno
