// What the benchmarks of the whole program share: running it as a child process (its CPU time, wall time,
// peak memory and, when asked, its standard output) and the full-screen memset they report against.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench_support {

struct ChildRun {
  double cpuMs = 0, wallMs = 0, peakRssMiB = 0;
  bool ok = false;  // exited with 0
  std::string output;  // standard output, when kept
};

// `env` entries ("NAME=value") are added to the child's environment. The program's own log lines would
// drown the table: standard error always goes to /dev/null, standard output too unless `keepOutput`.
inline ChildRun RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                         bool keepOutput = false) {
  ChildRun run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2] = {-1, -1};
  if (keepOutput && pipe(out) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (keepOutput) {
      close(out[0]);
      dup2(out[1], STDOUT_FILENO);
      close(out[1]);
    } else {
      freopen("/dev/null", "w", stdout);
    }
    freopen("/dev/null", "w", stderr);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (keepOutput) {
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; pid > 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
      run.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// One memset of a 1080x1920 screen at 4 bytes a pixel, measured once per program.
inline double FullScreenMemsetMs() {
  static const double ms = [] {
    std::vector<unsigned char> screen(1080u * 1920u * 4u);
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
      std::memset(screen.data(), i & 0xff, screen.size());
      benchmark::DoNotOptimize(screen.data());
      benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRounds;
  }();
  return ms;
}

}  // namespace bench_support
