/*
 * Turns a text of sound recipes into 16-bit mono samples in two separate stages. Parsing goes line
 * by line: a bracketed header starts a recipe, the lines after it add voices, and the first error
 * replaces the whole result with a message. Synthesis adds every copy of every voice into one
 * buffer of doubles, then scales that buffer to the recipe's peak level. It relies on the ranges
 * the parser enforces, such as a positive duration, and does not check them again.
 */
#include "runtime/sound_synth.h"

#include "runtime/decimal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace keno::rt {
namespace {

// Bounds single time settings as well as a whole sound with its repeats. The message in
// CheckRecipe spells the figure out, so the two change together.
constexpr double kMaxSoundSeconds = 10.0;
constexpr double kMinFrequencyHz = 20.0;
constexpr double kMaxFrequencyHz = 20000.0;
// Leaves room for the shortest fade in and fade out together: 2 ms + 2 ms fit within 5 ms.
constexpr double kMinDurationS = 0.005;
constexpr double kMinRampS = 0.002;  // shortest fade in/out, so no voice clicks
constexpr double kMinPeakDbfs = -40.0;
constexpr double kMaxPeakDbfs = -0.1;
constexpr int kMaxRepeat = 64;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
constexpr uint32_t kNoiseSeed = 0x6b656e6fu;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// ---------------------------------------------------------------- parsing

struct ParseError {
  std::string message;
};

// Carriage returns go too, so text with Windows line ends parses the same after being split on
// newlines.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string_view StripComment(std::string_view line) {
  const auto hash = line.find('#');
  return hash == std::string_view::npos ? line : line.substr(0, hash);
}

// Runs of blanks count as one gap, so no word is empty. The words are views into `text`, which
// must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    const auto begin = text.find_first_not_of(" \t", pos);
    if (begin == std::string_view::npos) break;
    auto end = text.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(begin, end - begin));
    pos = end;
  }
  return words;
}

// Unlike SplitWords this keeps empty pieces: "0.1//0.5" split on "/" gives three parts, the middle
// one empty, which then fails as a number. There is at least one part, even for empty text, so
// callers may read parts[0]. The separator must not be empty, or the search would not advance.
std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (true) {
    const auto found = text.find(separator, pos);
    if (found == std::string_view::npos) {
      parts.push_back(text.substr(pos));
      return parts;
    }
    parts.push_back(text.substr(pos, found - pos));
    pos = found + separator.size();
  }
}

