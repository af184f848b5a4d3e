/*
 * Chooses a chapter's look from its title and resolves the look's colour names. ThemeWord cuts the
 * word out of the title, ThemeFor finds the family listing it, or falls back on the chapter id,
 * and Colour later turns each name into its palette value. The looks hold names only, so a
 * misspelt one shows up when it is first drawn with, not here.
 */
#include "map_theme.h"

#include <cstdlib>
#include <iostream>
#include <vector>

namespace mapgen {
namespace {

struct Family {
  std::vector<std::string> words;
  Theme look;
};

// The far land takes its colour from t.landShade because the parameter has already been moved from
// at that point.
Theme Look(std::string land, std::string landShade, std::string shore, std::string shoreShade, std::string accent,
           std::string accentShade, Prop prop, std::string waterTop = "blue_top",
           std::string waterBottom = "blue_bottom") {
  Theme t;
  t.waterTop = std::move(waterTop);
  t.waterBottom = std::move(waterBottom);
  t.waveLine = "white";
  t.land = std::move(land);
  t.landShade = std::move(landShade);
  t.shore = std::move(shore);
  t.shoreShade = std::move(shoreShade);
  t.accent = std::move(accent);
  t.accentShade = std::move(accentShade);
  t.farLand = t.landShade;
  t.farShade = "navy_soft";
  t.prop = prop;
  return t;
}

// Built once, on the first call. The order matters: words not listed pick a family by index, so
// adding or reordering families changes the look of those chapters.
const std::vector<Family>& Families() {
  static const std::vector<Family> all = {
      {{"Meadow", "Prairie", "Pasture", "Highlands", "Steppe", "Sky Garden"},
       Look("green_top", "green_bottom", "cream_shade", "cream_edge", "red_top", "red_shade", Prop::Flower)},
      {{"Forest", "Orchard", "Vineyard", "Tea Hills"},
       Look("green_bottom", "green_shade", "cream_shade", "cream_edge", "orange_top", "orange_shade", Prop::Tree)},
      {{"Jungle", "Bamboo Grove", "Savanna", "Marsh", "Riverbank"},
       Look("green_top", "green_shade", "gold_light", "gold", "orange_bottom", "orange_shade", Prop::Reed)},
      {{"Harbour", "Lighthouse", "Cliffs", "Fjord"},
       Look("grey_top", "grey_bottom", "cream", "cream_edge", "red_bottom", "red_shade", Prop::Pine)},
      {{"Archipelago", "Lagoon", "Coral Reef", "Moon Bay"},
       Look("cream", "cream_edge", "gold_light", "gold", "ribbon_top", "ribbon_shade", Prop::Palm)},
      {{"Canyon", "Desert"},
       Look("orange_top", "orange_shade", "gold_light", "gold_shade", "red_bottom", "red_shade", Prop::Cactus,
            "blue_top", "blue_shade")},
      {{"Glacier", "Tundra", "Ice Palace"},
       Look("white", "grey_top", "cream", "grey_bottom", "blue_top", "blue_shade", Prop::Ice, "blue_top",
            "blue_bottom")},
      {{"Volcano", "Caverns"},
       Look("navy_soft", "navy", "grey_bottom", "grey_shade", "orange_bottom", "red_shade", Prop::Crystal,
            "blue_bottom", "blue_shade")},
      {{"Market", "Old Town", "Citadel", "Observatory", "Star Summit"},
       Look("cream_shade", "cream_edge", "cream", "gold", "ribbon_bottom", "ribbon_shade", Prop::House)},
  };
  return all;
}

}  // namespace

// In "Chapter 7: Glacier" the text after the colon is " Glacier", whose first and last non-space
// characters are at 1 and 7, so seven characters are kept. A title without a colon is used whole,
// and one with nothing but spaces after it gives an empty word.
std::string ThemeWord(const std::string& title) {
  size_t colon = title.rfind(':');
  std::string word = colon == std::string::npos ? title : title.substr(colon + 1);
  size_t b = word.find_first_not_of(' '), e = word.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : word.substr(b, e - b + 1);
}

// The match is exact, capitals included. With nine families, an unlisted word in chapter 20 gets
// index 20 % 9 = 2, the family of Jungle.
Theme ThemeFor(const std::string& word, int chapterId) {
  const std::vector<Family>& all = Families();
  for (const Family& f : all)
    for (const std::string& w : f.words)
      if (w == word) {
        Theme t = f.look;
        t.word = word;
        return t;
      }
  // A title the table does not know yet still gets a look, the same one every run.
  Theme t = all[static_cast<size_t>(chapterId) % all.size()].look;
  t.word = word;
  return t;
}

// The process ends inside the branch, so the iterator is valid at the return.
std::string Colour(const Palette& palette, const std::string& name) {
  auto it = palette.find(name);
  if (it == palette.end()) {
    std::cerr << "mapgen: the palette has no colour \"" << name << "\"\n";
    std::exit(1);
  }
  return it->second;
}

}  // namespace mapgen
