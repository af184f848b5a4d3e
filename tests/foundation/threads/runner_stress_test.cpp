/*
 * Posts from eight threads at once while the test thread runs frames, and checks that each
 * callback ran once and in the order its own thread posted it.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/core/main_thread_runner.h"
#include "support/engine_fixture.h"

namespace {

class RunnerStressTest : public testing_support::EngineTest {
 protected:
  RunnerStressTest() {
    VMainThreadRunner::Init();
    VMainThreadRunner::Instance();
  }
};

TEST_F(RunnerStressTest, ManyThreadsPostingAreAllRunOnceInPerThreadOrder) {
  constexpr int kThreads = 8, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // The pushes need no lock, since callbacks run on the thread that calls Frames.
      for (int i = 0; i < kEach; ++i) VMainThreadRunner::CallInMainThread([&, t, i] { seen[t].push_back(i); });
    });
  for (int frame = 0; frame < 1000; ++frame) {
    Frames(1);
    size_t total = 0;
    for (auto& s : seen) total += s.size();
    if (total == kThreads * kEach) break;
  }
  for (auto& t : threads) t.join();
  // With the posters joined, this runs anything still queued, so a duplicate would show.
  Frames(1);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

}  // namespace
