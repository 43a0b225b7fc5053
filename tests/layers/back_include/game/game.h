#pragma once

namespace keno {
class Game {};
}  // namespace keno
