// The JSON node tree used across the engine and the game: key order kept, 64-bit integers exact.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
