// keno in a browser page: the game on the page's canvas, one turn of its loop per animation
// frame, its save file in the browser's IndexedDB.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/web/web_access.h"
#include "app/web/web_audio.h"
#include "game/ads/stand_in_ads.h"
#include "game/game.h"
#include "game/screens/keyboard.h"
#include "game/screens/layouts.h"
#include "game/screens/sound_switch.h"
#include "rules/game_rules.h"
#include "rules/number_text.h"
#include "runtime/runtime.h"
#include "runtime/sdl/game_window.h"

// The page's side (keno_page.js): the save folder is mounted on IndexedDB and loaded before
// main runs; these write it back, report the first picture and show the goodbye.
EM_JS(void, KenoSyncSave, (), { Module.kenoSyncSave(); });
EM_JS(void, KenoFirstFrame, (), { Module.kenoFirstFrame(); });
EM_JS(void, KenoEnded, (), { Module.kenoEnded(); });
EM_JS(void, KenoScreen, (const char* name), { Module.kenoScreen(UTF8ToString(name)); });
// After each turn: the accessibility layer follows the game from here rather than from an
// animation frame of its own (a second requestAnimationFrame loop costs the page's thread more
// than the layer's own work).
EM_JS(void, KenoTurned, (), {
  if (Module.kenoTurned) Module.kenoTurned(performance.now());
});

namespace {

namespace fs = std::filesystem;
using keno::rt::Runtime;

// The packed files (--preload-file) and the folder the page keeps in IndexedDB.
constexpr std::string_view kAssetDir = "/assets";
constexpr std::string_view kSaveDir = "/save";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

keno::rt::sdl::WindowOptions PageWindow() {
  const fs::path assets(kAssetDir);
  keno::rt::sdl::WindowOptions window;
  window.title = "Keno";
  window.sources.picture_dir = assets / "pictures";
  window.sources.font_dirs = {assets / "fonts"};
  return window;
}

// Everything the page runs; it lives as long as the page.
struct WebGame {
  Runtime runtime;
  // House adverts in place of an advertising network: the page shows the same banner and
  // interstitial as the desktop game.
  keno::StandInAds ads{keno::StandInMode::kLoads};
  keno::Game game{runtime, keno::GameConfig{KENO_AD_APP_ID, KENO_AD_BANNER_ID}};
  keno::web::WebAudio audio;
  std::unique_ptr<keno::rt::sdl::GameWindow> window;
  // A save write happened since the last sync was asked for.
  bool written = false;
  // The sound is opened at the start of the turn after the first picture's.
  bool sound_due = false;
  // The screen the page was last told of.
  std::string screen;
  // The packed font, opened for the probe's check that it holds every glyph drawn.
  std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font{nullptr, &TTF_CloseFont};
};

WebGame* page_game = nullptr;

// Writes the save folder back once the writes of a turn are done: all writes of one turn share
// one sync, and the next turn comes a browser frame later.
void SyncIfWritten(WebGame& web) {
  if (!web.written) return;
  web.written = false;
  KenoSyncSave();
}

// Tells the page when the game's screen changes: what the browser's back does follows it.
void ReportScreen(WebGame& web) {
  if (!web.runtime.has_screen() || web.runtime.screen().name().text() == web.screen) return;
  web.screen = web.runtime.screen().name().text();
  KenoScreen(web.screen.c_str());
}

void Frame(void* arg) {
  WebGame& web = *static_cast<WebGame*>(arg);
  if (web.sound_due) {
    web.sound_due = false;
    web.audio.Open(ReadText(fs::path(kAssetDir) / "sounds.txt"));
  }
  const bool running = web.window->Turn();
  SyncIfWritten(web);
  if (running) {
    ReportScreen(web);
    web.audio.MakeOne();
    KenoTurned();
  }
  if (running) return;
  emscripten_cancel_main_loop();
  KenoEnded();
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, std::string_view key, double value) {
  AppendJsonString(out, key);
  out += ':';
  char number[32];
  std::snprintf(number, sizeof number, "%.17g", value);
  out += number;
  out += ',';
}

// Calls visit(code point, its bytes) for each character of UTF-8 text.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    visit(code, text.substr(i, length));
    i += length;
  }
}

// The characters of the texts drawn that the packed font lacks (it is a subset; see
// tools/web/glyphs.py): the page's tests fail on any.
std::string MissingGlyphs(WebGame& web) {
  if (!web.font) {
    const std::string path = std::string(kAssetDir) + "/fonts/DejaVuSans-Bold.ttf";
    web.font.reset(TTF_OpenFont(path.c_str(), 16));
    if (!web.font) return "(no font)";
  }
  std::string missing;
  const keno::rt::DrawList& draw = web.runtime.draw_list();
  for (const keno::rt::DrawCommand& command : draw.Commands()) {
    if (command.kind != keno::rt::DrawCommand::Kind::kText) continue;
    ForEachCharacter(draw.TextOf(command), [&](std::uint32_t code, std::string_view bytes) {
      if (TTF_GlyphIsProvided32(web.font.get(), code) == 0) missing += bytes;
    });
  }
  return missing;
}

