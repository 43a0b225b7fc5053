// Sound synthesis from short text recipes.
//
// The game ships no recorded audio: every sound is built at start-up from a
// recipe in assets/sounds.txt. A recipe is a named block of voices; each voice
// is one waveform with a start time, a duration, a pitch (optionally sweeping),
// an ADSR envelope and a volume. The mix is normalised to the recipe's peak
// level, so recipes only need relative volumes.
//
// Recipe text format:
//
//   # comment (also allowed after a line)
//   [Ding] peak=-3
//   sine  start=0 dur=0.6 freq=1568 adsr=0.003/0.08/0.3/0.4 vol=1
//   noise dur=0.1 freq=4000..800 vol=0.4
//
// A header line `[Name]` starts a sound; `peak=<dBFS>` is optional (default
// -3). Each following line is one voice: a waveform (sine, square, triangle,
// saw, noise) then key=value settings, in any order:
//   start=<s>        when the voice begins (default 0)
//   dur=<s>          how long it sounds, release included (required)
//   freq=<hz>        pitch, or `<a>..<b>` for a sweep from a to b. Required
//                    for tones; for noise it is the low-pass cut-off
//                    (without it the noise is unfiltered)
//   adsr=a/d/s/r     attack, decay and release in seconds, sustain level 0..1
//                    (default 0.005/0/1/0.02)
//   vol=<0..1>       relative volume (default 1)
//   repeat=<n>       play the voice n times (default 1) ...
//   every=<s>        ... each copy this much later (default dur) ...
//   step=<semitones> ... and this much higher (default 0)
//   vibrato=<hz>/<cents>  pitch wobble (default none)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keno::rt {

enum class Waveform { kSine, kSquare, kTriangle, kSaw, kNoise };

struct Envelope {
  double attack_s = 0.005;
  double decay_s = 0.0;
  double sustain_level = 1.0;
  double release_s = 0.02;
};

struct Voice {
  Waveform waveform = Waveform::kSine;
  double start_s = 0.0;
  double duration_s = 0.0;
  double freq_start_hz = 0.0;  // 0 on a noise voice means "no filter"
  double freq_end_hz = 0.0;
  Envelope envelope;
  double volume = 1.0;
  int repeat = 1;
  double every_s = 0.0;  // 0 means "one duration apart"
  double step_semitones = 0.0;
  double vibrato_hz = 0.0;
  double vibrato_cents = 0.0;
};

struct SoundRecipe {
  std::string name;
  double peak_dbfs = -3.0;
  std::vector<Voice> voices;
};

// The outcome of parsing: on success `error` is empty; on failure `recipes`
// is empty and `error` says what is wrong and on which line.
struct SoundRecipeList {
  std::vector<SoundRecipe> recipes;
  std::string error;

  bool ok() const { return error.empty(); }
};

SoundRecipeList ParseSoundRecipes(std::string_view text);

// Returns the recipe called `name`, or nullptr.
const SoundRecipe* FindSoundRecipe(const std::vector<SoundRecipe>& recipes, std::string_view name);

// Length of the sound in seconds: the end of its last voice, repeats included.
double RecipeDurationSeconds(const SoundRecipe& recipe);

// Renders the recipe as mono 16-bit PCM at `sample_rate` Hz, normalised to the
// recipe's peak level. Deterministic. Returns no samples for a sample rate
// below 8000 Hz or above 192000 Hz.
std::vector<int16_t> Synthesize(const SoundRecipe& recipe, int sample_rate);

}  // namespace keno::rt