std::optional<double> ParseNumber(std::string_view text) {
  const std::optional<double> value = ReadDouble(text);
  // NaN has to be stopped here, because both comparisons of a later range check would be false for
  // it and let it through.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Parses `text` as a number within [low, high], naming `key` in the error.
std::optional<ParseError> ReadNumber(std::string_view key, std::string_view text, double low,
                                     double high, double& out) {
  const auto value = ParseNumber(text);
  if (!value)
    return ParseError{"'" + std::string(key) + "' needs a number, got '" + std::string(text) + "'"};
  if (*value < low || *value > high) {
    return ParseError{"'" + std::string(key) + "' must be between " + std::to_string(low) +
                      " and " + std::to_string(high) + ", got " + std::string(text)};
  }
  // Written only on success; on an error the caller's value stays as it was.
  out = *value;
  return std::nullopt;
}

std::optional<Waveform> ParseWaveform(std::string_view word) {
  if (word == "sine") return Waveform::kSine;
  if (word == "square") return Waveform::kSquare;
  if (word == "triangle") return Waveform::kTriangle;
  if (word == "saw") return Waveform::kSaw;
  if (word == "noise") return Waveform::kNoise;
  return std::nullopt;
}

bool IsValidName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Takes "440" for a steady pitch or "200..800" for a glide.
std::optional<ParseError> ReadFrequency(std::string_view text, Voice& voice) {
  const auto parts = SplitOn(text, "..");
  if (parts.size() > 2) return ParseError{"'freq' takes <hz> or <from>..<to>"};
  if (auto error =
          ReadNumber("freq", parts[0], kMinFrequencyHz, kMaxFrequencyHz, voice.freq_start_hz)) {
    return error;
  }
  // With equal ends the glide ratio in Frequency is 1, so a steady pitch needs no case of its own.
  voice.freq_end_hz = voice.freq_start_hz;
  if (parts.size() == 2) {
    return ReadNumber("freq", parts[1], kMinFrequencyHz, kMaxFrequencyHz, voice.freq_end_hz);
  }
  return std::nullopt;
}

// Reads times in seconds around a sustain level from 0 to 1: "0.01/0.1/0.5/0.2" rises in 10 ms,
// falls to half level over 100 ms and fades out over the last 200 ms.
std::optional<ParseError> ReadEnvelope(std::string_view text, Envelope& envelope) {
  const auto parts = SplitOn(text, "/");
  if (parts.size() != 4) return ParseError{"'adsr' takes attack/decay/sustain/release"};
  if (auto e = ReadNumber("adsr attack", parts[0], 0.0, kMaxSoundSeconds, envelope.attack_s)) {
    return e;
  }
  if (auto e = ReadNumber("adsr decay", parts[1], 0.0, kMaxSoundSeconds, envelope.decay_s)) {
    return e;
  }
  if (auto e = ReadNumber("adsr sustain", parts[2], 0.0, 1.0, envelope.sustain_level)) {
    return e;
  }
  return ReadNumber("adsr release", parts[3], 0.0, kMaxSoundSeconds, envelope.release_s);
}

// The depth is in cents, a hundredth of a semitone, so the upper limit of 1200 swings the pitch a
// full octave either way.
std::optional<ParseError> ReadVibrato(std::string_view text, Voice& voice) {
  const auto parts = SplitOn(text, "/");
  if (parts.size() != 2) return ParseError{"'vibrato' takes <hz>/<cents>"};
  if (auto e = ReadNumber("vibrato rate", parts[0], 0.0, 50.0, voice.vibrato_hz)) return e;
  return ReadNumber("vibrato depth", parts[1], 0.0, 1200.0, voice.vibrato_cents);
}

std::optional<ParseError> ReadVoiceSetting(std::string_view key, std::string_view value,
                                           Voice& voice) {
  if (key == "start") return ReadNumber(key, value, 0.0, kMaxSoundSeconds, voice.start_s);
  if (key == "dur") {
    return ReadNumber(key, value, kMinDurationS, kMaxSoundSeconds, voice.duration_s);
  }
  if (key == "freq") return ReadFrequency(value, voice);
  if (key == "adsr") return ReadEnvelope(value, voice.envelope);
  if (key == "vol") return ReadNumber(key, value, 0.0, 1.0, voice.volume);
  // The lower limit is above zero because CopySpacing takes zero to mean that no spacing was
  // given.
  if (key == "every") return ReadNumber(key, value, 0.001, kMaxSoundSeconds, voice.every_s);
  if (key == "step") return ReadNumber(key, value, -48.0, 48.0, voice.step_semitones);
  if (key == "vibrato") return ReadVibrato(value, voice);
  if (key == "repeat") {
    double count = 0.0;
    if (auto e = ReadNumber(key, value, 1.0, kMaxRepeat, count)) return e;
    // Checked before the cast, which would otherwise turn 2.5 into 2 without a word.
    if (count != std::floor(count)) return ParseError{"'repeat' must be a whole number"};
    voice.repeat = static_cast<int>(count);
    return std::nullopt;
  }
  return ParseError{"unknown setting '" + std::string(key) + "'"};
}

// Checks the rules that tie several settings of one voice together.
std::optional<ParseError> CheckVoice(const Voice& voice, const std::vector<std::string>& keys) {
  // Looks at the keys as written, since a field's value alone does not tell whether the line set
  // it.
  const auto has = [&keys](std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  if (!has("dur")) return ParseError{"voice has no 'dur'"};
  if (!has("freq") && voice.waveform != Waveform::kNoise) {
    return ParseError{"tone voice has no 'freq'"};
  }
  const Envelope& env = voice.envelope;
  // Decay is left out of the sum: a decay still running when the release begins is simply cut
  // short by it. Attack 0.05 with release 0.1 needs a `dur` of at least 0.15.
  if (env.attack_s + env.release_s > voice.duration_s) {
    return ParseError{"attack plus release is longer than 'dur'"};
  }
  return std::nullopt;
}

// Needs at least one word, which the caller ensures by skipping blank lines.
std::optional<ParseError> ParseVoiceLine(const std::vector<std::string_view>& words, Voice& voice) {
  const auto waveform = ParseWaveform(words[0]);
  if (!waveform) {
    return ParseError{"unknown waveform '" + std::string(words[0]) +
                      "' (use sine, square, triangle, saw or noise)"};
  }
  voice.waveform = *waveform;
  std::vector<std::string> keys;
  for (size_t i = 1; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    if (equals == std::string_view::npos) {
      return ParseError{"expected key=value, got '" + std::string(words[i]) + "'"};
    }
    const auto key = words[i].substr(0, equals);
    // The list refuses repeated settings and afterwards tells CheckVoice which ones were present.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
      return ParseError{"'" + std::string(key) + "' given twice"};
    }
    keys.emplace_back(key);
    if (auto error = ReadVoiceSetting(key, words[i].substr(equals + 1), voice)) return error;
  }
  return CheckVoice(voice, keys);
}

// Expects `line` to begin with '[', which the name's substring skips. "[Ding] peak=-6" gives the
// name "Ding" and a peak of -6 dBFS; without a peak setting the recipe keeps its default.
std::optional<ParseError> ParseHeaderLine(std::string_view line, SoundRecipe& recipe) {
  const auto close = line.find(']');
  if (close == std::string_view::npos) return ParseError{"header is missing ']'"};
  recipe.name = std::string(Trim(line.substr(1, close - 1)));
  if (!IsValidName(recipe.name)) {
    return ParseError{"sound name must be letters, digits or '_', got '" + recipe.name + "'"};
  }
  for (const auto word : SplitWords(line.substr(close + 1))) {
    if (!word.starts_with("peak=")) {
      return ParseError{"unknown header setting '" + std::string(word) + "'"};
    }
    if (auto error =
            ReadNumber("peak", word.substr(5), kMinPeakDbfs, kMaxPeakDbfs, recipe.peak_dbfs)) {
      return error;
    }
  }
  return std::nullopt;
}

// Can run only once all voices of a recipe are in, so the parser calls it at the next header and
// at the end of the text.
std::optional<ParseError> CheckRecipe(const SoundRecipe& recipe) {
  if (recipe.voices.empty()) return ParseError{"sound '" + recipe.name + "' has no voices"};
  if (RecipeDurationSeconds(recipe) > kMaxSoundSeconds) {
    return ParseError{"sound '" + recipe.name + "' is longer than 10 seconds"};
  }
  return std::nullopt;
}

// Returns a fresh list, so recipes read before the error are dropped too. Line number 0 marks an
// error that belongs to no line.
SoundRecipeList Failure(int line_number, const ParseError& error) {
  SoundRecipeList result;
  result.error = line_number > 0 ? "line " + std::to_string(line_number) + ": " + error.message
                                 : error.message;
  return result;
}

// ---------------------------------------------------------------- synthesis

// A small xorshift generator, so noise is identical on every platform.
class NoiseSource {
 public:
  // A xorshift state of zero would stay zero for good and give a constant -1 instead of noise.
  explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? kNoiseSeed : seed) {}

  // Uniform in [-1, 1).
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state onto 0 to just under 2, and the subtraction centres
    // it on zero.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Smooths the jump of a square or saw wave over one sample, to limit aliasing.
double PolyBlep(double phase, double phase_step) {
  if (phase < phase_step) {
    const double x = phase / phase_step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - phase_step) {
    const double x = (phase - 1.0) / phase_step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double ToneSample(Waveform waveform, double phase, double phase_step) {
  switch (waveform) {
    case Waveform::kSine:
      return std::sin(kTwoPi * phase);
    case Waveform::kTriangle:
      // Runs from -1 at phase 0 up to 1 at phase 0.5 and back. It has no jump, so it needs no
      // correction.
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Waveform::kSaw:
      // The saw falls from 1 to -1 at the wrap, so the correction is subtracted; both sides then
      // meet at 0.
      return 2.0 * phase - 1.0 - PolyBlep(phase, phase_step);
    case Waveform::kSquare: {
      // Shifts the phase by half a cycle, which brings the square's downward jump at 0.5 to 0,
      // where PolyBlep expects it. The upward jump at 0 is corrected with a plus sign, this one
      // with a minus.
      const double half = std::fmod(phase + 0.5, 1.0);
      return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, phase_step) - PolyBlep(half, phase_step);
    }
    case Waveform::kNoise:
      break;
  }
  return 0.0;
}

// Envelope level at `t` seconds into a voice lasting `duration` seconds.
double EnvelopeLevel(const Envelope& env, double duration, double t) {
  // Even a recipe asking for zero attack or release gets the short ramp, which also keeps both
  // divisors below above zero.
  const double attack = std::max(env.attack_s, kMinRampS);
  const double release = std::max(env.release_s, kMinRampS);
  const double release_start = std::max(0.0, duration - release);
  const auto held_level = [&](double at) {
    if (at < attack) return at / attack;
    // With no decay this branch is not taken, so the division by `decay_s` cannot meet a zero.
    if (at < attack + env.decay_s) {
      return 1.0 - (1.0 - env.sustain_level) * (at - attack) / env.decay_s;
    }
    return env.sustain_level;
  };
  if (t < release_start) return held_level(t);
  const double fade = 1.0 - (t - release_start) / (duration - release_start);
  // The fade starts from the level reached, not from the sustain level, so the curve has no step.
  // With attack 0.004, release 0 and duration 0.005, the release is raised to 0.002 and starts at
  // 0.003, where the attack has got to 0.75. The clamp holds the level at 0 when rounding puts the
  // last sample past the end.
  return held_level(release_start) * std::clamp(fade, 0.0, 1.0);
}

double Frequency(const Voice& voice, double pitch_ratio, double t) {
  const double progress = t / voice.duration_s;
  // The glide is even in pitch rather than in hertz: from 200 to 800 Hz it passes 400 Hz halfway,
  // one octave from each end. The start frequency must be above zero; MixVoice checks that for
  // noise, and CheckVoice demands a frequency for tones.
  double hz = voice.freq_start_hz * std::pow(voice.freq_end_hz / voice.freq_start_hz, progress);
  if (voice.vibrato_cents > 0.0) {
    hz *= std::pow(2.0, voice.vibrato_cents / 1200.0 * std::sin(kTwoPi * voice.vibrato_hz * t));
  }
  return hz * pitch_ratio;
}

// Adds one copy of a voice, starting at sample `first`, into `mix`.
void MixVoice(const Voice& voice, size_t first, double pitch_ratio, uint32_t seed, double rate,
              std::vector<double>& mix) {
  // The loop below includes sample `count` itself, where the envelope has come down to about zero.
  // The test against the mix size guards against rounding at the very end.
  const auto count = static_cast<size_t>(std::llround(voice.duration_s * rate));
  NoiseSource noise(seed);
  double phase = 0.0;
  double filtered = 0.0;
  for (size_t i = 0; i <= count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double value = 0.0;
    if (voice.waveform == Waveform::kNoise) {
      value = noise.Next();
      // For noise the frequency is the cutoff of a low-pass filter; without one the noise stays
      // unfiltered.
      if (voice.freq_start_hz > 0.0) {
        const double cutoff = std::min(Frequency(voice, pitch_ratio, t), rate * 0.45);
        // A one-pole filter: each sample moves the output part of the way to the input. At 44100
        // Hz a 1000 Hz cutoff moves it by about 0.13 of the gap, and the highest cutoff allowed by
        // about 0.94.
        filtered += (1.0 - std::exp(-kTwoPi * cutoff / rate)) * (value - filtered);
        value = filtered;
      }
    } else {
      // The cap keeps a tone raised by repeats or vibrato below half the sample rate, and the step
      // within what PolyBlep can handle.
      const double step = std::min(Frequency(voice, pitch_ratio, t) / rate, 0.45);
      value = ToneSample(voice.waveform, phase, step);
      // The phase is summed step by step rather than computed from `t`, so a changing frequency
      // bends the wave without a break.
      phase = std::fmod(phase + step, 1.0);
    }
    mix[first + i] += value * voice.volume * EnvelopeLevel(voice.envelope, voice.duration_s, t);
  }
}

// Without a spacing, copies follow end to end; a spacing shorter than the duration makes them
// overlap. Length calculation and mixing both use it and so agree on where copies start.
double CopySpacing(const Voice& voice) {
  return voice.every_s > 0.0 ? voice.every_s : voice.duration_s;
}

std::vector<int16_t> Quantise(const std::vector<double>& mix, double peak_dbfs) {
  double peak = 0.0;
  for (const double value : mix) peak = std::max(peak, std::abs(value));
  std::vector<int16_t> samples(mix.size(), 0);
  // Silence has no peak to scale to, and the gain would divide by zero.
  if (peak <= 0.0) return samples;
  // The loudest sample lands on the recipe's peak whatever the voices add up to, so voice volumes
  // set only the balance between them. A peak of -6 dBFS gives 32767 * 0.501, about 16422.
  const double gain = 32767.0 * std::pow(10.0, peak_dbfs / 20.0) / peak;
  for (size_t i = 0; i < mix.size(); ++i) {
    const double scaled = std::clamp(std::round(mix[i] * gain), -32767.0, 32767.0);
    samples[i] = static_cast<int16_t>(scaled);
  }
  return samples;
}

}  // namespace

SoundRecipeList ParseSoundRecipes(std::string_view text) {
  SoundRecipeList result;
  int line_number = 0;
  for (const auto raw_line : SplitOn(text, "\n")) {
    ++line_number;
    // The comment goes first, so that blanks standing before a '#' are trimmed as well.
    const auto line = Trim(StripComment(raw_line));
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (!result.recipes.empty()) {
        // The previous recipe is complete only now, so its error carries the line of this new
        // header; the message names the sound meant.
        if (auto error = CheckRecipe(result.recipes.back())) return Failure(line_number, *error);
      }
      SoundRecipe recipe;
      if (auto error = ParseHeaderLine(line, recipe)) return Failure(line_number, *error);
      if (FindSoundRecipe(result.recipes, recipe.name) != nullptr) {
        return Failure(line_number, {"sound '" + recipe.name + "' defined twice"});
      }
      result.recipes.push_back(std::move(recipe));
      continue;
    }
    if (result.recipes.empty()) {
      return Failure(line_number, {"voice before any [SoundName] header"});
    }
    // A new voice for each line: no setting carries over from the line before.
    Voice voice;
    if (auto error = ParseVoiceLine(SplitWords(line), voice)) return Failure(line_number, *error);
    result.recipes.back().voices.push_back(voice);
  }
  if (result.recipes.empty()) return Failure(0, {"no sounds defined"});
  // No header follows the last recipe, so it is checked here.
  if (auto error = CheckRecipe(result.recipes.back())) return Failure(line_number, *error);
  return result;
}

