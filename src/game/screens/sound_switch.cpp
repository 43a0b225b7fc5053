#include "game/screens/sound_switch.h"

#include "save/save_data.h"

namespace keno {

bool LoadMuted(rt::Storage& storage) {
  return storage.Open(kSaveFileName).ReadNumber(kMuteKey.section, kMuteKey.key, 0) != 0;
}

void SetMuted(rt::Runtime& runtime, bool muted) {
  runtime.audio().SetMuted(muted);
  rt::IniFile file = runtime.storage().Open(kSaveFileName);
  file.WriteNumber(kMuteKey.section, kMuteKey.key, muted ? 1 : 0);
  file.Close();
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
  PlaySound("MenuSelect");
}

void Speaker::OnStep() {
  image_index = runtime().audio().muted() ? 1 : 0;
}

}  // namespace keno
