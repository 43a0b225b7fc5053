#pragma once

// A header unit in angle brackets, exported, the directive continued over two lines (kept as
// written: no formatting).
// clang-format off
export import \
    <game/game.h>;
