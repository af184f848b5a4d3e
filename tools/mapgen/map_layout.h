// Where everything of one chapter map lies, in world units of the chapter object (100 pixels a
// unit; the screen shows 10.8 by 19.2). The journey runs along +x, one anchor per group in map order,
// winding up and down inside the screen height; one path a section, from the previous section's
// chest (or the map's start) through the section's anchors, each anchor placed by arc length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace mapgen {

struct ChapterPlan {
  int id = 0;
  struct Section {
    int groups = 0;     // groups of three levels
    bool pro = false;   // its chest is the larger one
  };
  std::vector<Section> sections;
  bool master = false;  // the last chapter ends with the master level
  struct Decoration {
    std::string name;   // the object's name, the row's ObjectRes
    std::string title;  // what it shows
    int anchor = 0;     // the anchor of the group it opens
  };
  std::vector<Decoration> decorations;
};

struct Anchor {
  engine::Vector2 position;
  int line = 0;            // index into paths
  double percent = 0;      // along its path
  double lastPercent = 0;  // the previous anchor's on the same path, 0 for the first
  bool chest = false;
};

struct Path {
  std::string name;
  std::vector<engine::Vector2> points;  // control points, local to the path object at (0, 0)
};

struct Placed {
  engine::Vector2 position;
  int variant = 0;
};

struct ChapterLayout {
  float width = 0;  // the map spans x from 0 to width
  std::vector<Anchor> anchors;
  std::vector<Path> paths;
  std::vector<Placed> decorations;  // by plan order
  std::vector<Placed> islands;
  engine::Vector2 startPos, endPos, comingSoon;
};

constexpr float kGroupSpacing = 2.4f;
constexpr float kMapHeight = 19.2f;
constexpr float kScreenWidth = 10.8f;

ChapterLayout LayOut(const ChapterPlan& plan, uint64_t seed);

}  // namespace mapgen
