// The desktop's analytics libraries: "test" journals each call and is ready on the next frame, "none"
// keeps nothing, never starts and fails its check; the journal rotates past its size and writes text
// that is not UTF-8 with U+FFFD.
#include <atomic>
#include <fstream>
#include <thread>

#include "device/tracking/tracking_journal.h"
#include "device/tracking/tracking_sdks.h"
#include "support/engine_fixture.h"

namespace {

using Status = device::AnalyticsSdk::DependencyStatus;

// Reads the journal back from disk, so the checks see what was written to the file and not what
// the writer holds in memory.
class StandInsTest : public testing_support::EngineTest {
 protected:
  std::filesystem::path Journal() const { return dataDir_.Path() / "tracking_journal.jsonl"; }
  // Parses the file line by line, one JSON value per line. A missing file gives an empty list,
  // because the stream fails to open and the loop body does not run.
  std::vector<engine::Json> Lines() const {
    std::vector<engine::Json> lines;
    std::ifstream in(Journal());
    for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
    return lines;
  }
};

TEST_F(StandInsTest, TestModeJournalsAndIsReadyOnTheNextFrameNoneNeverIs) {
  for (const char* mode : {"test", "none"}) {
    SCOPED_TRACE(mode);
    // Both modes share one path, so the "test" pass's file must go first, or the "none" pass would
    // find it and fail its last check.
    std::filesystem::remove(Journal());
    device::TrackingSdks sdks = device::MakeTrackingStandIns(mode, Journal().string());
    bool ready = false;
    sdks.appEvents->Init([&] { ready = true; });
    EXPECT_FALSE(ready) << "never during the call";
    Frames(1);
    const bool test = std::string(mode) == "test";
    EXPECT_EQ(ready, test);
    EXPECT_EQ(sdks.appEvents->IsInitialized(), test);
    // The callback writes these from another thread, hence the atomics. The -1 marks that no
    // answer has come yet.
    std::atomic<int> status{-1};
    std::atomic<bool> otherThread{false};
    const std::thread::id main = std::this_thread::get_id();
    // The lambda holds references to locals, so its thread must have ended before they are read;
    // the reset below ensures that.
    sdks.analytics->CheckAndFixDependenciesAsync([&](Status s) {
      otherThread = std::this_thread::get_id() != main;
      status = static_cast<int>(s);
    });
    sdks.analytics.reset();  // joins its thread
    EXPECT_TRUE(otherThread);
    EXPECT_EQ(status, static_cast<int>(test ? Status::Available : Status::UnavailableOther));
    EXPECT_FALSE(sdks.attribution->Adid().has_value()) << "no attribution id on a desktop";
    sdks.attribution->TrackEvent("tok10a");
    sdks.appEvents->LogAppEvent("word_connect", 0, {{"word", "lime"}});
    if (test) {
      std::vector<std::string> calls;
      for (const engine::Json& line : Lines()) calls.push_back(line["sdk"].get<std::string>() + " " + line["call"].get<std::string>());
      EXPECT_EQ(calls, (std::vector<std::string>{"app_events init", "attribution track_event", "app_events log_event"}));
      EXPECT_EQ(Lines().back()["parameters"]["word"], "lime");
    } else {
      EXPECT_FALSE(std::filesystem::exists(Journal()));
    }
  }
}

TEST_F(StandInsTest, TheJournalRotatesAndReplacesBadText) {
  device::TrackingJournal journal(Journal(), 200);
  // A lone C3 byte opens a two-byte UTF-8 sequence, but the digit after it cannot continue one, so
  // the name is invalid text.
  for (int i = 0; i < 6; ++i) journal.Write("analytics", "log_event", {{"name", "caf\xC3" + std::to_string(i)}});
  std::filesystem::path older = Journal();
  older += ".1";
  EXPECT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(Journal()), 200u);
  const std::vector<engine::Json> lines = Lines();
  ASSERT_FALSE(lines.empty());
  // The literal is split because a hex escape takes in any hex digits that follow: "\xBD5" would
  // be read as one escape.
  EXPECT_EQ(lines.back()["name"], "caf\xEF\xBF\xBD" "5");
}

}  // namespace
