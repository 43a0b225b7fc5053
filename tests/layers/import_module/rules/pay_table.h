#pragma once

// The standard library's modules and a header unit of the rules' own pass; a named module names
// no header, so no layer, and is refused.
import std;
import std.compat;
import "rules/odds.h";
import keno.game;
