/*
 * Gives the fuzz targets their file system and engine. The folder is created the first time a path
 * inside it is asked for, and engines read resources from its subfolder.
 */
#include "fuzz/targets/scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"

#ifndef QUILL_RESOURCE_DIR
// Fallback for builds that don't define the folder; it is relative to the working directory.
#define QUILL_RESOURCE_DIR "resources"
#endif

namespace fuzz {
namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::error_code ec;
    // On Linux /dev/shm is memory-backed, which spares the disk a write per input.
    std::filesystem::path base = std::filesystem::exists("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quill-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path is taken from pattern afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
    engine::Log::SetOutputEnabled(false);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
  // Built once, removed at normal exit; an abort skips the destructor and leaves the folder
  // behind.
  static Scratch scratch;
  return scratch.path;
}

std::filesystem::path ResourcesDir() { return ScratchDir() / "resources"; }

std::filesystem::path ShippedResourcesDir() { return QUILL_RESOURCE_DIR; }

std::string_view AsText(std::span<const uint8_t> input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& dataDir) {
  engine::EngineOptions options;
  options.manualClock = true;
  options.dataDir = dataDir;
  // This call also creates the scratch folder if needed, which turns logging off before the engine
  // is built.
  options.resourcesDir = ResourcesDir();
  return std::make_unique<engine::Engine>(options);
}

}  // namespace fuzz
