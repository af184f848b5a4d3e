// The spelling screen's butterflies: the decoration booster's figures that carry decoys off the grid.
// Their pool is named by the booster's Id, like the crossword's figures; the spelling screen adds it on
// first use. Each butterfly carries a plain clip (its default) that fades it out before it goes back.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game2_butterflies {

inline constexpr const char* kFadeClip = "butterfly_fade";
inline constexpr float kFadeSeconds = 0.4f;

// An active butterfly from the pool named `boosterId` (added with its template when missing), at full
// opacity; null for an empty id.
engine::GameObject* Fetch(const std::string& boosterId);
// Draws the butterfly just above the canvas of `within`: under a grid letter it would otherwise hide
// behind every letter drawn after that one.
void DrawAbove(engine::GameObject& butterfly, const engine::GameObject& within);

}  // namespace game2_butterflies
