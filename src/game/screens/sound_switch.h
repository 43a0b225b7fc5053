#pragma once

#include <string_view>

#include "game/game.h"
#include "runtime/runtime.h"
#include "runtime/storage.h"

namespace keno {

// All sound off or on: the player's choice, kept in savedata.ini as prefs `mute` (1: off). A file
// without the key reads as sound on.
bool LoadMuted(rt::Storage& storage);
// Switches the sound and saves the choice at once.
void SetMuted(rt::Runtime& runtime, bool muted);
void ToggleMuted(rt::Runtime& runtime);

// The small speaker button on both screens: frame 0 while the sound is on, 1 while it is off.
class Speaker : public GameObject {
 public:
  static constexpr std::string_view kKind = "Speaker";

 protected:
  void OnCreate() override;
  void OnTap() override;
  void OnStep() override;
};

}  // namespace keno
