/*
 * Turns lines of text into actions on a simulated game and writes what the print commands ask for
 * to a stream. A line is split into words, its first word is looked up in a table of commands, and
 * the matching member function gets the remaining words. Taps, the back key and keyboard keys only
 * queue input, so a script has to run frames before their effect shows. The flag input_pending_
 * carries that fact from one line to the next, which is why a whole script goes through one
 * runner. Failures travel as ScriptError up to the file loop, which adds the path and line number
 * and ends the run.
 */
#include "app/sim/script.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/sim/history_lines.h"
#include "app/sim/script_lines.h"
#include "game/board/marking.h"
#include "game/screens/keyboard.h"
#include "game/screens/layouts.h"
#include "rules/round_record.h"
#include "rules/state_names.h"
#include "runtime/keys.h"
#include "runtime/storage.h"

namespace keno::sim {
namespace {

// The limit for `until-idle` when the script gives none, so that a game that never settles cannot
// hang the run.
constexpr long kDefaultIdleFrames = 100000;
// About 19 days of game time: more is a typing slip, and would run for hours.
constexpr long kMostFrames = 100'000'000;

// The comment is cut before splitting, so a `#` ends the line even inside a word: `tap a#b` gives
// `tap` and `a`. There is no quoting, so an argument cannot contain a space. A blank or
// comment-only line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

double Number(const std::string& text) {
  const auto value = rt::ParseNumber(text);
  if (!value) throw ScriptError("'" + text + "' is not a number");
  return *value;
}

// The whole text must be digits: `12x` stops short of the end, an empty text or `+5` does not
// parse, `-1` parses but is negative, and a number too big for long reports an error. All of these
// are refused with the same message.
long Count(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) {
    throw ScriptError("'" + text + "' is not a frame count");
  }
  if (value > kMostFrames) {
    throw ScriptError("'" + text + "' is more than " + std::to_string(kMostFrames) + " frames");
  }
  return value;
}

}  // namespace

// The two numbers in a row are the fewest and most words allowed after the command name. RunLine
// checks them first, so a command may index its arguments up to its minimum without looking.
const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
  static const std::vector<Command> commands{
      {"tap", 1, 2, &ScriptRunner::Tap},       {"back", 0, 0, &ScriptRunner::Back},
      {"frames", 1, 1, &ScriptRunner::Frames}, {"until-idle", 0, 1, &ScriptRunner::UntilIdle},
      {"set", 2, 2, &ScriptRunner::Set},       {"print", 1, 2, &ScriptRunner::Print},
      {"layout", 1, 1, &ScriptRunner::Layout}, {"key", 1, 1, &ScriptRunner::PressKey},
  };
  return commands;
}

// The number is how many words follow WHAT. A name listed here hides a game variable of the same
// name from `print`.
const std::vector<ScriptRunner::Printer>& ScriptRunner::Printers() {
  static const std::vector<Printer> printers{
      {"frame", 0, &ScriptRunner::PrintFrame},     {"texts", 0, &ScriptRunner::PrintTexts},
      {"sounds", 0, &ScriptRunner::PrintSounds},   {"objects", 1, &ScriptRunner::PrintObjects},
      {"screen", 0, &ScriptRunner::PrintScreen},   {"ads", 0, &ScriptRunner::PrintAds},
      {"where", 1, &ScriptRunner::PrintWhere},     {"pictures", 0, &ScriptRunner::PrintPictures},
      {"view", 0, &ScriptRunner::PrintView},       {"focus", 0, &ScriptRunner::PrintFocus},
      {"history", 0, &ScriptRunner::PrintHistory},
  };
  return printers;
}

void ScriptRunner::RunLine(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return;
  const std::vector<std::string> args(words.begin() + 1, words.end());
  for (const Command& command : Commands()) {
    if (command.name != words[0]) continue;
    if (args.size() < command.min_args || args.size() > command.max_args) {
      throw ScriptError("wrong number of arguments for '" + words[0] + "'");
    }
    (this->*command.run)(args);
    return;
  }
  throw ScriptError("unknown command '" + words[0] + "'");
}

void ScriptRunner::Tap(const std::vector<std::string>& args) {
  if (args.size() == 2) {
    // A position is not checked for having anything under it, whereas a name that matches no
    // object is an error.
    world_.headless().TapAt(Number(args[0]), Number(args[1]));
  } else if (!world_.headless().TapObject(args[0])) {
    throw ScriptError("no object named '" + args[0] + "'");
  }
  input_pending_ = true;
}

void ScriptRunner::Back(const std::vector<std::string>&) {
  world_.headless().PressBack();
  input_pending_ = true;
}

void ScriptRunner::PressKey(const std::vector<std::string>& args) {
  const std::optional<rt::Key> key = rt::KeyNamed(args[0]);
  if (!key) throw ScriptError("no key named '" + args[0] + "'");
  // The qualifier is needed: inside the class, plain PressKey would find the member function
  // instead.
  keno::PressKey(world_.game(), *key);
  // A press goes in as a tap for the next frame.
  input_pending_ = true;
}

void ScriptRunner::Frames(const std::vector<std::string>& args) {
  RunFrames(Count(args[0]));
}

// The limit counts the frame spent on waiting input too: `until-idle 5` after a tap runs that
// frame and then at most 4 more. Reaching the limit is not an error, and the script goes on with
// the game still busy.
void ScriptRunner::UntilIdle(const std::vector<std::string>& args) {
  const long most = args.empty() ? kDefaultIdleFrames : Count(args[0]);
  long run = 0;
  // Input waiting for its frame has not been handled yet: that frame runs first.
  if (input_pending_ && run < most) {
    RunFrames(1);
    ++run;
  }
  while (!Idle() && run < most && !world_.runtime().quitting()) {
    RunFrames(1);
    ++run;
  }
}

