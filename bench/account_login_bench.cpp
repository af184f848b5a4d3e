// A login that brings a cloud save: the reply of a long-time player (its file about 50 kB) read, the file
// read into a record and its version map compared with this device's, then the upload of this
// device's save built (tree and body text). All of it runs on the main thread when the reply
// comes back; target under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/persist/json_text.h"
#include "gamedata/record/user_data.h"
#include "online/account/network.h"
#include "bench_folder.h"

namespace {

// Prints a large cloud record into a login reply text, then times what a login does with that
// text. LoginBench does the set-up in its constructor, outside the timed loops, and owns the
// engine, the local record and the reply that the loops read. The first benchmark times the whole
// chain: parse, read into a new record, compare version maps, print the upload. The other three
// time one part each; the comparison has no benchmark of its own.
class BenchRules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 1000; }
};

struct LoginBench {
  LoginBench() : folder(BenchFolder("account-login-bench")) {
    engine::Log::SetOutputEnabled(false);
    std::filesystem::create_directories(folder);
    engine::EngineOptions options;
    options.dataDir = folder;
    eng = std::make_unique<engine::Engine>(options);
    // Only initialised, not filled, so the upload built from it is that of a fresh record; the
    // bulk below goes into the cloud's.
    local = NewRecord("this-device");
    std::unique_ptr<UserData> cloud = NewRecord("other-device");
    UserDataMembers& m = cloud->Members();
    m.level = 900;
    for (int i = 0; i < 500; ++i) m.introdatas["step" + std::to_string(i)] = i % 2 == 0;
    for (int i = 0; i < 500; ++i) m.sectionReward.push_back(i * 3);
    for (int i = 0; i < 300; ++i) m.sectionCompleteTimestamp[i] = 638000000000000000 + i;
    for (int i = 0; i < 300; ++i) m.iaps.push_back({1700000000 + i, i % 8, "receipt-" + std::to_string(i)});
    for (int i = 0; i < 200; ++i) m.decorationRewrad[i] = i % 3 == 0;
    for (int i = 0; i < 200; ++i) m.paidMails.push_back("mail-" + std::to_string(i));
    m.dailyRecords = std::string(6000, 'a');
    engine::Json reply = engine::Json::object();
    reply["err_code"] = "OK";
    reply["session_token"] = std::string(64, 'f');
    reply["account"] = {{"id", "account-1"}};
    reply["file"] = *cloud->ToJSON();
    // The file is printed alone just for its size; the reply text is longer by the code, token and
    // account around it.
    fileBytes = JsonText::Print(reply["file"]).size();
    replyText = JsonText::Print(reply);
  }
  ~LoginBench() {
    // Records go before the engine, and the engine before its data folder. Left to the members'
    // own destructors, the engine would still be alive when the folder is removed.
    local.reset();
    eng.reset();
    std::filesystem::remove_all(folder);
  }
  std::unique_ptr<UserData> NewRecord(const std::string& device) {
    RecordEnvironment env;
    // A pointer into this object, so no record may outlive the LoginBench that made it.
    env.rules = &rules;
    env.deviceId = device;
    auto record = std::make_unique<UserData>(env);
    record->Init();
    return record;
  }

  std::filesystem::path folder;
  BenchRules rules;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<UserData> local;
  std::string replyText;
  size_t fileBytes = 0;
};

void BM_LoginReplyReadComparedAndUploadBuilt(benchmark::State& state) {
  LoginBench bench;
  for (auto _ : state) {
    std::string token;
    KivSDK::LoginResult result = KivSDK::Network::ReadLoginReply(true, bench.replyText, &token);
    std::unique_ptr<UserData> remote = bench.NewRecord("this-device");
    // The && keeps an empty resp from being dereferenced; read is then false and remote stays as
    // Init left it.
    const bool read = result.resp && remote->FromJSON(&(*result.resp)["file"]);
    auto merge = bench.local->GetVersionMap().GetMergeResult(remote->GetVersionMap());
    std::optional<engine::Json> tree = bench.local->ToJSON();
    engine::Json root = engine::Json::object();
    root["project_id"] = "quill_mere";
    root["files"] = engine::Json::array({std::move(*tree)});
    std::string body = JsonText::Print(root);
    benchmark::DoNotOptimize(read);
    benchmark::DoNotOptimize(merge);
    benchmark::DoNotOptimize(body);
  }
  state.counters["file_kB"] = static_cast<double>(bench.fileBytes) / 1024.0;
}
BENCHMARK(BM_LoginReplyReadComparedAndUploadBuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The parts, to see where the time goes.
void BM_LoginReplyParsed(benchmark::State& state) {
  LoginBench bench;
  for (auto _ : state) {
    std::string token;
    benchmark::DoNotOptimize(KivSDK::Network::ReadLoginReply(true, bench.replyText, &token));
  }
}
BENCHMARK(BM_LoginReplyParsed)->Unit(benchmark::kMicrosecond);

void BM_CloudFileReadIntoARecord(benchmark::State& state) {
  LoginBench bench;
  std::string token;
  // Parsed once before the loop: every pass reads the same tree, so the time holds no parsing. The
  // new record and its Init are timed.
  KivSDK::LoginResult result = KivSDK::Network::ReadLoginReply(true, bench.replyText, &token);
  for (auto _ : state) {
    std::unique_ptr<UserData> remote = bench.NewRecord("this-device");
    benchmark::DoNotOptimize(remote->FromJSON(&(*result.resp)["file"]));
  }
}
BENCHMARK(BM_CloudFileReadIntoARecord)->Unit(benchmark::kMicrosecond);

void BM_UploadBuilt(benchmark::State& state) {
  LoginBench bench;
  for (auto _ : state) {
    std::optional<engine::Json> tree = bench.local->ToJSON();
    // Prints the bare tree, without the project_id and files wrapper of the whole chain.
    benchmark::DoNotOptimize(JsonText::Print(*tree));
  }
}
BENCHMARK(BM_UploadBuilt)->Unit(benchmark::kMicrosecond);

}  // namespace
