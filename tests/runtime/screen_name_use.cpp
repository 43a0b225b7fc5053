// Compiled, not run: a screen is named only through a constant made from a text fixed in the
// source. USE 0 compiles; every other use is refused by the compiler.
#include <string>

#include "runtime/runtime.h"

namespace {
constexpr keno::rt::ScreenName kStart{"Start"};
}  // namespace

int main() {
  keno::rt::Runtime runtime;
  runtime.AddScreen(kStart, [](keno::rt::Screen&) {});
#if USE == 0
  runtime.Start(kStart);
#elif USE == 1
  runtime.Start("Start");  // a bare text
#elif USE == 2
  const std::string read = "Start";
  runtime.GoTo(keno::rt::ScreenName{read.c_str()});  // a text known only when the game runs
#endif
  return runtime.has_screen() ? 0 : 1;
}
