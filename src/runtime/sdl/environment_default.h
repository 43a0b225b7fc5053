#pragma once

#include <string>

namespace keno::rt::sdl {

// Gives an environment variable a value for as long as this lives, unless the player has given
// it one: theirs is left alone. Made and dropped while the process has a single thread (the
// environment is not safe to change beside other threads).
class EnvironmentDefault {
 public:
  EnvironmentDefault(std::string name, const std::string& value);
  ~EnvironmentDefault();
  EnvironmentDefault(const EnvironmentDefault&) = delete;
  EnvironmentDefault& operator=(const EnvironmentDefault&) = delete;

  // Whether this set the variable (it was unset before).
  bool applied() const { return applied_; }

 private:
  std::string name_;
  bool applied_ = false;
};

}  // namespace keno::rt::sdl
