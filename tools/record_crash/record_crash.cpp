// record_crash drive [runs]: starts `record_crash child <folder>` again and again and kills it with
// SIGKILL at a random moment of its save loop. The child changes the record every frame and prints
// the coin count of every save that completed; after each kill the save must load whole (coins and
// score changed together) and hold at least the last coin count printed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"

namespace {

class CrashRules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 0; }
  int MaxLevelID() const override { return 1000; }
};

RecordEnvironment Environment(const CrashRules& rules) {
  RecordEnvironment env;
  env.rules = &rules;
  env.deviceId = "crash-device";
  return env;
}

engine::EngineOptions Options(const std::filesystem::path& folder) {
  engine::EngineOptions options;
  options.manualClock = true;
  options.dataDir = folder;
  return options;
}

[[noreturn]] void RunChild(const std::filesystem::path& folder) {
  engine::Log::SetOutputEnabled(false);
  engine::Engine engine(Options(folder));
  CrashRules rules;
  UserData record(Environment(rules));
  record.Init();
  record.LoadFromFile();
  VUserDataLogic::Context().record = &record;
  VUserDataLogic* logic = engine::GameObject::Create("VUserDataLogic")->AddComponent<VUserDataLogic>();
  std::printf("ready\n");
  std::fflush(stdout);
  std::deque<std::pair<uint64_t, int64_t>> handed;  // save number, coins it holds
  for (int step = 0;; ++step) {
    // Coins and score change together: a save holding one without the other was torn.
    record.AddItem(ItemType::COIN, 1, "crash");
    record.SetScore(static_cast<int>(record.GetCoin()));
    record.FinishIntro("step" + std::to_string(step % 64));
    const uint64_t handedBefore = logic->LocalSavesHandedOver();
    const int64_t coins = record.GetCoin();
    engine.Step(VUserDataLogic::LOCAL_SAVE_INTERVAL);
    // A save counts as completed only once the writer thread has reported it on disk.
    if (logic->LocalSavesHandedOver() != handedBefore) handed.emplace_back(logic->LocalSavesHandedOver(), coins);
    int64_t completed = -1;
    while (!handed.empty() && handed.front().first <= logic->LocalSavesWritten()) {
      completed = handed.front().second;
      handed.pop_front();
    }
    if (completed >= 0) {
      std::printf("%lld\n", static_cast<long long>(completed));
      std::fflush(stdout);
    }
  }
}

struct ChildRun {
  int64_t lastSaved = -1;  // the last coin count a completed save reported; -1: none
  bool ready = false;
};

// Reads whole lines of the child's output until `until` holds, `deadline` passes or the output ends.
void ReadLines(int fd, std::string& pending, ChildRun& run, std::chrono::steady_clock::time_point deadline,
               bool (*until)(const ChildRun&) = nullptr) {
  char buffer[4096];
  while (!(until && until(run))) {
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    timespec timeout{static_cast<time_t>(left.count() / 1000000), static_cast<long>(left.count() % 1000000) * 1000};
    pollfd p{fd, POLLIN, 0};
    if (::ppoll(&p, 1, &timeout, nullptr) <= 0) return;
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    pending.append(buffer, static_cast<size_t>(n));
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line == "ready") run.ready = true;
      else run.lastSaved = std::stoll(line);
    }
  }
}

ChildRun RunAndKill(const std::filesystem::path& folder, std::mt19937& random) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) std::exit(2);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execl("/proc/self/exe", "record_crash", "child", folder.c_str(), static_cast<char*>(nullptr));
    std::_Exit(3);
  }
  ::close(pipeFds[1]);
  ChildRun run;
  std::string pending;
  using Clock = std::chrono::steady_clock;
  ReadLines(pipeFds[0], pending, run, Clock::now() + std::chrono::seconds(20), [](const ChildRun& r) { return r.ready; });
  std::uniform_int_distribution<int> delayUs(0, 40000);
  ReadLines(pipeFds[0], pending, run, Clock::now() + std::chrono::microseconds(delayUs(random)));
  ::kill(pid, SIGKILL);
  ReadLines(pipeFds[0], pending, run, Clock::now() + std::chrono::seconds(20));  // what it printed before it died
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return run;
}

// Empty when the save is as it must be; else what is wrong.
std::string Check(const std::filesystem::path& folder, int64_t lastSaved) {
  engine::Engine engine(Options(folder));
  CrashRules rules;
  UserData record(Environment(rules));
  record.Init();
  bool loaded = static_cast<bool>(record.LoadFromFile());
  if (lastSaved < 0) return "";
  if (!loaded) return "no save loads after a completed save of " + std::to_string(lastSaved);
  if (record.GetCoin() < lastSaved)
    return "save holds " + std::to_string(record.GetCoin()) + " coins, older than " + std::to_string(lastSaved);
  if (record.Score() != record.GetCoin()) return "torn save: score and coins differ";
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find("corrupt") != std::string::npos) return "a save was unreadable";
  return "";
}

int Drive(int runs) {
  engine::Log::SetOutputEnabled(false);
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("record-crash-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::mt19937 random(std::random_device{}());
  int64_t lastSaved = -1;
  int failures = 0;
  for (int i = 0; i < runs; ++i) {
    ChildRun run = RunAndKill(folder, random);
    if (!run.ready) {
      std::fprintf(stderr, "run %d: the child did not start\n", i);
      ++failures;
      break;
    }
    lastSaved = std::max(lastSaved, run.lastSaved);
    std::string problem = Check(folder, lastSaved);
    if (!problem.empty()) {
      std::fprintf(stderr, "run %d: %s\n", i, problem.c_str());
      ++failures;
    }
  }
  std::printf("%d kills, last completed save %lld coins, %d failures\n", runs, static_cast<long long>(lastSaved),
              failures);
  std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "child" && argc > 2) RunChild(argv[2]);
  if (mode == "drive") return Drive(argc > 2 ? std::atoi(argv[2]) : 200);
  std::fprintf(stderr, "usage: record_crash drive [runs] | record_crash child <folder>\n");
  return 2;
}
