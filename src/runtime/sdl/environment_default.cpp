/*
 * Sets the variable only when getenv finds none, and records success in applied_ so that the
 * destructor unsets nothing that existed before.
 */
#include "runtime/sdl/environment_default.h"

#include <cstdlib>

namespace keno::rt::sdl {

EnvironmentDefault::EnvironmentDefault(std::string name, const std::string& value)
    : name_(std::move(name)) {
#ifndef _WIN32
  applied_ = std::getenv(name_.c_str()) == nullptr && setenv(name_.c_str(), value.c_str(), 0) == 0;
#else
  (void)value;
#endif
}

EnvironmentDefault::~EnvironmentDefault() {
#ifndef _WIN32
  if (applied_) unsetenv(name_.c_str());
#endif
}

}  // namespace keno::rt::sdl
