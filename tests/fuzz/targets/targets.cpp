/*
 * Holds the table that links target names to feed functions, and looks them up by exact name.
 */
#include "fuzz/targets.h"

#include <array>

#include "fuzz/targets/feeds.h"

namespace fuzz {
namespace {

// The size must match the rows: an extra row fails to compile, while a missing one leaves a blank
// target with a null feed.
constexpr std::array<Target, 13> kTargets = {{
    {"json_text", FeedJsonText},
    {"settings", FeedSettings},
    {"prefs", FeedPrefs},
    {"scene_file", FeedSceneFile},
    {"animation", FeedAnimation},
    {"video_clip", FeedVideoClip},
    {"sprite_border", FeedSpriteBorder},
    {"font_map", FeedFontMap},
    {"image", FeedImage},
    {"levels", FeedLevels},
    {"snapshot", FeedSnapshot},
    {"record", FeedRecord},
    {"tables", FeedTables},
}};

}  // namespace

std::span<const Target> Targets() { return kTargets; }

// The pointer refers to static storage, so callers may keep it; an unknown name gives null.
const Target* FindTarget(std::string_view name) {
  for (const Target& t : kTargets)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace fuzz
