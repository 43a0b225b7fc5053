// The page's accessibility layer talks to the game through these: a snapshot of what the screen
// in force offers (its controls, fields and focus) with the lines said since the last one, and
// the ways in: a press, a key, the focus, calm motion for the run (the back key is the page's own,
// keno_web_back).
#include "app/web/web_access.h"

#include <emscripten.h>

#include <string>
#include <string_view>

#include "game/screens/access.h"
#include "game/screens/keyboard.h"
#include "rules/number_text.h"
#include "runtime/keys.h"

namespace keno::web {
namespace {

Game* served = nullptr;
Narrator narrator;

// Adds `text` as a JSON string.
void Quote(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

void Key(std::string& out, std::string_view key) {
  Quote(out, key);
  out += ':';
}

void AppendControls(std::string& out, const Game& game) {
  out += '[';
  bool first = true;
  for (const AccessControl& control : AccessControls(game)) {
    if (!first) out += ',';
    first = false;
    const rt::Object* object = game.runtime().screen().FindByName(control.name);
    const rt::Rect box = object != nullptr ? object->Bounds() : rt::Rect{};
    out += '{';
    Key(out, "name");
    Quote(out, control.name);
    out += ',';
    Key(out, "label");
    Quote(out, control.label);
    out += ",\"pressed\":" + std::to_string(control.pressed);
    out += std::string(",\"disabled\":") + (control.disabled ? "true" : "false");
    out += ",\"box\":[" + NumberText(box.x) + ',' + NumberText(box.y) + ',' + NumberText(box.w) +
           ',' + NumberText(box.h) + "]}";
  }
  out += ']';
}

void AppendFields(std::string& out, const Game& game) {
  out += '[';
  bool first = true;
  for (const AccessField& field : AccessFields(game)) {
    if (!first) out += ',';
    first = false;
    out += '{';
    Key(out, "label");
    Quote(out, field.label);
    out += ',';
    Key(out, "value");
    Quote(out, field.value);
    out += '}';
  }
  out += ']';
}

}  // namespace

void ServeAccessLayer(Game& game) {
  served = &game;
}

}  // namespace keno::web

using keno::web::served;

// The screen in force as JSON: {screen, width, height, focus, focused, calm, controls, fields,
// statistics, said}; `said` holds the lines since the last call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_access_snapshot() {
  static std::string json;
  json = "{";
  if (served != nullptr && served->runtime().has_screen()) {
    const keno::Game& game = *served;
    keno::web::Key(json, "screen");
    keno::web::Quote(json, game.runtime().screen().name().text());
    json += ",\"width\":" + keno::NumberText(game.runtime().width());
    json += ",\"height\":" + keno::NumberText(game.runtime().height()) + ',';
    keno::web::Key(json, "focus");
    keno::web::Quote(json, keno::Focused(game));
    json += std::string(",\"focused\":") + (game.focus().shown ? "true" : "false");
    json += std::string(",\"calm\":") + (game.calm() ? "true" : "false") + ',';
    keno::web::Key(json, "controls");
    keno::web::AppendControls(json, game);
    json += ',';
    keno::web::Key(json, "fields");
    keno::web::AppendFields(json, game);
    json += ',';
    keno::web::Key(json, "statistics");
    keno::web::Quote(json, keno::StatisticsOnRequest(game));
    json += ",\"said\":[";
    bool first = true;
    for (const std::string& line : keno::web::narrator.Take(game)) {
      if (!first) json += ',';
      first = false;
      keno::web::Quote(json, line);
    }
    json += ']';
  }
  json += '}';
  return json.c_str();
}

// A press of the named control, as a touch on it would be.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_access_press(const char* name) {
  if (served != nullptr) keno::PressObject(*served, name);
}

// The page's focus moved to the named control.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_access_focus(const char* name) {
  if (served != nullptr) keno::FocusOn(*served, name);
}

// A key by its name (runtime/keys.h); unknown names do nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_access_key(const char* name) {
  if (served == nullptr) return;
  if (const auto key = keno::rt::KeyNamed(name)) keno::PressKey(*served, *key);
}

// The browser asks for reduced motion: calm motion for this run, whatever the saved choice.
extern "C" EMSCRIPTEN_KEEPALIVE void keno_access_calm(int calm) {
  if (served != nullptr) served->set_calm_for_run(calm != 0);
}
