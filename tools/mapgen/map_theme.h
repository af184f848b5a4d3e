// A chapter's look: which palette colours its water, land, shore and props take, and what grows on
// its islands, chosen from the theme word of the chapter's title ("Chapter 7: Glacier" is Glacier).
// Every colour is a name of the project's palette (resources/UI/palette.json).
#pragma once

#include <map>
#include <string>

namespace mapgen {

enum class Prop { Tree, Pine, Palm, Cactus, Rock, Ice, Reed, House, Crystal, Flower };

struct Theme {
  std::string word;  // the title's theme word
  std::string waterTop, waterBottom, waveLine;
  std::string land, landShade, shore, shoreShade;
  std::string accent, accentShade;  // roofs, blossoms, flags
  std::string farLand, farShade;    // the far shore of the parallax layer
  Prop prop = Prop::Tree;
};

// The theme word of a title: the text after its last ':' without surrounding spaces.
std::string ThemeWord(const std::string& title);
Theme ThemeFor(const std::string& word, int chapterId);

using Palette = std::map<std::string, std::string>;
// "#rrggbb" of a palette name; an unknown name stops the tool.
std::string Colour(const Palette& palette, const std::string& name);

}  // namespace mapgen
