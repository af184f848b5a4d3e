/*
 * Runs the save tool as a separate process and judges it by its exit status and the files it
 * leaves. Each test passes paths in a temporary folder, with a stored player record as the
 * reference input. Dumping and packing must give back the same bytes, and restoring must swap
 * records without losing either. Bad input has to fail before anything is written.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"
#include "foundation/persist/json_text.h"
#include "support/engine_fixture.h"

namespace {

// The exit status of the tool run with `args`, no shell in between.
int RunTool(std::vector<std::string> args) {
  // The program path goes in front because by convention the first argument is the program itself.
  args.insert(args.begin(), SAVE_CODEC_PATH);
  std::vector<char*> argv;
  // The pointers refer to the strings in `args`, which must not change after this. The null at the
  // end marks the end of the list for execv().
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    // Reached when execv() fails. _exit() leaves without running the exit handlers or flushing the
    // buffers copied from the test process, and 127 differs from the statuses the tests expect.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A tool killed by a signal has no exit status; -1 then fails any comparison here.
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
  // Above 2^53, so the digits survive only if the tool keeps the number as an integer.
  EXPECT_EQ((*tree)["data"]["sectionCompleteTimestamp"]["4"].get<int64_t>(), 638400000000000123);
  EXPECT_EQ((*tree)["user_id"], "u-7Zq");

  ASSERT_EQ(RunTool({"pack", json.string(), packed.string()}), 0);
  // Equal bytes, not just equal trees: the order of members, the number format and the scrambling
  // must all be reproduced.
  EXPECT_EQ(engine::fileio::ReadFile(packed), engine::fileio::ReadFile(kFixture));
}

TEST(SaveInspectTest, RefusesWhatItCannotRead) {
  testing_support::TempDir dir;
  auto plain = dir.Path() / "plain.json";
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(plain, "{\"a\":1}"));
  EXPECT_EQ(RunTool({"dump", plain.string()}), 1);  // not scrambled: no JSON once unscrambled
  EXPECT_EQ(RunTool({"pack", (dir.Path() / "absent").string(), (dir.Path() / "out").string()}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
  // Status 2 is for a command the tool does not know, and 1 is for one that could not be carried
  // out.
  EXPECT_EQ(RunTool({"unpack"}), 2);
}

// A record the game set aside goes back in place, and the one it replaces is kept, so a second restore
// undoes the first.
TEST(SaveInspectTest, RestoresASetAsideRecordAndKeepsTheOneItReplaces) {
  testing_support::TempDir dir;
  // Gives an empty optional for a missing file, so the same helper checks both content and
  // absence.
  auto file = [&](const char* name) { return engine::fileio::ReadFile(dir.Path() / name); };
  EXPECT_EQ(RunTool({"restore", dir.Path().string()}), 1) << "nothing set aside";
  const std::string kept = *engine::fileio::ReadFile(kFixture);
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(dir.Path() / "data.corrupt", kept));
  ASSERT_TRUE(VFileUtil::WriteJSON(dir.Path() / "data", *JsonText::Parse(R"({"data": {"level": 1}})"), true));
  const std::string fresh = *file("data");

  ASSERT_TRUE(engine::fileio::WriteFileAtomic(dir.Path() / "notes.txt", "not a save"));
  // A further argument names the file to restore from; without it the tool takes data.corrupt.
  EXPECT_EQ(RunTool({"restore", dir.Path().string(), "notes.txt"}), 1);
  EXPECT_EQ(file("data"), fresh) << "a file that is no save changes nothing";

  ASSERT_EQ(RunTool({"restore", dir.Path().string()}), 0);
  EXPECT_EQ(file("data"), kept);
  EXPECT_EQ(file("data.replaced"), fresh);
  EXPECT_FALSE(file("data.corrupt")) << "the copy now in place is not kept aside twice";

  ASSERT_EQ(RunTool({"restore", dir.Path().string(), "data.replaced"}), 0);
  EXPECT_EQ(file("data"), fresh);
  // The record being replaced cannot go to data.replaced, since that name is the source of this
  // restore, so it gets the next one. The source is gone afterwards.
  EXPECT_EQ(file("data.replaced2"), kept);
  EXPECT_FALSE(file("data.replaced"));
}

}  // namespace
