// The game's sound set: every effect and music loop by the name the game plays it under ("Audio/" +
// name + ".wav"). Each recipe is a pure function of its name, so rebuilding one gives the same bytes.
#pragma once

#include <array>
#include <cstdint>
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

enum class Lead { Marimba, Pluck, Bell };

struct Song {
  double bpm;
  std::vector<std::array<int, 3>> chords;  // one triad a bar, root first, around middle C
  Lead lead;
  bool kick;
  uint64_t seed;
};

// Renders a bar-per-chord loop: pad, bass on beats 1 and 3, an eighth-note arpeggio, a melody of chord
// tones an octave up in a call-and-response rhythm, and soft hats. Notes past the end fold to the start.
Buffer RenderLoop(const Song& song);

const std::vector<Recipe>& AllRecipes();
// The crossword screen's outcome sounds (outcome_sounds.cpp).
void AddOutcomeRecipes(std::vector<Recipe>& all);
// The crossword screen's booster sounds (booster_sounds.cpp).
void AddBoosterRecipes(std::vector<Recipe>& all);
// The level-start bonus words' sounds (prebonus_sounds.cpp).
void AddPreBonusRecipes(std::vector<Recipe>& all);
// The map screen's sounds and the chapter themes' music (map_sounds.cpp).
void AddMapRecipes(std::vector<Recipe>& all);
// The level start's sound (level_start_sounds.cpp).
void AddLevelStartRecipes(std::vector<Recipe>& all);
const Recipe* FindRecipe(const std::string& name);

}  // namespace sfx