int Start() {
  auto web = std::make_unique<WebGame>();
  Runtime& runtime = web->runtime;
  runtime.storage().set_folder(fs::path(kSaveDir));
  // The page has no threads: each save is written inside its frame, and the turn that wrote it
  // syncs the folder to IndexedDB, so a page hidden after the turn has nothing left to wait for.
  runtime.storage().set_background_writes(false);
  runtime.storage().set_on_write([raw = web.get()](bool) { raw->written = true; });
  runtime.set_ads(&web->ads);
  keno::InstallGame(runtime, web->game, std::nullopt);
  keno::web::ServeAccessLayer(web->game);

  runtime.set_audio(&web->audio);
  web->audio.SetMuted(keno::LoadMuted(runtime.storage()));

  web->window = std::make_unique<keno::rt::sdl::GameWindow>(runtime, PageWindow());
  std::string error;
  if (!web->window->Open(error)) {
    std::fprintf(stderr, "keno: cannot draw on the page: %s\n", error.c_str());
    return 1;
  }
  std::printf("keno: drawing with the %s renderer\n", web->window->renderer_name().c_str());
  web->ads.ShowOn(web->window->overlay(), runtime.pictures());
  web->window->set_on_key([raw = web.get()](keno::rt::Key key) { keno::PressKey(raw->game, key); });
  // The sounds are made once the first picture is up: nobody can tap before they see it.
  web->window->set_on_present([raw = web.get()](std::int64_t presented) {
    if (presented != 1) return;
    KenoFirstFrame();
    raw->sound_due = true;
  });
  // The save folder was loaded before main; the start screen's first opening reads it. The
  // screen opens after the window so that the window makes its first pictures on this thread:
  // the page has no threads.
  runtime.Start(keno::kGameStart);
  SyncIfWritten(*web);

  page_game = web.release();
  emscripten_set_main_loop_arg(Frame, page_game, 0, false);
  return 0;
}

}  // namespace

// For the page and its tests: what the game shows and holds now, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_web_probe() {
  static std::string json;
  json = "{";
  if (page_game != nullptr) {
    Runtime& runtime = page_game->runtime;
    const keno::GameState& state = page_game->game.state();
    AppendJsonNumber(json, "credit", keno::ToDollars(state.credit));
    AppendJsonNumber(json, "ispicking", state.ispicking);
    AppendJsonNumber(json, "speedpick", state.speedpick);
    AppendJsonNumber(json, "drawspeeds", keno::kDrawSpeeds);
    AppendJsonNumber(json, "numberspicked", state.numberspicked);
    AppendJsonNumber(json, "bet", state.bet);
    AppendJsonNumber(json, "frame", static_cast<double>(runtime.frame()));
    AppendJsonNumber(json, "paid", static_cast<double>(state.paid));
    AppendJsonNumber(json, "falldown", static_cast<double>(state.falldown));
    AppendJsonNumber(json, "balls",
                     runtime.has_screen() ? runtime.screen().CountByKindName("Bs") : 0);
    // The pictures not made yet: the art of the screens not shown is made in spare turns.
    AppendJsonNumber(json, "art_left",
                     static_cast<double>(page_game->window->canvas().ArtLeft(runtime.pictures())));
    AppendJsonNumber(json, "view_width", runtime.width());
    AppendJsonNumber(json, "view_height", runtime.height());
    AppendJsonString(json, "credit_text");
    json += ':';
    AppendJsonString(json, keno::MoneyText(state.credit));
    json += ',';
    AppendJsonString(json, "screen");
    json += ':';
    AppendJsonString(json, runtime.has_screen() ? runtime.screen().name().text() : "");
    json += ',';
    AppendJsonString(json, "missing_glyphs");
    json += ':';
    AppendJsonString(json, MissingGlyphs(*page_game));
    json += ",\"texts\":[";
    const keno::rt::DrawList& draw = runtime.draw_list();
    bool first = true;
    for (const keno::rt::DrawCommand& command : draw.Commands()) {
      if (command.kind != keno::rt::DrawCommand::Kind::kText) continue;
      if (!first) json += ',';
      first = false;
      AppendJsonString(json, draw.TextOf(command));
    }
    json += ']';
    // Where each control of the screen stands (x, y, w, h), in the arrangement on show.
    json += ",\"controls\":{";
    first = true;
    if (runtime.has_screen()) {
      runtime.screen().ForEachObject([&](const keno::rt::Object& object) {
        if (!object.takes_taps) return;
        if (!first) json += ',';
        first = false;
        AppendJsonString(json, object.Name());
        const keno::rt::Rect box = object.Box();
        json += ':';
        json += '[';
        for (const double value : {box.x, box.y, box.w, box.h}) {
          char number[32];
          std::snprintf(number, sizeof number, "%.17g", value);
          json += number;
          json += ',';
        }
        json.back() = ']';
      });
    }
    json += '}';
  }
  json += '}';
  return json.c_str();
}

// The browser's back (a phone's back gesture, the back button): the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_web_back() {
  if (page_game != nullptr) page_game->runtime.QueueBack();
}

// For the page's tests: the pictures presented so far.
extern "C" EMSCRIPTEN_KEEPALIVE double keno_web_presented() {
  return page_game != nullptr ? static_cast<double>(page_game->window->presented()) : 0;
}

// The page hands the game to another tab: the game stops here for good (its last save is already
// on its way to IndexedDB; the page waits for it before it lets the other tab in).
extern "C" EMSCRIPTEN_KEEPALIVE void keno_web_stop() {
  if (page_game == nullptr) return;
  emscripten_cancel_main_loop();
  page_game->audio.Stop();
}

int main() {
  // SDL reads the keys pressed on the canvas only: while the page's focus is in the
  // accessibility layer, the layer passes the game's keys on (access_layer.js).
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "keno: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Init();
  // SDL, the fonts and the game stay up while the page shows: main returns to the browser,
  // which then calls Frame once per animation frame.
  return Start();
}
