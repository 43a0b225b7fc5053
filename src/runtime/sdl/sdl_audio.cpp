#include "runtime/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "runtime/sound_synth.h"

namespace keno::rt::sdl {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 16;

void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutTag(std::vector<unsigned char>& out, std::string_view tag) {
  for (const char c : tag) out.push_back(static_cast<unsigned char>(c));
}

// Holds the process's error output shut while the sound library looks for a device: without one,
// the libraries below it print their failures line by line, and the game says it once itself.
// (A browser has no such output.)
#ifndef __EMSCRIPTEN__
class QuietErrors {
 public:
  QuietErrors() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietErrors() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_ = -1;
};
#endif

// Opens the device, or gives false with every subsystem it started shut again.
bool OpenDevice(const MixerLibrary& mixer) {
#ifndef __EMSCRIPTEN__
  const QuietErrors quiet;
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mixer.open_audio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::vector<unsigned char> MonoWav(std::span<const std::int16_t> samples, int sample_rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  std::vector<unsigned char> wav;
  wav.reserve(44 + data_bytes);
  PutTag(wav, "RIFF");
  PutLittleEndian(wav, 36 + data_bytes, 4);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  PutLittleEndian(wav, 16, 4);        // size of the format block
  PutLittleEndian(wav, 1, 2);         // PCM
  PutLittleEndian(wav, 1, 2);         // mono
  PutLittleEndian(wav, rate, 4);      // samples a second
  PutLittleEndian(wav, rate * 2, 4);  // bytes a second
  PutLittleEndian(wav, 2, 2);         // bytes a sample frame
  PutLittleEndian(wav, 16, 2);        // bits a sample
  PutTag(wav, "data");
  PutLittleEndian(wav, data_bytes, 4);
  for (const std::int16_t sample : samples) {
    PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
  }
  return wav;
}

void SdlAudio::ChunkFree::operator()(Mix_Chunk* chunk) const {
  mixer->free_chunk(chunk);
}

SdlAudio::SdlAudio(const MixerLibrary* (*mixer)()) : find_mixer_(mixer) {}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  mixer_->halt_channel(-1);
  sounds_.clear();
  mixer_->close_audio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(std::string_view recipe_text) {
  const MixerLibrary* mixer = find_mixer_();
  if (mixer == nullptr || !OpenDevice(*mixer)) return false;
  mixer_ = mixer;
  open_ = true;
  mixer_->allocate_channels(kChannels);
  int rate = kSampleRate;
  Uint16 format = 0;
  int channels = 0;
  mixer_->query_spec(&rate, &format, &channels);
  const SoundRecipeList recipes = ParseSoundRecipes(recipe_text);
  for (const SoundRecipe& recipe : recipes.recipes) {
    // Synthesised at the device's own rate; SDL_mixer converts the format and channels.
    const std::vector<int16_t> samples = Synthesize(recipe, rate);
    const std::vector<unsigned char> wav = MonoWav(samples, rate);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = mixer_->load_wav_rw(rw, 1);
    if (chunk != nullptr)
      sounds_.push_back({recipe.name, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk, {mixer_})});
  }
  return true;
}

void SdlAudio::Play(std::string_view sound) {
  if (!open_ || muted()) return;
  for (const Sound& entry : sounds_) {
    if (entry.name == sound) {
      mixer_->play_channel(-1, entry.chunk.get(), 0);
      return;
    }
  }
}

void SdlAudio::SetMuted(bool muted) {
  AudioSink::SetMuted(muted);
  if (muted && open_) mixer_->halt_channel(-1);
}

std::vector<std::string> SdlAudio::SoundNames() const {
  std::vector<std::string> names;
  for (const Sound& entry : sounds_) names.push_back(entry.name);
  return names;
}

}  // namespace keno::rt::sdl
