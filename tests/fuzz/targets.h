// The fuzz targets: one per reader of outside input. Each feeds one input to the reader as the game
// would meet it (a file, a resource, a reply) and exercises what the game does next with the result.
// libFuzzer runs them (fuzz_main.cpp, built with clang); the replay test runs every seed and every
// finding through the same functions in the ordinary sanitizer build, so a fixed fault stays fixed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Feed = void (*)(std::span<const uint8_t> input);

struct Target {
  std::string_view name;  // also the folder of its seeds (corpus/<name>) and findings (findings/<name>)
  Feed feed;
};

std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

}  // namespace fuzz
