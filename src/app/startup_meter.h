// StartupMeter (--until-start): the program's CPU time from its start to GameStart, and the part of it
// spent in frames of the fixed waits: the splash before the start-up queue runs, and the opening video
// (its start included) after the queue is done. The first frame, the frame that starts the queue and
// the one that sends GameStart count as work. It also reports the dearest of the frames up to and with
// the one that sends GameStart, waits included (a frame that freezes the picture is one whatever it
// does), the 95th percentile of those frames, and the CPU time spent before main (the dynamic loader mapping and relocating the shared
// libraries, and static constructors). Read by bench/startup_bench.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "foundation/core/init_task.h"

class StartupMeter {
 public:
  // `cpuAtMain`: CpuMs() read first thing in main.
  // Listens after every listener of the game (the newest hears first, and the game's come later).
  void Begin(double cpuAtMain) {
    beforeMainMs = cpuAtMain;
    listener = VEventManager::Instance()->Listen<GameEvents::GameStart>(
        [this](GameEvents::GameStart&) { startFrame = engine::Time::FrameCount(); });
  }
  bool Started() const { return startFrame >= 0; }
  // Around each frame's step.
  void BeforeFrame() {
    phase = Phase();
    startedBefore = Started();
    cpuBefore = CpuMs();
  }
  void AfterFrame() {
    // The first frame starts every component (the splash among them): work. The video's own start
    // (opening and decoding the clip) belongs to the video.
    const int now = Phase();
    const double frameMs = CpuMs() - cpuBefore;
    // The frame that sends GameStart (the title's first) is one of start-up's.
    if (!startedBefore) frameCpuMs.push_back(frameMs);
    if (frames++ > 0 && !Started() && (now == Video || (phase == Splash && now == Splash))) {
      waitMs += frameMs;
      ++waitFrames;
    }
  }
  void Report() const {
    if (!Started()) return;
    std::vector<double> sorted = frameCpuMs;
    std::sort(sorted.begin(), sorted.end());
    const double worst = sorted.empty() ? 0 : sorted.back();
    const double p95 = sorted.empty() ? 0 : sorted[(sorted.size() - 1) * 95 / 100];
    std::cout << "quillmere: GameStart at frame " << startFrame << ", cpu " << CpuMs() << " ms, waiting " << waitMs
              << " ms in " << waitFrames << " frames, worst frame " << worst << " ms, p95 frame " << p95
              << " ms, before main " << beforeMainMs << " ms" << std::endl;
  }
  static double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
  }

 private:
  enum { Work, Splash, Video };
  static int Phase() {
    if (InitTask::IsRunning()) return Work;
    return InitTask::IsAllDone() ? Video : Splash;
  }

  std::shared_ptr<VEventListener> listener;
  int64_t startFrame = -1;
  int phase = Work;
  bool startedBefore = false;
  double cpuBefore = 0;
  double waitMs = 0;
  double beforeMainMs = 0;
  std::vector<double> frameCpuMs;  // each frame's, up to and with the one that sends GameStart
  int waitFrames = 0;
  int frames = 0;
};
