#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio.h"
#include "runtime/sdl/sdl_libraries.h"

namespace keno::rt::sdl {

// The speaker: the game's named sounds, synthesised from their recipes when the device opens and
// played through SDL_mixer. Without an audio device, or without SDL_mixer, it stays silent and
// the game runs on.
class SdlAudio final : public AudioSink {
 public:
  // `mixer` gives SDL_mixer's functions (null when it is missing); called only when the device
  // is opened, so that a launch loads the library after its first picture.
  explicit SdlAudio(const MixerLibrary* (*mixer)() = &Mixer);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device and builds every sound of `recipe_text`. False when there is no
  // device or no SDL_mixer (the sink then plays nothing); an unreadable recipe leaves those
  // sounds out.
  bool Open(std::string_view recipe_text);
  bool open() const { return open_; }

  void Play(std::string_view sound) override;
  void SetMuted(bool muted) override;

  // The names of the sounds built, in recipe order.
  std::vector<std::string> SoundNames() const;

 private:
  struct ChunkFree {
    const MixerLibrary* mixer;
    void operator()(Mix_Chunk* chunk) const;
  };
  struct Sound {
    std::string name;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  };

  const MixerLibrary* (*find_mixer_)();
  const MixerLibrary* mixer_ = nullptr;  // set while open
  bool open_ = false;
  std::vector<Sound> sounds_;
};

// A mono 16-bit WAV file holding `samples` at `sample_rate` Hz.
std::vector<unsigned char> MonoWav(std::span<const std::int16_t> samples, int sample_rate);

}  // namespace keno::rt::sdl
