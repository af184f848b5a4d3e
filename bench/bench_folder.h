// A scratch folder of this benchmark process: two suites run side by side on one machine (two builds, two
// clones) never write into the same folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path BenchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}