// The pointer leads into `recipes` and holds only until that vector changes or goes away.
const SoundRecipe* FindSoundRecipe(const std::vector<SoundRecipe>& recipes, std::string_view name) {
  const auto found = std::find_if(recipes.begin(), recipes.end(),
                                  [name](const SoundRecipe& r) { return r.name == name; });
  return found == recipes.end() ? nullptr : &*found;
}

double RecipeDurationSeconds(const SoundRecipe& recipe) {
  double end = 0.0;
  for (const Voice& voice : recipe.voices) {
    // The first copy starts at `start_s` itself, hence one spacing fewer than copies. Three copies
    // 0.1 s apart, each lasting 0.3 s, start last at 0.2 s and end at 0.5 s.
    const double last_start = voice.start_s + CopySpacing(voice) * (voice.repeat - 1);
    end = std::max(end, last_start + voice.duration_s);
  }
  return end;
}

// Gives no samples at all for a rate outside the accepted range, where a silent recipe gives
// zeros. The same recipe and rate repeat the same noise, since the seed starts afresh on each
// call.
std::vector<int16_t> Synthesize(const SoundRecipe& recipe, int sample_rate) {
  if (sample_rate < kMinSampleRate || sample_rate > kMaxSampleRate) return {};
  const auto rate = static_cast<double>(sample_rate);
  // The extra sample makes room for the closing one MixVoice includes: 0.5 s at 44100 Hz takes
  // 22051 samples.
  const auto length = static_cast<size_t>(std::ceil(RecipeDurationSeconds(recipe) * rate)) + 1;
  std::vector<double> mix(length, 0.0);
  uint32_t seed = kNoiseSeed;
  for (const Voice& voice : recipe.voices) {
    for (int copy = 0; copy < voice.repeat; ++copy) {
      const double start = voice.start_s + CopySpacing(voice) * copy;
      // Each copy moves on by the step in semitones: with a step of 4, copy 3 is 12 semitones up
      // and has twice the frequency.
      const double pitch_ratio = std::pow(2.0, voice.step_semitones * copy / 12.0);
      // Advances for each copy, tones included, so repeated noise differs from copy to copy.
      // Adding or moving a voice therefore changes the noise of those after it. The unsigned
      // arithmetic wraps by definition.
      seed = seed * 1664525u + 1013904223u;
      MixVoice(voice, static_cast<size_t>(std::llround(start * rate)), pitch_ratio, seed, rate,
               mix);
    }
  }
  return Quantise(mix, recipe.peak_dbfs);
}

}  // namespace keno::rt
