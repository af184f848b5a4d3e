// Every committed seed and every input a fuzzer has found, through the same target as the fuzzer, in the
// ordinary sanitizer build: a fault once found stays fixed without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz/targets.h"

namespace {

std::vector<std::filesystem::path> Inputs(std::string_view target) {
  std::vector<std::filesystem::path> files;
  for (const char* kind : {"corpus", "findings"}) {
    std::filesystem::path folder = std::filesystem::path(QUILL_SOURCE_DIR) / "tests/fuzz" / kind / std::string(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ReplayTest : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(ReplayTest, EverySeedAndFindingRunsClean) {
  const fuzz::Target& target = GetParam();
  std::vector<std::filesystem::path> files = Inputs(target.name);
  EXPECT_FALSE(files.empty()) << "no seeds for " << target.name;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    target.feed({reinterpret_cast<const uint8_t*>(data.data()), data.size()});
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, ::testing::ValuesIn(fuzz::Targets().begin(), fuzz::Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
