/*
 * Synthesises each recipe at most once per Open and hands the samples to the page by name. MakeOne
 * works through them in order while Play makes a wanted one at once; both share made_. Open must
 * come first: with rate_ at 0, Play does nothing.
 */
#include "app/web/web_audio.h"

#include <emscripten.h>

#include <cstdint>

// The page's side (keno_page.js, Module.kenoSound).
EM_JS(int, KenoSoundOpen, (), { return Module.kenoSound.open(); });
// HEAP16 counts in 16-bit elements, so byte address 1000 becomes index 500. The subarray is a view
// of memory that Make frees on return.
EM_JS(void, KenoSoundAdd, (const char* name, const std::int16_t* samples, int count, int rate), {
  var start = samples >> 1;
  Module.kenoSound.add(UTF8ToString(name), HEAP16.subarray(start, start + count), rate);
});
EM_JS(void, KenoSoundPlay, (const char* name), { Module.kenoSound.play(UTF8ToString(name)); });
EM_JS(void, KenoSoundStopAll, (), { Module.kenoSound.stopAll(); });

namespace keno::web {

bool WebAudio::Open(std::string_view recipe_text) {
  rate_ = KenoSoundOpen();
  if (rate_ <= 0) return false;
  recipes_ = rt::ParseSoundRecipes(recipe_text).recipes;
  made_.assign(recipes_.size(), false);
  next_ = 0;
  return true;
}

void WebAudio::Make(std::size_t index) {
  // Marked before synthesis, so a recipe giving no samples is not tried again.
  made_[index] = true;
  const std::vector<std::int16_t> samples = rt::Synthesize(recipes_[index], rate_);
  if (samples.empty()) return;
  KenoSoundAdd(recipes_[index].name.c_str(), samples.data(), static_cast<int>(samples.size()),
               rate_);
}

bool WebAudio::MakeOne() {
  while (next_ < recipes_.size() && made_[next_]) ++next_;
  if (next_ == recipes_.size()) return false;
  Make(next_);
  return true;
}

void WebAudio::Play(std::string_view sound) {
  if (rate_ <= 0 || muted()) return;
  for (std::size_t i = 0; i < recipes_.size(); ++i) {
    if (recipes_[i].name != sound) continue;
    if (!made_[i]) Make(i);
    KenoSoundPlay(recipes_[i].name.c_str());
    return;
  }
}

void WebAudio::SetMuted(bool muted) {
  AudioSink::SetMuted(muted);
  if (muted && rate_ > 0) KenoSoundStopAll();
}

void WebAudio::Stop() {
  if (rate_ > 0) KenoSoundStopAll();
  rate_ = 0;
}

}  // namespace keno::web
