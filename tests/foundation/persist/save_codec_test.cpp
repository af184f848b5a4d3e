#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/file_io.h"
#include "foundation/persist/json_text.h"
#include "support/engine_fixture.h"

namespace {

// The exit status of the tool run with `args`, no shell in between.
int RunTool(std::vector<std::string> args) {
  args.insert(args.begin(), SAVE_CODEC_PATH);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::filesystem::path kFixture = std::filesystem::path(QUILL_SOURCE_DIR) / "tests/foundation/persist/fixtures/player.data";

TEST(SaveInspectTest, DumpsAndPacksBackByteForByte) {
  testing_support::TempDir dir;
  auto json = dir.Path() / "player.json";
  auto packed = dir.Path() / "player.data";
  ASSERT_EQ(RunTool({"dump", kFixture.string(), json.string()}), 0);
  auto tree = JsonText::Parse(engine::fileio::ReadFile(json).value_or(""));
  ASSERT_TRUE(tree);
  EXPECT_EQ((*tree)["data"]["socialName"], "Zoë 🐠");
  EXPECT_EQ((*tree)["data"]["sectionCompleteTimestamp"]["4"].get<int64_t>(), 638400000000000123);
  EXPECT_EQ((*tree)["user_id"], "u-7Zq");

  ASSERT_EQ(RunTool({"pack", json.string(), packed.string()}), 0);
  EXPECT_EQ(engine::fileio::ReadFile(packed), engine::fileio::ReadFile(kFixture));
}

TEST(SaveInspectTest, RefusesWhatItCannotRead) {
  testing_support::TempDir dir;
  auto plain = dir.Path() / "plain.json";
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(plain, "{\"a\":1}"));
  EXPECT_EQ(RunTool({"dump", plain.string()}), 1);  // not scrambled: no JSON once unscrambled
  EXPECT_EQ(RunTool({"pack", (dir.Path() / "absent").string(), (dir.Path() / "out").string()}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
  EXPECT_EQ(RunTool({"unpack"}), 2);
}

}  // namespace
