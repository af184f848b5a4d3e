// What the targets share: a scratch folder for the files they write, a resources folder whose files
// they replace per input, and a fresh engine per input so that no cache carries over between inputs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace fuzz {

// A folder of this process, made on first use and removed at exit.
const std::filesystem::path& ScratchDir();
// The resources folder the engines of MakeEngine read (inside the scratch folder).
std::filesystem::path ResourcesDir();
// The game's own resources folder (seed tables, fonts).
std::filesystem::path ShippedResourcesDir();

std::string_view AsText(std::span<const uint8_t> input);
// Writes `bytes` to `path` (folders made as needed); the target aborts when it cannot, which would be
// a fault of the machine, not of the reader.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// A headless engine on the manual clock with output logging off; `dataDir` empty keeps preferences in
// memory.
std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& dataDir = {});

}  // namespace fuzz
