#include "game/screens/sound_switch.h"

#include "save/save_data.h"
#include "save/write_points.h"

namespace keno {

bool LoadMuted(rt::Storage& storage) {
  return ReadSavedKey(storage, SaveKey::kMute, 0) != 0;
}

void SetMuted(rt::Runtime& runtime, bool muted) {
  runtime.audio().SetMuted(muted);
  GameState& state = GameOf(runtime).state();
  state.mute = muted;
  SaveMute(runtime.storage(), state);
}

void ToggleMuted(rt::Runtime& runtime) {
  SetMuted(runtime, !runtime.audio().muted());
}

void Speaker::OnCreate() {
  ShowPicture("sSpeaker");
  takes_taps = true;
  layer = 10;
}

void Speaker::OnTap() {
  ToggleMuted(runtime());
  // Heard only when the sound has just come on: the player hears that it works.
  PlaySound(Sound::kMenuSelect);
}

void Speaker::OnStep() {
  image_index = runtime().audio().muted() ? 1 : 0;
}

}  // namespace keno
