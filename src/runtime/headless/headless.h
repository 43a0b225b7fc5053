#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ads.h"
#include "runtime/audio.h"
#include "runtime/runtime.h"

namespace keno::rt::headless {

// Keeps the names of the sounds played, in order.
class RecordingAudio final : public AudioSink {
 public:
  void Play(std::string_view sound) override { played_.emplace_back(sound); }
  std::vector<std::string> Take();
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
};

// Passes every call on to another SDK and keeps a line for each: "CALL ARGS".
class RecordingAds final : public AdSdk {
 public:
  explicit RecordingAds(AdSdk& inner) : inner_(inner) {}

  void Initialise(std::string_view app_id) override;
  void AddBanner(std::string_view unit_id, int size_code, double x, double y) override;
  double BannerWidth() override;
  void MoveBanner(double x, double y) override;
  void RemoveBanner() override;
  void LoadInterstitial() override;
  AdStatus InterstitialStatus() override;
  void ShowInterstitial() override;
  void Tick() override { inner_.Tick(); }

  std::vector<std::string> Take();
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  AdSdk& inner_;
  std::vector<std::string> calls_;
};

// Runs a runtime with no window: frames on demand, scripted taps and back-key presses, and a
// record of what each frame drew, the sounds played and the calls made into the advertising SDK.
class Headless {
 public:
  // Records the runtime's sound and ad calls from now on; `ads` is the SDK that answers them.
  Headless(Runtime& runtime, AdSdk& ads);
  explicit Headless(Runtime& runtime) : Headless(runtime, no_ads_) {}
  ~Headless();

  void RunFrames(int count);
  void TapAt(double x, double y) { runtime_.QueueTap(x, y); }
  // Taps the centre of the named object's collision box; false when there is no such object.
  bool TapObject(std::string_view name);
  void PressBack() { runtime_.QueueBack(); }

  // The last frame's texts, "text X Y TEXT", and pictures, "picture NAME FRAME X Y".
  std::vector<std::string> Texts() const;
  std::vector<std::string> Pictures() const;

  RecordingAudio& audio() { return audio_; }
  RecordingAds& ads() { return ads_; }
  Runtime& runtime() { return runtime_; }

 private:
  NoAds no_ads_;
  Runtime& runtime_;
  RecordingAudio audio_;
  RecordingAds ads_;
};

}  // namespace keno::rt::headless
