// A readable listing of what the UI draws, in draw order: each graphic's path and kind, its screen
// rectangle in pixels, its faded alpha, whether it takes taps, and whether it is being tweened.
// Failing scenario tests print it next to the scene dump.
#pragma once

#include <string>

namespace engine {

class Scene;

std::string DumpUi(Scene& scene);

}  // namespace engine
