#include "support/engine_fixture.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>

#include "engine/assets/streaming_assets.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("quillmere-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

namespace {
engine::EngineOptions Options(const std::filesystem::path& dataDir) {
  engine::EngineOptions o;
  o.manualClock = true;
  o.dataDir = dataDir;
  o.resourcesDir = QUILL_RESOURCE_DIR;
  return o;
}
}  // namespace

EngineTest::EngineTest() : engine_(std::make_unique<engine::Engine>(Options(dataDir_.Path()))) {
  engine::Log::SetOutputEnabled(false);
  engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
}

EngineTest::~EngineTest() {
  engine_.reset();
  engine::Log::SetOutputEnabled(true);
}

void EngineTest::Restart() {
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(Options(dataDir_.Path()));
  engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
}

}  // namespace testing_support
