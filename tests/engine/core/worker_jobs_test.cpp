// Worker jobs: counted from their start until their result is visible, on any thread, and waited for by
// the test fixture at the start of every frame, so a job is finished by the frame after its start
// however slowly its worker runs.
#include "engine/core/worker_jobs.h"

#include <thread>

#include "engine/assets/bundle.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::WorkerJobs;
using namespace std::chrono_literals;

class WorkerJobsTest : public testing_support::EngineTest {
 protected:
  WorkerJobs& Jobs() { return Eng().GetService<WorkerJobs>(); }
};

TEST_F(WorkerJobsTest, ATicketCountsUntilItEndsOrIsDroppedOnAnyThread) {
  WorkerJobs::Ticket first = Jobs().Begin();
  WorkerJobs::Ticket second = WorkerJobs::BeginOnCurrent();
  EXPECT_EQ(Jobs().Pending(), 2);
  EXPECT_FALSE(Jobs().WaitIdle(5ms));
  WorkerJobs::Ticket moved = std::move(second);
  second.End();  // a moved-from ticket counts nothing
  EXPECT_EQ(Jobs().Pending(), 2);
  first.End();
  first.End();
  EXPECT_EQ(Jobs().Pending(), 1);
  std::thread worker([job = std::move(moved)]() mutable {
    std::this_thread::sleep_for(20ms);
    job.End();
  });
  EXPECT_TRUE(Jobs().WaitIdle(10s));
  EXPECT_EQ(Jobs().Pending(), 0);
  worker.join();
}

TEST_F(WorkerJobsTest, AJobThatOutlivesItsEngineEndsSafely) {
  WorkerJobs::Ticket job = WorkerJobs::BeginOnCurrent();
  engine_.reset();
  job.End();
  ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
  WorkerJobs::Ticket orphan = WorkerJobs::BeginOnCurrent();  // no engine: counted nowhere
  orphan.End();
}

TEST_F(WorkerJobsTest, ABundleOpeningIsFinishedByTheNextFrame) {
  const auto file = dataDir_.Path() / "some.bundle";
  testing_support::WriteBytes(file, testing_support::ZipBytes({{"a", std::string(1 << 20, 'x')}, {"b", "y"}}));
  for (int round = 0; round < 20; ++round) {
    engine::BundleOpening opening(file);
    Frames(1);
    ASSERT_TRUE(opening.IsDone()) << "round " << round;
    ASSERT_TRUE(opening.Result());
    EXPECT_EQ(Jobs().Pending(), 0);
  }
}

}  // namespace
