// Test fixture: a fresh engine on the manual clock (1/64 s frames) with its own data folder,
// and the real resources folder. Log lines are captured for assertions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testing_support {

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::Engine& Eng() { return *engine_; }
  void Frames(int n) { engine_->StepFrames(n); }
  // A new engine on the same data folder, as a restart of the program would see it.
  void Restart();

  TempDir dataDir_;
  engine::LogCapture log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
