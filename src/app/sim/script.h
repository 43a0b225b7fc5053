#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/sim_world.h"

namespace keno::sim {

// A script line that cannot be run: an unknown command, object or variable, or bad arguments.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the commands of a script, one a line (`#` starts a comment), on a game, printing what the
// print commands ask for.
class ScriptRunner {
 public:
  ScriptRunner(SimWorld& world, std::ostream& out) : world_(world), out_(out) {}

  // Runs one line; throws ScriptError when it cannot.
  void RunLine(std::string_view line);

  // A command: its name, how many words follow it, and what it does with them.
  struct Command {
    std::string_view name;
    size_t min_args;
    size_t max_args;
    void (ScriptRunner::*run)(const std::vector<std::string>& args);
  };
  // What `print WHAT ...` can print besides a variable.
  struct Printer {
    std::string_view what;
    size_t args;
    void (ScriptRunner::*print)(const std::vector<std::string>& args);
  };

 private:
  void Tap(const std::vector<std::string>& args);
  void Back(const std::vector<std::string>& args);
  // `key NAME`: a key of the keyboard, as the window passes it on (Tab, Left, Enter, S, ...).
  void PressKey(const std::vector<std::string>& args);
  void Frames(const std::vector<std::string>& args);
  void UntilIdle(const std::vector<std::string>& args);
  void Set(const std::vector<std::string>& args);
  void Print(const std::vector<std::string>& args);
  // `layout NAME`: the screen turned to the arrangement named, as a phone turned would.
  void Layout(const std::vector<std::string>& args);

  void PrintFrame(const std::vector<std::string>& args);
  void PrintTexts(const std::vector<std::string>& args);
  void PrintSounds(const std::vector<std::string>& args);
  void PrintObjects(const std::vector<std::string>& args);
  void PrintScreen(const std::vector<std::string>& args);
  void PrintAds(const std::vector<std::string>& args);
  // `picture NAME FRAME X Y` for every picture drawn in the last frame.
  void PrintPictures(const std::vector<std::string>& args);
  void PrintHistory(const std::vector<std::string>& args);
  // `where NAME = X Y W H`: the object's collision box, for tools that tap by position.
  void PrintWhere(const std::vector<std::string>& args);
  // `view = W H`: the logical size of the arrangement in force.
  void PrintView(const std::vector<std::string>& args);
  // `focus = NAME`: where the keyboard's focus ring stands.
  void PrintFocus(const std::vector<std::string>& args);
  void PrintVariable(const std::string& name);

  void RunFrames(long count);
  bool Idle();

  // The commands and the printouts; a new one is one more row.
  static const std::vector<Command>& Commands();
  static const std::vector<Printer>& Printers();

  SimWorld& world_;
  std::ostream& out_;
  // A tap or the back key is waiting for the next frame.
  bool input_pending_ = false;
};

// Runs a whole script file; returns the process's exit status (0, or 2 with a message on `err`
// naming the line that failed, after the name of the program that runs it).
int RunScriptFile(SimWorld& world, const std::string& path, std::ostream& out, std::ostream& err,
                  std::string_view program);

}  // namespace keno::sim
