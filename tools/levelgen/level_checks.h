// The checks of a finished level. CheckLevel is the one call: the game's own level validator (what
// the game runs when it reads a level), then the generator's stricter rules. CheckCrossword covers
// what the board needs beyond a readable level: one connected crossword, at most two answers per
// cell, no stray adjacent letters, the box starting at (0, 0) with "w" and "h" its size, a wheel of
// at most seven letters. CheckWords covers the word lists against the dictionary the level was
// built from.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "tools/levelgen/lexicon.h"

namespace levelgen {

// Empty when the level passes, else the first rule it breaks. Without a lexicon the word lists are
// not checked. CheckCrossword and CheckWords expect the shapes the game's validator checks (arrays
// of words, [x, y, direction] triples).
std::string CheckLevel(const engine::Json& level, const Lexicon* lexicon);
std::string CheckCrossword(const engine::Json& level);
std::string CheckWords(const engine::Json& level, const Lexicon& lexicon);

}  // namespace levelgen
