/*
 * Checks the spelling play state over one level's life: opened fresh, saved, restored, refused
 * when its saved keys do not fit, and asked which grid letters the target can spare. Each test
 * opens a level through the fixture, which hands back the play state and refills the shared grid
 * and retrieved flag. Restore tests change that state, write a snapshot and open the level again.
 * The damage tests also edit the snapshot file in between, so the writer thread has to finish
 * first.
 */
#include <gtest/gtest.h>

#include "engine/io/file_writer.h"

#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"
#include "puzzle/puzzle_fakes.h"
#include "spelling/model/game2_play_data.h"
#include "spelling_open.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;
using puzzle_test::PuzzleWorld;

class SpellingPlayTest : public testing_support::EngineTest {
 protected:
  explicit SpellingPlayTest(std::string file = puzzle_test::ReadFixture("levels_en_1.json"))
      : world(dataDir_.Path().string(), std::move(file)) {
    world.services.newGameMode = true;
    world.services.spellingPlay = Game2PlayData::Factory(world.services);
  }
  // The snapshot file once the writer thread has finished with it.
  engine::Json ReadSnapshotFile() {
    // Snapshots are written on another thread; without this wait the read could find no file or an
    // older one.
    Eng().GetFileWriter().Flush(dataDir_.Path() / "v_snp");
    return *VFileUtil::ReadJSON(dataDir_.Path() / "v_snp", true);
  }
  void WriteSnapshotFile(const engine::Json& env) {
    // A snapshot write still queued could otherwise land after the edited file and replace it.
    Eng().GetFileWriter().Flush(dataDir_.Path() / "v_snp");
    ASSERT_TRUE(VFileUtil::WriteJSON(dataDir_.Path() / "v_snp", env, true));
  }

  // Opens a level as the spelling screen does: play state, slot row, grid.
  std::unique_ptr<Game2PlayData> Open(int level) {
    auto data = spelling_test::OpenSpellingLevel(world, level, grid, retrieved);
    EXPECT_TRUE(data);
    return data;
  }
  // Content plus grid index tells equal letters apart: the third and fifth grid letters of "etxee"
  // give "x2 e4 ", trailing space included.
  std::string Names(const std::vector<GridLetter*>& letters) const {
    std::string out;
    for (const GridLetter* g : letters) out += g->Content + std::to_string(g->Index) + " ";
    return out;
  }

  PuzzleWorld world;
  // Owns the letters; the play state's ChoosedLetters are plain pointers into it. Open replaces
  // the contents, so indices refer to the level opened last.
  std::vector<std::unique_ptr<GridLetter>> grid;
  // Set by Open: true when the level came back from a snapshot, false when it started fresh.
  bool retrieved = false;
};

TEST_F(SpellingPlayTest, InitFromTheLevel) {
  auto data = Open(1);  // cats, tips c***, allchars catsoe, ext act/acts/scat
  EXPECT_EQ(data->TargetWord(), "cats");
  EXPECT_EQ(data->TargetWordCharString, (std::vector<std::string>{"c", "a", "t", "s"}));
  // One entry per target slot, holding a grid index; -1 marks an empty slot.
  EXPECT_EQ(data->Spelled, std::vector<int>(4, -1));
  EXPECT_EQ(data->Hinted, (std::vector<std::string>{"c", "*", "*", "*"})) << "the tips pattern counts as hinted";
  EXPECT_EQ(data->OriginExtras, (std::vector<std::string>{"acts", "scat"}));
  EXPECT_EQ(data->GetAllLetters(), (std::vector<char>{'c', 'a', 't', 's', 'o', 'e'}));
  ASSERT_EQ(data->AllChooseLetters.size(), 6u);
  CrossAnswer* slots = data->TargetAnswer();
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->Order, 0);
  EXPECT_EQ(slots->Direction, 1);
  EXPECT_TRUE(slots->Letters()[3]->InGame2);
  EXPECT_EQ(slots->Letters()[3]->Coordinate, (CellCoordinate{3, 0}));
  EXPECT_EQ(slots->Letters()[3]->Content(), "*");
  EXPECT_FALSE(retrieved);

  auto two = Open(2);  // no allchars: the pool is the target's letters
  EXPECT_EQ(two->GetAllLetters(), (std::vector<char>{'t', 'e', 'a'}));
  EXPECT_EQ(two->OriginExtras, (std::vector<std::string>{"tee", "eta"}));
}

TEST_F(SpellingPlayTest, SnapshotKeys) {
  auto fresh = Open(1);
  // Clears the "c" that the level's tips put there, so the saved pattern is all stars.
  fresh->Hinted = {"*", "*", "*", "*"};
  Json j = fresh->ToJSON();
  // The star separates numbers in "sd" and "cls", but in "hd" it is itself the mark of an unhinted
  // slot, so those pieces are joined without a separator.
  EXPECT_EQ(j["sd"], "-1*-1*-1*-1");
  EXPECT_EQ(j["hd"], "****");
  EXPECT_EQ(j["ht"], 0);
  EXPECT_EQ(j["cls"], "0*0*0*0*0*0");
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(std::vector<std::string>(keys.end() - 5, keys.end()), (std::vector<std::string>{"dhc", "sd", "cls", "hd", "ht"}));
}

