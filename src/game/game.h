#pragma once

#include <string>
#include <string_view>

#include "game/arrangement.h"
#include "rules/game_state.h"
#include "runtime/draw_list.h"
#include "runtime/object.h"
#include "runtime/runtime.h"

namespace keno {

// Values fixed for a build (CMake cache variables reach the code through these).
struct GameConfig {
  std::string ad_app_id;     // passed once when the ad SDK is initialised
  std::string ad_banner_id;  // passed every time the banner is added
};

inline constexpr std::string_view kGameStart = "GameStart";
inline constexpr std::string_view kClassicRoom = "ClassicRoom";

// One running game: its state beside the engine that runs it. Many can run side by side.
class Game : public rt::AppContext {
 public:
  Game(rt::Runtime& runtime, GameConfig config);

  rt::Runtime& runtime() { return runtime_; }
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

 private:
  rt::Runtime& runtime_;
  GameConfig config_;
  GameState state_;
  const Arrangement* arrangement_ = &LandscapeArrangement();
  bool celebrations_ = true;
};

// The picture `name` as `arrangement` shows it: its own version where the set has one.
rt::PictureId PictureIn(const rt::PictureSet& pictures, const Arrangement& arrangement,
                        std::string_view name);

// The game that a runtime runs.
inline Game& GameOf(rt::Runtime& runtime) {
  return static_cast<Game&>(*runtime.app());
}

// The base of every game object: reaches the game's state through its screen's runtime.
class GameObject : public rt::Object {
 public:
  Game& game() const { return GameOf(runtime()); }
  GameState& state() const { return game().state(); }
  void PlaySound(std::string_view sound) const { runtime().audio().Play(sound); }
  const Arrangement& arrangement() const { return game().arrangement(); }
  // Shows the picture `name` as the arrangement in force has it.
  void ShowPicture(std::string_view name) { SetPicture(game().Picture(name)); }

 protected:
  // Draws the object's picture with its family number centred over it (cells, balls).
  void DrawPictureWithNumber(rt::DrawList& draw, rt::FontId font, rt::Color color) const;
};

}  // namespace keno
