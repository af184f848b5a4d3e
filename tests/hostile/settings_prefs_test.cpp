/*
 * Starts the settings and the preferences on malformed, oversized and extreme input and checks
 * what they keep, refuse and log. Settings are loaded straight from a path into a fresh object, so
 * a refused file must leave that object without the file's values. Preferences are read when the
 * engine starts, so those tests stop the engine, put the file in place and start it again. The
 * last test moves to the clock, whose day offset for testing is itself a preference.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/file_io.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "hostile/hostile_fixture.h"
#include "support/engine_fixture.h"

namespace {

class SettingsHostileTest : public testing_support::EngineTest {};

TEST_F(SettingsHostileTest, CraftedFilesAreRefusedAtOnceWithALogLine) {
  const std::filesystem::path dir = dataDir_.Path() / "settings";
  std::filesystem::create_directories(dir);
  hostile::Write(dir / "deep.json", hostile::Nested(50000, R"({"a":)", "}"));
  hostile::Write(dir / "nul.json", hostile::WithNul(R"({"env": "production"})", R"({"env": "dev"})"));
  hostile::Write(dir / "array.json", "[1, 2]");
  // Only the size counts here, so the file is sparse and takes almost no disk space.
  hostile::WriteSparse(dir / "huge.json", engine::Settings::kMaxFileBytes + 1);
  // Opening a pipe for reading normally blocks until a writer appears, so the loader has to notice
  // the file's type rather than wait for data.
  hostile::MakeFifo(dir / "pipe.json");
  // The NUL case opens with a complete document that sets "env"; a reader that stopped at the NUL
  // byte would accept it, and the check for "env" below would fail.
  struct Case {
    const char* name;
    std::filesystem::path file;
    const char* log;
  } cases[] = {
      {"nested fifty thousand deep", dir / "deep.json", "nesting deeper than"},
      {"a document, a NUL byte and another", dir / "nul.json", "NUL byte"},
      {"not an object", dir / "array.json", "not a JSON object"},
      {"above the size cap", dir / "huge.json", "is larger than"},
      {"a pipe with no writer", dir / "pipe.json", "is not a regular file"},
      {"an endless device", "/dev/zero", "is not a regular file"},
      {"a folder", dir, "is not a regular file"},
      {"missing", dir / "missing.json", "cannot open"},
  };
  for (const Case& c : cases) {
    log_.Clear();
    engine::Settings settings;
    // A steady clock is not moved by changes to the system time. /dev/zero has no end, so a loader
    // that read it through would not come back within the limit.
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(settings.LoadFile(c.file)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.name << " was read on";
    EXPECT_TRUE(log_.Contains("[Settings]") && log_.Contains(c.log)) << c.name;
    EXPECT_FALSE(settings.Has("env")) << c.name;
  }
}

TEST_F(SettingsHostileTest, ABrokenValueIsPlacedByLineAndColumnAndNeverQuoted) {
  // The three broken values begin with the same text, which is what the log is searched for below.
  const char* broken[] = {
      "{\n  \"md5_signing_key\": \"s3cr3t-k3y\x01tail\"\n}",  // a raw control character in the string
      "{\n  \"dictionary_api_key\": s3cr3t-k3y\n}",             // a value with no quotes
      "{\n  \"account_server\": \"https://x\", \"md5_signing_key\": \"s3cr3t-k3y",  // cut short
  };
  for (const char* text : broken) {
    log_.Clear();
    hostile::Write(dataDir_.Path() / "broken.json", text);
    engine::Settings settings;
    EXPECT_FALSE(settings.LoadFile(dataDir_.Path() / "broken.json"));
    EXPECT_TRUE(log_.Contains("at line ")) << text;
    EXPECT_FALSE(log_.Contains("s3cr3t")) << "no part of the value is logged: " << text;
  }
}

TEST_F(SettingsHostileTest, EdgeNumbersAndManyKeys) {
  // The first number is 2^64 - 1 and the second is -2^63. The file loads with both, but only the
  // second fits what GetInt returns.
  std::string text = R"({"big": 18446744073709551615, "min": -9223372036854775808, "env": "a", "env": "b")";
  for (int i = 0; i < 100000; ++i) text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  hostile::Write(dataDir_.Path() / "many.json", text);
  engine::Settings settings;
  ASSERT_TRUE(settings.LoadFile(dataDir_.Path() / "many.json"));
  EXPECT_EQ(settings.GetInt("big"), std::nullopt) << "beyond a signed 64-bit number";
  EXPECT_EQ(settings.GetInt("min"), INT64_MIN);
  EXPECT_EQ(settings.GetString("env"), "b") << "a repeated name keeps its last value";
  EXPECT_EQ(settings.GetInt("k99999"), 99999);
}

class PrefsHostileTest : public testing_support::EngineTest {
 protected:
  std::filesystem::path File() const { return dataDir_.Path() / "prefs.json"; }
  // The old engine is gone before the file is written, so it cannot write its own preferences over
  // it. The log is cleared last, leaving only the new start's lines. References taken from the
  // earlier engine are dead after this call.
  void RestartOn(std::string_view text) {
    Eng().Quit();
    engine_.reset();
    hostile::Write(File(), text);
    log_.Clear();
    Restart();
  }
};

TEST_F(PrefsHostileTest, UnreadableFilesAreKeptAsideAndNothingIsRead) {
  const struct {
    const char* name;
    std::string text;
    const char* log;
  } cases[] = {
      {"nested", R"({"a": 1, "b": )" + hostile::Nested(100000) + "}", "nesting deeper than"},
      {"trailing NUL", hostile::WithNul(R"({"a": 1})", "x"), "NUL byte"},
      {"not an object", "17", "not an object"},
  };
  for (const auto& c : cases) {
    RestartOn(c.text);
    EXPECT_FALSE(Eng().GetPrefs().HasKey("a")) << c.name;
    EXPECT_TRUE(log_.Contains("[Prefs] unreadable preferences file") && log_.Contains(c.log)) << c.name;
    // A missing copy reads as an empty text, which matches none of the cases, so it fails too. The
    // comparison covers the bytes after the NUL as well.
    EXPECT_EQ(engine::fileio::ReadFile(File().string() + ".bad").value_or(""), c.text) << c.name << ": kept as it was";
    // Removed so that the next case cannot pass on this one's copy.
    std::filesystem::remove(File().string() + ".bad");
  }
}

TEST_F(PrefsHostileTest, AFileAboveTheCapIsKeptUnread) {
  // The same order as in RestartOn, spelled out because the file is made sparse instead of from a
  // text.
  Eng().Quit();
  engine_.reset();
  hostile::WriteSparse(File(), engine::Prefs::kMaxFileBytes + 1);
  Restart();
  EXPECT_TRUE(log_.Contains("is larger than"));
  EXPECT_EQ(std::filesystem::file_size(File().string() + ".bad"), engine::Prefs::kMaxFileBytes + 1);
}

TEST_F(PrefsHostileTest, ValuesBeyondTheirKindAreSkippedOneByOne) {
  // 4294967296 is 2^32 and -2147483649 is one below the smallest 32-bit integer, so both need the
  // 64-bit kind. 1e300 is far above the largest float, about 3.4e38.
  RestartOn(R"({"int": 7, "wide": 4294967296, "negative": -2147483649, "unsigned": 18446744073709551615,
               "float": 0.5, "too big for a float": 1e300, "text": "t", "list": [1]})");
  engine::Prefs& p = Eng().GetPrefs();
  EXPECT_EQ(p.GetInt("int"), 7);
  // 0.5 is exact in binary, so an exact comparison holds.
  EXPECT_EQ(p.GetFloat("float"), 0.5f);
  EXPECT_EQ(p.GetString("text"), "t");
  EXPECT_EQ(p.GetInt64("wide"), 4294967296);  // beyond 32 bits: a 64-bit value
  EXPECT_EQ(p.GetInt64("negative"), -2147483649);
  // A value that fits no kind costs only its own key, and the log names that key.
  for (const char* key : {"unsigned", "too big for a float", "list"}) {
    EXPECT_FALSE(p.HasKey(key)) << key;
    EXPECT_TRUE(log_.Contains(std::string("[Prefs] ignored key ") + key)) << key;
  }
}

TEST_F(PrefsHostileTest, TestDayOffsetsBeyondThirtyTwoBitSecondsAreNotApplied) {
  using KivSDK::TimeUtils;
  KivSDK::GameContext::Current().Project().Env = "alpha";  // the test offsets work outside production only
  // A day has 86,400 seconds, so INT32_MAX days is far beyond 32 bits of seconds. The last two
  // values are one day past the limit on either side.
  for (int days : {INT32_MAX, INT32_MIN, TimeUtils::kMaxTestOffsetDays + 1, -TimeUtils::kMaxTestOffsetDays - 1}) {
    log_.Clear();
    Eng().GetPrefs().SetInt(TimeUtils::KEY_TIME_OFFSET_DAY, days);
    const int64_t before = TimeUtils::LocalTimestamp();
    // An offset that is not applied leaves the real time; the 5 seconds allow for the clock moving
    // between the two readings.
    EXPECT_NEAR(static_cast<double>(before), static_cast<double>(std::time(nullptr)), 5) << days;
    EXPECT_TRUE(log_.Contains("test day offset")) << days;
    TimeUtils::ServerTimestamp();
  }
  // The limit itself still applies, and shifts the time by that many whole days.
  Eng().GetPrefs().SetInt(TimeUtils::KEY_TIME_OFFSET_DAY, TimeUtils::kMaxTestOffsetDays);
  EXPECT_NEAR(static_cast<double>(TimeUtils::LocalTimestamp() - std::time(nullptr)),
              TimeUtils::kMaxTestOffsetDays * 86400.0, 5);
  // Later timestamps are held to the largest one, so both give the same date.
  EXPECT_EQ(TimeUtils::ToLocalDateTime(INT64_MAX), TimeUtils::ToLocalDateTime(TimeUtils::kMaxTimestamp));
}

}  // namespace
