#pragma once

#include <string_view>

namespace keno::rt {

// Where the game's sounds go: a speaker, a recorder in tests, or nothing.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Plays the named sound once; an unknown name plays nothing.
  virtual void Play(std::string_view sound) = 0;
  // Switches every sound off or on; a muted speaker also silences what is playing.
  virtual void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

 private:
  bool muted_ = false;
};

class SilentAudio final : public AudioSink {
 public:
  void Play(std::string_view) override {}
};

}  // namespace keno::rt
