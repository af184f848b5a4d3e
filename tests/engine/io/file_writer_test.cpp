#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"
#include "support/engine_fixture.h"

namespace {

using engine::FileWriter;
using engine::fileio::ReadFile;
using engine::fileio::ReplaceResult;
using namespace std::chrono_literals;

class FileWriterTest : public testing_support::EngineTest {
 protected:
  std::filesystem::path File(const std::string& name) const { return dataDir_.Path() / name; }
};

// Many texts for a few files, handed over as fast as the frame thread can: each file ends with its
// newest text, no two writes of one file ever overlap, and every answer arrives on the main thread.
TEST_F(FileWriterTest, StressNewestTextWinsOneWriteAtATime) {
  std::array<std::atomic<int>, 5> writing{};
  std::atomic<int> overlaps{0}, encoded{0};
  const std::thread::id mainThread = std::this_thread::get_id();
  int answers = 0, offThread = 0;
  {
    FileWriter writer;
    for (int i = 0; i < 2000; ++i) {
      const std::string name = "f" + std::to_string(i % 5);
      writer.Submit({.path = File(name),
                     .text = name + ":" + std::to_string(i),
                     .encode =
                         [&, file = i % 5](std::string_view text) {
                           if (writing[file].fetch_add(1) != 0) ++overlaps;
                           ++encoded;
                           std::string bytes(text);
                           writing[file].fetch_sub(1);
                           return bytes;
                         },
                     .done =
                         [&](const ReplaceResult& r) {
                           EXPECT_TRUE(r.ok) << r.error;
                           ++answers;
                           if (std::this_thread::get_id() != mainThread) ++offThread;
                         }});
      if (i % 97 == 0) writer.DeliverResults();
    }
    ASSERT_TRUE(writer.WaitIdle(10s));
    writer.DeliverResults();
  }
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_EQ(answers, 2000) << "a text replaced before it was written is answered with the newer one's result";
  EXPECT_EQ(offThread, 0);
  EXPECT_LT(encoded.load(), 2000) << "texts waiting for the same file were folded together";
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(ReadFile(File("f" + std::to_string(k))), "f" + std::to_string(k) + ":" + std::to_string(1995 + k));
}

TEST_F(FileWriterTest, StressDiscardAndFlushAgreeWithTheWriterThread) {
  FileWriter writer;
  for (int round = 0; round < 200; ++round) {
    writer.Submit({.path = File("snap/a"), .text = "a" + std::to_string(round)});
    writer.Submit({.path = File("snap/b"), .text = "b"});
    writer.Submit({.path = File("other"), .text = "o" + std::to_string(round)});
    writer.Discard(File("snap"));
    std::error_code ec;
    std::filesystem::remove_all(File("snap"), ec);
    writer.Flush(File("other"));
    ASSERT_EQ(ReadFile(File("other")), "o" + std::to_string(round));
    ASSERT_FALSE(std::filesystem::exists(File("snap/a"))) << "no older write undoes the delete";
  }
}

TEST_F(FileWriterTest, AFailedReplaceIsAnsweredAndLeavesTheOldFile) {
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(File("kept"), "old"));
  std::filesystem::create_directory(File("kept.tmp"));  // the temporary file cannot be made
  std::optional<ReplaceResult> answer;
  Eng().GetFileWriter().Submit({.path = File("kept"), .text = "new", .done = [&](const ReplaceResult& r) { answer = r; }});
  ASSERT_TRUE(Eng().GetFileWriter().WaitIdle(5s));
  EXPECT_FALSE(answer) << "answers wait for the main thread";
  Frames(1);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_NE(answer->error.find("kept.tmp"), std::string::npos) << answer->error;
  EXPECT_EQ(ReadFile(File("kept")), "old");
}

// Pausing waits for what is being written (the phone may kill a paused app), but never past 2 s.
TEST_F(FileWriterTest, PauseWaitsForASlowWriteAtMostTwoSeconds) {
  const auto slow = [](std::chrono::milliseconds delay) {
    return [delay](std::string_view text) {
      std::this_thread::sleep_for(delay);
      return std::string(text);
    };
  };
  Eng().GetFileWriter().Submit({.path = File("slow"), .text = "done", .encode = slow(300ms)});
  Eng().SetPaused(true);
  EXPECT_EQ(ReadFile(File("slow")), "done") << "on disk when the pause returns";
  Eng().SetPaused(false);

  Eng().GetFileWriter().Submit({.path = File("stuck"), .text = "late", .encode = slow(3500ms)});
  const auto start = std::chrono::steady_clock::now();
  Eng().SetPaused(true);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 1900ms);
  EXPECT_LT(waited, 3200ms);
  EXPECT_EQ(log_.Count("still being written after 2 s"), 1);
  EXPECT_FALSE(std::filesystem::exists(File("stuck")));
  Eng().GetFileWriter().WaitIdle(5s);
  EXPECT_EQ(ReadFile(File("stuck")), "late") << "the write still finishes";
}

}  // namespace
