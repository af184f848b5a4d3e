// Waiting for worker threads on the manual clock. A worker (a bundle being checked, a downloaded file
// being admitted, a save on the file writer) runs in real time while a test steps frames as fast as it
// likes, so a count of frames says nothing about whether it has finished: the fixture waits for the work.
#pragma once

#include <chrono>

namespace engine {
class Engine;
}

namespace testing_support {

// Long enough for any job of ours on a loaded machine; a job still pending then is a fault.
inline constexpr std::chrono::seconds kWorkerWait{60};

// True once no worker job of `engine` is pending and its file writer is idle; otherwise, after kWorkerWait of real time, a test
// failure with the interface tree and the routines.
bool AwaitWorkers(engine::Engine& engine);
// Makes every frame of `engine` begin by waiting for its workers, so a job or a save started in one
// frame has finished by the next, however loaded the machine.
void AwaitWorkersEachFrame(engine::Engine& engine);

}  // namespace testing_support