TEST_F(SpellingPlayTest, RestoredLevelPutsLettersBackInTheirSlots) {
  auto data = Open(1);
  // Slot 0 takes grid letter 3 ("s") and slot 1 takes grid letter 0 ("c"): a wrong spelling must
  // survive the restore too.
  data->Spelled = {3, 0, -1, -1};
  data->Hinted = {"*", "a", "*", "*"};  // the snapshot lacks the tip's "c"
  data->HelpTimes = 2;
  data->AllChooseLetters[4]->SetStatus(Blasted);
  data->AllChooseLetters[5]->SetStatus(ChooseDecor);
  ASSERT_TRUE(data->WriteSnapshot());

  auto back = Open(1);
  EXPECT_TRUE(retrieved);
  EXPECT_EQ(back->Spelled, (std::vector<int>{3, 0, -1, -1}));
  EXPECT_EQ(back->Hinted, (std::vector<std::string>{"c", "a", "*", "*"}));
  EXPECT_EQ(back->HelpTimes, 2);
  EXPECT_EQ(back->ChoosedLetters[0], grid[3].get());
  EXPECT_EQ(back->ChoosedLetters[1], grid[0].get());
  EXPECT_EQ(back->ChoosedLetters[2], nullptr);
  std::string shown;
  for (const auto& g : grid) shown += g->IsAppear() ? g->Content : "_";
  EXPECT_EQ(shown, "_at___") << "spelled, blasted and decoration-taken letters leave the grid";

  world.player.level = 3;  // the same level as a replay keeps decoration-taken letters
  data = Open(1);
  data->AllChooseLetters[5]->SetStatus(ChooseDecor);
  data->WriteSnapshot();
  EXPECT_EQ(world.prefs.GetString(GamePlayData::KEY_REPLAY_LEVEL), "1");
  Open(1);
  EXPECT_TRUE(grid[5]->IsAppear());
}

TEST_F(SpellingPlayTest, DamagedSpellingKeysMeanAFreshLevel) {
  auto data = Open(1);
  data->WriteSnapshot();
  const Json saved = ReadSnapshotFile();
  // Each patch breaks one rule of this level: six grid letters allow indices 0 to 5, "cats" has
  // four slots, slots fill from the left without gaps, and a hint must match the target's letter
  // in its place.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"grid index outside the grid", {{"sd", "6*-1*-1*-1"}}},
      {"one grid letter in two slots", {{"sd", "1*1*-1*-1"}}},
      {"a gap before a filled slot", {{"sd", "1*-1*2*-1"}}},
      {"more slots than letters", {{"sd", "0*1*2*3*4"}}},
      {"a slot that is no number", {{"sd", "a*-1*-1*-1"}}},
      {"a hinted letter the target lacks there", {{"hd", "*x**"}}},
      {"more hints than slots", {{"hd", "*****"}}},
      {"negative help times", {{"ht", -1}}},
      {"grid statuses not a text", {{"cls", 5}}},
  };
  for (const auto& [name, patch] : cases) {
    log_.Clear();
    // Starts from the intact snapshot each time, so damage from one case does not carry into the
    // next.
    Json env = saved;
    env["data"].update(patch);
    // A valid value beside the damaged key: reading 0 afterwards shows that the whole snapshot was
    // dropped, not just its spelling part.
    env["data"]["eo"] = 3;
    WriteSnapshotFile(env);
    auto back = Open(1);
    EXPECT_FALSE(retrieved) << name;
    EXPECT_EQ(back->EffectiveOperation, 0) << name;
    EXPECT_EQ(back->Spelled, std::vector<int>(4, -1)) << name;
    EXPECT_TRUE(log_.Contains("does not fit this level")) << name;
  }
}

TEST_F(SpellingPlayTest, GridStatusesIgnoreSurplusAndBadPieces) {
  auto data = Open(1);
  data->WriteSnapshot();
  Json env = ReadSnapshotFile();
  // Without the empty piece this reads 8, x, 99, 4, 0, 0, 7, 7. The x counts as 0, 99 keeps its
  // low four bits (99 - 96 = 3), and the last two have no grid letter left.
  env["data"]["cls"] = "8*x*99**4*0*0*7*7";
  WriteSnapshotFile(env);
  Open(1);
  EXPECT_TRUE(retrieved);
  std::vector<int> bits;
  for (const auto& g : grid) bits.push_back(g->OverlayStatus());
  EXPECT_EQ(bits, (std::vector<int>{8, 0, 3, 4, 0, 0})) << "empty pieces drop out; bits beyond 15 are masked";
}

class SpellingDecoyTest : public SpellingPlayTest {
 protected:
  SpellingDecoyTest()
      : SpellingPlayTest(R"({"1":{"ans":["tee"],"ansfreq":[1],"layout":[[0,0,1]],"w":3,"h":1,"allchars":"etxee"}})") {}
};

TEST_F(SpellingDecoyTest, DecoysAreWhatTheTargetDoesNotNeed) {
  auto data = Open(1);
  std::vector<GridLetter*> out;
  // The grid is e0 t1 x2 e3 e4. "tee" claims t1, e0 and e3, which leaves x2 and the third e to
  // spare.
  data->GetNonTargetChooseLetterWithoutStatus(0, false, out);
  EXPECT_EQ(Names(out), "x2 e4 ") << "the first copies count as the target's letters";
  // With e3 blasted and the mask ruling it out, the target needs e4 as its second e, so only x2
  // remains a decoy.
  grid[3]->SetStatus(Blasted);
  out.clear();
  data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, false, out);
  EXPECT_EQ(Names(out), "x2 ");
  grid[0]->DisappearImme();  // spelled into a slot
  out.clear();
  data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, true, out);
  EXPECT_EQ(Names(out), "x2 ") << "a target letter in a slot leaves the other copies needed";
  EXPECT_EQ(Names(data->GetChooseLettersByStatus(false, Blasted, false)), "e3 ");
  // e3 is missing because it carries a status, e0 because it has left the grid.
  EXPECT_EQ(Names(data->GetChooseLettersByStatus(false, 0, true)), "t1 x2 e4 ");
}

}  // namespace
