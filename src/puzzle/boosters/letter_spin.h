// The shuffle's flight of one letter: a full turn on the way to the centre, another turn there, a
// little wiggle, and the way back to its slot starting with the wiggle's second half. Shared by both
// level screens' shuffles.
#pragma once

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

// Ends with the letter upright in its slot; the letter's anchored position is `slot` when it starts.
void SpinThroughCentre(engine::RectTransform& letter, engine::Vector2 slot, float toCentre, float back);
