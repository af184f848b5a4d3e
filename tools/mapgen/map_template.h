// The chapter map template: the scene file named like the chapter's resource path, holding the
// backdrop collider "bg_group" (first, so it is the content's first collider), the water, far and
// near shores, islands, paths with their registry, the anchors, the decorations under "ani_node",
// "start_pos", "end_pos" and, after the master level, the coming-soon sign.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "map_layout.h"

namespace mapgen {

struct TemplateInput {
  std::string name;  // the chapter's resource path, "chapter_07"
  const ChapterPlan& plan;
  const ChapterLayout& layout;
  int islandVariants = 3;
};

engine::Json BuildTemplate(const TemplateInput& in);

// Object names of the sprites inside the bundle.
std::string DecorationSprite(const std::string& name, bool unlocked);

}  // namespace mapgen