void ScriptRunner::Set(const std::vector<std::string>& args) {
  GameState& state = world_.game().state();
  // Reading serves only as a test that the name exists. The value is parsed before the write, so a
  // bad number leaves the state unchanged.
  if (!ReadVariable(state, args[0])) throw ScriptError("unknown variable '" + args[0] + "'");
  WriteVariable(state, args[0], Number(args[1]));
}

void ScriptRunner::Print(const std::vector<std::string>& args) {
  for (const Printer& printer : Printers()) {
    if (printer.what != args[0]) continue;
    if (args.size() != 1 + printer.args) {
      throw ScriptError("wrong number of arguments for 'print " + args[0] + "'");
    }
    (this->*printer.print)(args);
    return;
  }
  // A single unknown word is tried as a variable, but no variable takes further words, so `print
  // foo bar` fails here.
  if (args.size() != 1) throw ScriptError("unknown printout '" + args[0] + "'");
  PrintVariable(args[0]);
}

void ScriptRunner::PrintFrame(const std::vector<std::string>&) {
  out_ << "frame = " << world_.runtime().frame() << '\n';
}

void ScriptRunner::PrintTexts(const std::vector<std::string>&) {
  for (const std::string& line : world_.headless().Texts()) out_ << line << '\n';
}

void ScriptRunner::PrintSounds(const std::vector<std::string>&) {
  for (const std::string& sound : world_.headless().audio().Take()) {
    out_ << "sound " << sound << '\n';
  }
}

void ScriptRunner::PrintObjects(const std::vector<std::string>& args) {
  out_ << "objects " << args[1] << " = " << world_.runtime().screen().CountByKindName(args[1])
       << '\n';
}

void ScriptRunner::PrintScreen(const std::vector<std::string>&) {
  out_ << "screen = " << world_.runtime().screen().name() << '\n';
}

void ScriptRunner::PrintAds(const std::vector<std::string>&) {
  for (const std::string& call : world_.headless().ads().Take()) out_ << "ad " << call << '\n';
}

void ScriptRunner::PrintWhere(const std::vector<std::string>& args) {
  const std::string& name = args[1];
  // With no screen up there is nothing to search, and the script gets the same error as for a
  // missing object.
  const rt::Object* object =
      world_.runtime().has_screen() ? world_.runtime().screen().FindByName(name) : nullptr;
  if (object == nullptr) throw ScriptError("no object named '" + name + "'");
  const rt::Rect box = object->Box();
  out_ << "where " << name << " = " << rt::FormatNumber(box.x) << ' ' << rt::FormatNumber(box.y)
       << ' ' << rt::FormatNumber(box.w) << ' ' << rt::FormatNumber(box.h) << '\n';
}

void ScriptRunner::PrintView(const std::vector<std::string>&) {
  const rt::Runtime& runtime = world_.runtime();
  out_ << "view = " << rt::FormatNumber(runtime.width()) << ' '
       << rt::FormatNumber(runtime.height()) << '\n';
}

void ScriptRunner::Layout(const std::vector<std::string>& args) {
  const Arrangement* arrangement = ArrangementNamed(args[0]);
  if (arrangement == nullptr) throw ScriptError("unknown layout '" + args[0] + "'");
  Rearrange(world_.game(), *arrangement);
}

void ScriptRunner::PrintFocus(const std::vector<std::string>&) {
  out_ << "focus = " << Focused(world_.game()) << '\n';
}

void ScriptRunner::PrintPictures(const std::vector<std::string>&) {
  for (const std::string& line : world_.headless().Pictures()) out_ << line << '\n';
}

void ScriptRunner::PrintHistory(const std::vector<std::string>&) {
  // Qualified to reach the namespace's function, as the member of the same name would hide it.
  sim::PrintHistory(out_, world_.game().state().history);
}

void ScriptRunner::PrintVariable(const std::string& name) {
  const GameState& state = world_.game().state();
  const StateValue* scalar = FindStateValue(name);
  const std::optional<double> value = ReadVariable(state, name);
  // Checked before anything is written, so an unknown name leaves no half-printed line.
  if (!value) throw ScriptError("unknown variable '" + name + "'");
  // Money in plain dollars, as the save file writes it.
  out_ << name << " = "
       << (scalar != nullptr && scalar->money != nullptr ? PlainDollars(scalar->money(state))
                                                         : rt::FormatNumber(*value))
       << '\n';
}

// Frames run one at a time so that the loop stops as soon as the game quits. The flag is cleared
// only after a frame has run, so `frames 0` leaves a waiting tap pending.
void ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count && !world_.runtime().quitting(); ++i) {
    world_.headless().RunFrames(1);
    input_pending_ = false;
  }
}

// Both conditions are needed: a quick pick can be running while ispicking is 0.
bool ScriptRunner::Idle() {
  const GameState& s = world_.game().state();
  return s.ispicking == 0 && !QuickPickRunning(world_.runtime().screen());
}

int RunScriptFile(SimWorld& world, const std::string& path, std::ostream& out, std::ostream& err,
                  std::string_view program) {
  ScriptRunner runner(world, out);
  try {
    ScriptLines lines(path);
    while (const std::optional<std::string> line = lines.Next()) {
      try {
        runner.RunLine(*line);
      } catch (const ScriptError& error) {
        // Flushed first so that the printouts of the earlier lines come out before the error
        // message. Those lines have already acted on the world, and nothing is undone.
        out.flush();
        err << program << ": " << path << ":" << lines.number() << ": " << error.what() << '\n';
        return 2;
      }
    }
  } catch (const ScriptReadError& error) {
    out.flush();
    err << program << ": " << error.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace keno::sim
