// A player record on a test engine: fixed clocks, 100 coins for a new player, levels up to 30, and
// helpers to read and write the save file's bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"
#include "foundation/persist/file_util.h"
#include "gamedata/record/user_data.h"
#include "support/engine_fixture.h"

namespace record_test {

class FakeRules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 30; }
};

// A record whose members cannot be written while `fail` is set.
class UnwritableRecord : public UserData {
 public:
  using UserData::UserData;
  bool fail = false;

 protected:
  bool Save(engine::Json& into) override {
    return !fail && UserData::Save(into);
  }
};

class RecordTest : public testing_support::EngineTest {
 public:
  static constexpr int64_t kNow = 1700000000;

  RecordEnvironment Environment() {
    RecordEnvironment env;
    env.rules = &rules_;
    env.serverTimestamp = [] { return kNow; };
    env.localTimestamp = [] { return kNow; };
    env.groupId = [] { return 2; };
    env.deviceId = "device-A";
    return env;
  }
  std::unique_ptr<UserData> NewRecord() {
    auto record = std::make_unique<UserData>(Environment());
    record->Init();
    return record;
  }

  // The save file once the writer thread is done with it, its result delivered.
  std::filesystem::path File() const {
    Settle();
    return dataDir_.Path() / "data";
  }
  void Settle() const {
    if (!engine_) return;
    engine_->GetFileWriter().WaitIdle(std::chrono::seconds(5));
    engine_->GetFileWriter().DeliverResults();
  }
  std::filesystem::path Backup() const { return dataDir_.Path() / "data.bak"; }
  std::string Bytes(const std::filesystem::path& path) const { return engine::fileio::ReadFile(path).value_or(""); }
  // The save file's JSON text, unscrambled.
  std::string Text(const std::filesystem::path& path) const { return VFileUtil::DecodeJSONText(Bytes(path), true); }
  engine::Json Tree(const std::filesystem::path& path) const { return engine::Json::parse(Text(path)); }
  void WriteText(const std::filesystem::path& path, std::string_view json) const {
    ASSERT_TRUE(engine::fileio::WriteFileAtomic(path, VFileUtil::EncodeJSONText(json, true)));
  }
  int AsideCount() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_.Path()))
      if (entry.path().filename().string().find("corrupt") != std::string::npos) ++n;
    return n;
  }

  FakeRules rules_;
};

}  // namespace record_test
