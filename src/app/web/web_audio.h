#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio.h"
#include "runtime/sound_synth.h"

namespace keno::web {

// The page's speaker: the game's sounds, synthesised at the rate of the page's audio context,
// are handed to the browser as audio buffers and each Play starts one of them on a buffer source
// node of its own (keno_page.js). The browser mixes them on its audio thread: nothing runs on
// the page's thread between two sounds, as a mixer fed from it would need every few milliseconds.
// The sounds are made one a turn after the first picture (a sound asked for earlier is made when
// asked), so that no turn synthesises them all.
class WebAudio final : public rt::AudioSink {
 public:
  // Makes the page's audio context and reads the recipes; false when the browser has no audio.
  bool Open(std::string_view recipe_text);
  // Makes the next sound not yet made; false once every sound is made.
  bool MakeOne();

  void Play(std::string_view sound) override;
  void SetMuted(bool muted) override;
  // Stops every sound for good (the game goes to another tab).
  void Stop();

 private:
  void Make(std::size_t index);

  int rate_ = 0;
  std::vector<rt::SoundRecipe> recipes_;
  std::vector<bool> made_;
  std::size_t next_ = 0;
};

}  // namespace keno::web
