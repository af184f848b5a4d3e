// How a save leaves the frame thread: the record's tree is shared with the writer rather than copied,
// what a save replaces is freed on a writer thread, and a pause writes the record and the preferences
// side by side instead of one fsync after the other.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/io/file_io.h"
#include "engine/io/file_syscalls.h"
#include "engine/io/file_writer.h"
#include "engine/io/prefs.h"
#include "foundation/persist/json_text.h"
#include "gamedata/record/record_fixture.h"

namespace {

using namespace std::chrono_literals;

// Records the thread that drops it.
struct FreedOn {
  std::shared_ptr<std::thread::id> where;
  ~FreedOn() {
    if (where) *where = std::this_thread::get_id();
  }
};

class SaveCopyTest : public record_test::RecordTest {};

TEST_F(SaveCopyTest, ASaveKeepsForeignMembersInTheirPlaceAndSharesTheTreeItWrites) {
  auto record = NewRecord();
  const engine::Json read = engine::Json::parse(
      R"({"foreign":1,"data_id":"1","data":{"other":"x","level":3,"create_version":10},"user_id":"","ver_map":{}})");
  ASSERT_TRUE(record->FromJSON(&read));
  record->UnlockLevel(5);
  std::shared_ptr<const engine::Json> before;
  std::shared_ptr<const engine::Json> tree = record->BuildTree(&before);
  ASSERT_TRUE(tree && before);
  EXPECT_EQ(*before, read) << "the tree last read is left as it was";
  EXPECT_EQ(&record->RawTree(), tree.get()) << "the raw tree is the one handed out, not a copy";
  std::vector<std::string> top, data;
  for (const auto& [key, value] : tree->items()) top.push_back(key);
  for (const auto& [key, value] : (*tree)["data"].items()) data.push_back(key);
  EXPECT_EQ(top, (std::vector<std::string>{"foreign", "data_id", "user_id", "ver_map", "data"}));
  EXPECT_EQ(data.front(), "other");
  EXPECT_EQ(data.back(), "create_version");
  EXPECT_EQ((*tree)["data"]["level"], 5);
  EXPECT_EQ(record->ToJSON(), *tree) << "ToJSON builds the same tree";
}

TEST_F(SaveCopyTest, ARebuildReusesTheTreeBeforeTheLastOnlyWhenNobodyElseHoldsIt) {
  auto record = NewRecord();
  std::shared_ptr<const engine::Json> first = record->BuildTree(nullptr, true);
  const engine::Json* firstNode = first.get();
  const engine::Json asFirstBuilt = *first;
  record->BuildTree(nullptr, true);
  // The first tree is still held here (a writer printing it): it is left alone.
  record->UnlockLevel(5);
  std::shared_ptr<const engine::Json> third = record->BuildTree(nullptr, true);
  EXPECT_NE(third.get(), firstNode);
  EXPECT_EQ(*first, asFirstBuilt);
  first.reset();
  third.reset();
  // Now the spare is nobody else's: rewritten in place, it gives what a fresh build gives.
  record->UnlockLevel(6);
  std::shared_ptr<const engine::Json> reused = record->BuildTree(nullptr, true);
  EXPECT_EQ(reused.get(), firstNode);
  const engine::Json rebuilt = *reused;
  EXPECT_EQ(rebuilt["data"]["level"], 6);
  EXPECT_EQ(record->ToJSON(), rebuilt);
  EXPECT_EQ(JsonText::Print(*record->ToJSON()), JsonText::Print(rebuilt));
}

TEST_F(SaveCopyTest, AReplacedWaitingTextAndAReleasedTreeAreFreedOnTheWriter) {
  engine::FileWriter writer;
  std::atomic<bool> release{false};
  auto blocked = [&](std::string_view text) {
    while (!release) std::this_thread::yield();
    return std::string(text);
  };
  // Both writer threads busy, so the texts below wait.
  writer.Submit({.path = dataDir_.Path() / "a", .text = "a", .encode = blocked});
  writer.Submit({.path = dataDir_.Path() / "b", .text = "b", .encode = blocked});
  auto replacedOn = std::make_shared<std::thread::id>(), releasedOn = std::make_shared<std::thread::id>();
  // Made in place: a temporary FreedOn would note this thread when it goes.
  std::shared_ptr<FreedOn> payload(new FreedOn{replacedOn});
  writer.Submit({.path = dataDir_.Path() / "a", .text = "old", .encode = [payload](std::string_view t) { return std::string(t); }});
  payload.reset();
  writer.Submit({.path = dataDir_.Path() / "a", .text = "new"});
  writer.Release(std::shared_ptr<FreedOn>(new FreedOn{releasedOn}));
  release = true;
  ASSERT_TRUE(writer.WaitIdle(5s));
  EXPECT_NE(*replacedOn, std::thread::id());
  EXPECT_NE(*replacedOn, std::this_thread::get_id());
  EXPECT_NE(*releasedOn, std::thread::id());
  EXPECT_NE(*releasedOn, std::this_thread::get_id());
  EXPECT_EQ(engine::fileio::ReadFile(dataDir_.Path() / "a"), "new");
}

// A disk whose every fsync takes 400 ms: the record and the preferences take two each.
class SlowFsync : public engine::fileio::FileSyscalls {
 public:
  int Fsync(int fd) override {
    std::this_thread::sleep_for(400ms);
    return FileSyscalls::Fsync(fd);
  }
};

TEST_F(SaveCopyTest, APauseWritesTheRecordAndThePreferencesSideBySide) {
  auto record = NewRecord();
  SlowFsync slow;
  {
    engine::fileio::ScopedFileSyscalls disk(slow);
    Eng().GetPrefs().SetInt("k", 1);
    ASSERT_TRUE(record->SaveToFileAsync(nullptr, nullptr));
    const auto start = std::chrono::steady_clock::now();
    Eng().SetPaused(true);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, 1500ms) << "one after the other takes four fsyncs, 1.6 s";
    EXPECT_EQ(log_.Count("still being written"), 0);
    Eng().GetFileWriter().WaitIdle(5s);
  }
  EXPECT_TRUE(std::filesystem::exists(File()));
}

}  // namespace
