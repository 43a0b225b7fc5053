/*
 * Drives a runtime without a window and turns what it does into lines of text that can be
 * compared. Headless plugs its two recorders into the runtime when it is made and unplugs them
 * when it ends, so the runtime must outlive it. The audio recorder only keeps names, while the ad
 * recorder keeps a line and then lets the wrapped SDK answer. Texts and Pictures read the
 * runtime's draw list and change nothing.
 */
#include "runtime/headless/headless.h"

#include "runtime/storage.h"

namespace keno::rt::headless {
namespace {

// Arguments are not quoted, so a space inside one looks the same as the space between two.
std::string Joined(std::string_view call, std::initializer_list<std::string> args) {
  std::string line(call);
  for (const std::string& arg : args) {
    line += ' ';
    line += arg;
  }
  return line;
}

}  // namespace

std::vector<std::string> RecordingAudio::Take() {
  std::vector<std::string> taken;
  // The swap leaves the record empty, so a sound is handed out by one Take only; played() reads
  // without clearing.
  taken.swap(played_);
  return taken;
}

void RecordingAds::Initialise(std::string_view app_id) {
  // The line goes in before the call is passed on, so it stands even if the inner SDK throws.
  calls_.push_back(Joined("Initialise", {std::string(app_id)}));
  inner_.Initialise(app_id);
}

void RecordingAds::AddBanner(std::string_view unit_id, int size_code, double x, double y) {
  calls_.push_back(Joined("AddBanner", {std::string(unit_id), std::to_string(size_code),
                                        FormatNumber(x), FormatNumber(y)}));
  inner_.AddBanner(unit_id, size_code, x, y);
}

double RecordingAds::BannerWidth() {
  calls_.emplace_back("BannerWidth");
  return inner_.BannerWidth();
}

void RecordingAds::MoveBanner(double x, double y) {
  calls_.push_back(Joined("MoveBanner", {FormatNumber(x), FormatNumber(y)}));
  inner_.MoveBanner(x, y);
}

void RecordingAds::RemoveBanner() {
  calls_.emplace_back("RemoveBanner");
  inner_.RemoveBanner();
}

void RecordingAds::LoadInterstitial() {
  calls_.emplace_back("LoadInterstitial");
  inner_.LoadInterstitial();
}

AdStatus RecordingAds::InterstitialStatus() {
  calls_.emplace_back("InterstitialStatus");
  return inner_.InterstitialStatus();
}

void RecordingAds::ShowInterstitial() {
  calls_.emplace_back("ShowInterstitial");
  inner_.ShowInterstitial();
}

std::vector<std::string> RecordingAds::Take() {
  std::vector<std::string> taken;
  taken.swap(calls_);
  return taken;
}

Headless::Headless(Runtime& runtime, AdSdk& ads) : runtime_(runtime), ads_(ads) {
  runtime_.set_audio(&audio_);
  runtime_.set_ads(&ads_);
}

Headless::~Headless() {
  // The runtime holds pointers to members of this object, which must not outlast it. Whatever sink
  // was set before is not put back.
  runtime_.set_audio(nullptr);
  runtime_.set_ads(nullptr);
}

void Headless::RunFrames(int count) {
  // Quitting is checked before each frame: if the third of ten frames quits, the other seven do
  // not run.
  for (int i = 0; i < count && !runtime_.quitting(); ++i) runtime_.RunFrame();
}

bool Headless::TapObject(std::string_view name) {
  if (!runtime_.has_screen()) return false;
  const Object* object = runtime_.screen().FindByName(name);
  if (object == nullptr) return false;
  const Rect box = object->Box();
  // A box at x 10 with width 40 is tapped at x 30. The tap is only queued here; no frame is run.
  TapAt(box.x + box.w / 2, box.y + box.h / 2);
  return true;
}

std::vector<std::string> Headless::Texts() const {
  std::vector<std::string> lines;
  const DrawList& draw = runtime_.draw_list();
  for (const DrawCommand& command : draw.Commands()) {
    // The draw list mixes kinds of command; the lines kept stay in the list's order.
    if (command.kind != DrawCommand::Kind::kText) continue;
    lines.push_back("text " + FormatNumber(command.x) + " " + FormatNumber(command.y) + " " +
                    std::string(draw.TextOf(command)));
  }
  return lines;
}

std::vector<std::string> Headless::Pictures() const {
  std::vector<std::string> lines;
  for (const DrawCommand& command : runtime_.draw_list().Commands()) {
    if (command.kind != DrawCommand::Kind::kPicture) continue;
    lines.push_back("picture " + runtime_.pictures().Get(command.picture).name + " " +
                    std::to_string(command.frame) + " " + FormatNumber(command.x) + " " +
                    FormatNumber(command.y));
  }
  return lines;
}

}  // namespace keno::rt::headless
