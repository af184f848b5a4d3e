// The widget gallery (`--demo widgets`): one screen that shows each widget and effect working, in the
// demo art: a countdown button, a hold-to-repeat button, a focus group, dots and page icons, a carousel,
// a recycling list, progress bars, circle letters, a shrinking text, a skeleton with a bone follower, a
// capture and its blur, a byte image, a render-texture thumbnail and the book turning.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace widgets {

// Builds the gallery in the current scene (its canvas, camera and world objects); returns its root.
engine::GameObject* BuildWidgetGallery();

}  // namespace widgets
