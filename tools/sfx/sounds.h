// The game's sound set: every effect and music loop by the name the game plays it under ("Audio/" +
// name + ".wav"). Each recipe is a pure function of its name, so rebuilding one gives the same bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace sfx {

struct Recipe {
  std::string name;
  std::function<Buffer()> make;
  bool loop = false;
};

const std::vector<Recipe>& AllRecipes();
// The crossword screen's outcome sounds (outcome_sounds.cpp).
void AddOutcomeRecipes(std::vector<Recipe>& all);
// The crossword screen's booster sounds (booster_sounds.cpp).
void AddBoosterRecipes(std::vector<Recipe>& all);
// The level-start bonus words' sounds (prebonus_sounds.cpp).
void AddPreBonusRecipes(std::vector<Recipe>& all);
const Recipe* FindRecipe(const std::string& name);

}  // namespace sfx
