/*
 * Checks the sequence of values that RoutineManager's progress worker reports. Most tests replace
 * the worker's sleep with a step counter, so the number of reports is exact and no time passes;
 * the last one uses the real sleep to see the worker end with its manager.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/core/routine_manager.h"
#include "support/engine_fixture.h"

namespace {

// The bar worker on a counted sleep: each "10 ms" is one step, so the curve is exact and fast.
class LoadingBarStressTest : public testing_support::EngineTest {
 protected:
  LoadingBarStressTest() {
    // Steps count from 1, so the initial doneAfter_ of -1 never matches and done_ stays false.
    RoutineManager::Instance()->SetWorkerSleep([this](std::chrono::milliseconds) {
      if (++steps_ == doneAfter_) done_ = true;
    });
  }
  std::vector<float> Run(float duration) {
    RoutineManager::FakeProgressThread(
        duration,
        [this](float p) {
          std::lock_guard lock(mutex_);
          seen_.push_back(p);
        },
        [this] { return done_.load(); });
    // After this wait no worker is adding values, so seen_ can be read without the mutex.
    RoutineManager::Instance()->WaitForWorkers();
    return seen_;
  }
  std::atomic<int> steps_{0};
  std::atomic<int> doneAfter_{-1};
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::vector<float> seen_;
};

TEST_F(LoadingBarStressTest, RisesThenRestsBelowFull) {
  std::vector<float> seen = Run(1.5f);
  ASSERT_EQ(seen.size(), 152u) << "0, then 151 single-precision steps for 1.5 s";
  EXPECT_EQ(seen.front(), 0);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_FLOAT_EQ(seen.back(), 0.99f);
}

TEST_F(LoadingBarStressTest, FullWithinOneStepOfAllDone) {
  doneAfter_ = 20;
  std::vector<float> seen = Run(1.5f);
  // done_ turns true in the 20th sleep: index 20 is still below 0.99, and the next report, the
  // 22nd, is 1.
  ASSERT_EQ(seen.size(), 22u);
  EXPECT_LT(seen[20], 0.99f);
  EXPECT_EQ(seen.back(), 1);
}

TEST_F(LoadingBarStressTest, ZeroDurationReportsOnlyTheStart) {
  doneAfter_ = 1;
  EXPECT_EQ(Run(0), std::vector<float>{0});
  // The worker ended without sleeping once, so done_ never became true.
  EXPECT_EQ(steps_, 0);
}

TEST_F(LoadingBarStressTest, RealSleepWorkerIsJoinedWhenTheManagerGoes) {
  RoutineManager::Instance()->SetWorkerSleep(nullptr);
  std::atomic<int> reports{0};
  RoutineManager::FakeProgressThread(100, [&](float) { ++reports; }, [] { return false; });
  while (reports.load() < 3) std::this_thread::yield();
  engine::Destroy(&RoutineManager::Instance()->gameObject());
  // Lets a frame pass so that the destruction requested above is carried out.
  Frames(1);
  int after = reports.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(reports.load(), after) << "the worker stopped with its manager";
}

}  // namespace
