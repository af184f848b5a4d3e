// A stand-in for the system opener: a script named xdg-open first on PATH that writes each call's
// argument vector to a file, one call per line with the arguments separated by NUL bytes.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"
#include "support/loopback.h"
#include "support/worker_wait.h"

namespace platform_test {

class OpenerStandIn {
 public:
  OpenerStandIn() {
    const std::filesystem::path script = dir_.Path() / "xdg-open";
    const std::string d = dir_.Path().string();
    // Each call writes its own part file, then appends it whole, so readers never see half a call.
    std::ofstream(script) << "#!/bin/sh\nt='" << d << "/part.'$$\nprintf '%s\\0' \"$@\" > \"$t\"\n"
                          << "printf '\\n' >> \"$t\"\ncat \"$t\" >> '" << d << "/calls'\nrm -f \"$t\"\n";
    chmod(script.c_str(), 0755);
    if (const char* path = std::getenv("PATH")) previous_ = path;
    setenv("PATH", (dir_.Path().string() + ":" + previous_).c_str(), 1);
  }
  ~OpenerStandIn() { setenv("PATH", previous_.c_str(), 1); }

  // Each call's arguments joined by "|", once `count` calls are recorded (waiting at most kWorkerWait of real time for the
  // opener processes).
  std::vector<std::string> WaitForCalls(size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + testing_support::kWorkerWait;
    std::vector<std::string> calls;
    while (std::chrono::steady_clock::now() < deadline) {
      calls = Calls();
      if (calls.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return calls;
  }

 private:
  std::filesystem::path Record() const { return dir_.Path() / "calls"; }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    std::ifstream in(Record(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      std::string call;
      for (char c : line) call += c == '\0' ? '|' : c;
      if (!call.empty() && call.back() == '|') call.pop_back();
      calls.push_back(call);
    }
    return calls;
  }

  testing_support::TempDir dir_;
  std::string previous_;
};

}  // namespace platform_test
