/*
 * Saves plays to real files in a temporary folder and loads them again, as written or after an
 * edit, to pin down what is restored and what is refused. SavedPlay yields one known save as JSON;
 * a test changes that, puts it back with WriteEnvelope and starts another play, which looks for
 * its file by itself. The plays of a test share one folder and one set of preferences, so the
 * order of saving and playing matters. The closing tests check the rules of a single letter cell
 * without a world.
 */
#include <gtest/gtest.h>

#include "engine/io/file_writer.h"

#include <filesystem>

#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"
#include "puzzle/model/snapshot_saver.h"
#include "puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;
using puzzle_test::PuzzleWorld;

class SnapshotTest : public testing_support::EngineTest {
 protected:
  std::string Path(const std::string& name) const { return dataDir_.Path().string() + "/" + name; }
  // Pending writes for this path are flushed first; otherwise the answer would depend on how far
  // the file writer has got.
  bool OnDisk(const std::string& name) const {
    engine_->GetFileWriter().Flush(Path(name));
    return std::filesystem::exists(Path(name));
  }
  // A file that cannot be read gives a null value, so the test fails at its own checks on the
  // content.
  Json ReadEnvelope(const std::string& name) const {
    engine_->GetFileWriter().Flush(Path(name));
    std::optional<Json> env = VFileUtil::ReadJSON(Path(name), true);
    return env ? *env : Json();
  }
  void WriteEnvelope(const std::string& name, const Json& env) const {
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(VFileUtil::WriteJSON(Path(name), env, true));
  }
  // Plays level 1 a little and saves it: "cats" found through hints, "sac" in place of "sat", one extra word.
  Json SavedPlay() {
    // If an accepted save is already on disk, this play resumes it and does not start fresh.
    auto data = world.Play(1);
    puzzle_test::RevealAnswer(*data->Answers()[0]);
    int left = 0;
    CrossAnswer* last = nullptr;
    // The hints alone do not mark "cats" as found; this call completes the answer and records it.
    data->RefreshAnswers(left, last);
    CrossAnswer* answer = nullptr;
    // Judged but not revealed: the word is recorded and swapped in for "sat" while its own cells
    // stay hidden. That gives the save a recorded word whose answer is not completed.
    data->CheckAnswer("sac", answer);
    data->CheckAnswer("act", answer);
    data->Answers()[1]->Letters()[3]->SetOverlayBitMask(Decor, 2);
    data->OnUserUseInGameItem(ItemType::SHUFFLE, 1);
    // The three counters get different values, so a mix-up between their keys would show after
    // loading.
    data->EffectiveOperation = 4;
    data->PreBonusSupplyCount = 1;
    data->decorHintCount = 2;
    EXPECT_TRUE(data->WriteSnapshot());
    return ReadEnvelope("v_snp");
  }

  PuzzleWorld world{dataDir_.Path().string()};
};

TEST_F(SnapshotTest, RoundTripRestoresAnswersCellsWordsAndCounters) {
  const Json env = SavedPlay();
  // The raw bytes are read past the JSON helper, so the pending write has to reach the disk first.
  engine_->GetFileWriter().Flush(Path("v_snp"));
  std::string bytes = engine::fileio::ReadFile(Path("v_snp")).value_or("");
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "the save file's form: byte-order mark first";
  EXPECT_EQ(bytes.find("\"hash\""), std::string::npos) << "and the text scrambled";
  // The key order is part of the saved form, here and in the data block below.
  EXPECT_EQ(env.begin().key(), "hash");
  EXPECT_EQ(env["type"], 0);
  EXPECT_EQ(env["level"], 1);
  const Json& d = env["data"];
  std::vector<std::string> keys;
  for (const auto& [k, v] : d.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d", "fd", "btf", "btfc", "st", "btfs", "eo", "pbsc", "dhc"}));
  // Items used are keyed by the item's number written as text: one shuffle becomes "5":1.
  EXPECT_EQ(d["a"].dump(), R"({"5":1})");
  // The first cell of "cats": the letter is stored as a capital, and without an overlay the bits
  // are 0 and the order is -1.
  EXPECT_EQ(d["b"][0]["a"][0].dump(), R"({"a":"C","b":0,"ol":0,"obw":-1,"c":2,"d":0,"r":2})");

  // The same level at the same player level gives the same kind of play, which finds the file
  // without being told.
  auto resumed = world.Play(1);
  ASSERT_TRUE(resumed->HasSnapshot());
  EXPECT_EQ(resumed->Puzzle.Answer, (std::vector<std::string>{"cats", "cast", "sac"}));
  EXPECT_EQ(resumed->Puzzle.Options, std::vector<std::string>{"sat"});
  EXPECT_EQ(resumed->Answers()[2]->Content, "sac") << "the board is laid out with the alternative";
  EXPECT_TRUE(resumed->Answers()[0]->Found());
  // "sac" was judged but its cells were not revealed, so it is a found word while its answer is
  // still open.
  EXPECT_FALSE(resumed->Answers()[2]->Found());
  EXPECT_EQ(resumed->Answers()[0]->Letters()[1]->State(), LetterState::SHOW);
  EXPECT_EQ(resumed->Answers()[2]->Letters()[1]->Content(), "*") << "an unshared hidden cell stays open";
  EXPECT_EQ(resumed->Answers()[1]->Letters()[3]->Overlay(), Decor);
  EXPECT_EQ(resumed->Answers()[1]->Letters()[3]->OverlayBelongOrder(), 2);
  EXPECT_TRUE(resumed->Answers()[1]->Letters()[3]->Synced) << "restored cells are drawn at once";
  EXPECT_EQ(resumed->FoundWords(), (std::vector<std::string>{"cats", "sac", "act"}));
  EXPECT_EQ(resumed->FoundExtraWords, std::set<std::string>{"act"});
  EXPECT_EQ(resumed->GetInGameItemUsage(ItemType::SHUFFLE), 1);
  EXPECT_EQ(resumed->EffectiveOperation, 4);
  EXPECT_EQ(resumed->PreBonusSupplyCount, 1);
  EXPECT_EQ(resumed->decorHintCount, 2);
  EXPECT_FALSE(resumed->IsRepeatTipDue("act")) << "a restored extra word is forgiven once, like a new one";
  EXPECT_TRUE(resumed->IsRepeatTipDue("act"));
  // Guards against drift: loading and saving again must not change a byte of the data.
  EXPECT_EQ(resumed->ToJSON().dump(), env["data"].dump()) << "a resumed level saves what it read";
}

TEST_F(SnapshotTest, AcceptanceRules) {
  const Json saved = SavedPlay();
  // `change` edits a copy of the good save, the two levels decide which kind of play reads it, and
  // an empty `logFragment` means the log is not checked.
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    int playerLevel;
    int playLevel;
    bool accepted;
    const char* logFragment;
  };
  // The unchanged save comes first and must be accepted, which shows that a later refusal comes
  // from the edit and not from writing the file back. Level 9 lies above the top level of 5, so
  // that case is a master play.
  const std::vector<Case> cases = {
      {"as written", [](Json&) {}, 1, 1, true, ""},
      {"a master play does not take a newest snapshot", [](Json&) {}, 1, 9, false, ""},
      {"another level content", [](Json& e) { e["hash"] = e["hash"].get<int64_t>() + 1; }, 1, 1, false,
       "level content changed"},
      {"hash missing", [](Json& e) { e.erase("hash"); }, 1, 1, false, "no number under \"hash\""},
      {"type as text", [](Json& e) { e["type"] = "0"; }, 1, 1, false, "no number under \"type\""},
      {"older snapshot without eo, pbsc, dhc",
       [](Json& e) {
         // These counters may be missing, while a present but negative one is refused further
         // down.
         for (const char* k : {"eo", "pbsc", "dhc"}) e["data"].erase(k);
       },
       1, 1, true, ""},
      {"cell state out of range", [](Json& e) { e["data"]["b"][0]["a"][0]["d"] = 7; }, 1, 1, false, "damaged"},
      {"overlay bits out of range", [](Json& e) { e["data"]["b"][1]["a"][0]["ol"] = 99; }, 1, 1, false, "damaged"},
      {"a cell letter that is no letter", [](Json& e) { e["data"]["b"][0]["a"][0]["a"] = "7"; }, 1, 1, false, "damaged"},
      {"an answer word foreign to the level", [](Json& e) { e["data"]["d"]["a"][2] = "zzz"; }, 1, 1, false, "damaged"},
      {"a board word foreign to the level", [](Json& e) { e["data"]["b"][2]["c"] = "zzz"; }, 1, 1, false, "damaged"},
      {"an answer word of another length", [](Json& e) { e["data"]["d"]["a"][2] = "acts"; }, 1, 1, false, "damaged"},
      {"an answer word twice, another missing",
       [](Json& e) {
         // Looks for two words of equal length, such as "cats" and "cast", so the edit passes the
         // length rule and just the repeated word can cause the refusal.
         Json& words = e["data"]["d"]["a"];
         for (size_t i = 0; i < words.size(); ++i)
           for (size_t j = i + 1; j < words.size(); ++j)
             if (words[i].get<std::string>().size() == words[j].get<std::string>().size()) {
               words[j] = words[i];
               return;
             }
         // FAIL returns from this lambda only; it reports that the fixture no longer offers a
         // suitable pair.
         FAIL() << "level 1 has no two answers of one length";
       },
       1, 1, false, "damaged"},
      {"an alternative taking an answer's place twice",
       [](Json& e) {
         // After the swap the answer is "sac" and the option "sat". Copying one over the other
         // leaves "sac" in both lists, with lengths that still fit.
         Json& answers = e["data"]["d"]["a"];
         Json& options = e["data"]["d"]["o"];
         for (Json& o : options)
           for (const Json& a : answers)
             if (o.get<std::string>().size() == a.get<std::string>().size()) {
               o = a;
               return;
             }
         FAIL() << "level 1 has no alternative of an answer's length";
       },
       1, 1, false, "damaged"},
      {"negative counter", [](Json& e) { e["data"]["eo"] = -3; }, 1, 1, false, "damaged"},
      {"item key that is no item", [](Json& e) { e["data"]["a"] = {{"x", 1}}; }, 1, 1, false, "damaged"},
      {"more answers than the level", [](Json& e) { e["data"]["b"].push_back(e["data"]["b"][0]); }, 1, 1, false,
       "damaged"},
  };
  for (const Case& c : cases) {
    // Without this, a message from an earlier case could satisfy the check of a later one.
    log_.Clear();
    Json env = saved;
    c.change(env);
    // The file must be in place before Play, which loads it while creating the play.
    WriteEnvelope("v_snp", env);
    world.player.level = c.playerLevel;
    auto data = world.Play(c.playLevel);
    EXPECT_EQ(data->HasSnapshot(), c.accepted) << c.name;
    // The save holds "cats", "sac" and "act". A refused file must leave none of them behind, not a
    // part.
    EXPECT_EQ(data->FoundWords().size(), c.accepted ? 3u : 0u) << c.name << ": all or nothing";
    if (*c.logFragment) {
      EXPECT_TRUE(log_.Contains(c.logFragment)) << c.name;
    }
  }
}

TEST_F(SnapshotTest, MasterResumesItsOwnLevelAndReplaysShareOneFile) {
  Json file = Json::parse(puzzle_test::ReadFixture("levels_en_1.json"));
  // The master range needs more levels than the fixture has, so level 5 is copied to 6 through 40.
  for (int lv = 6; lv <= 40; ++lv) {
    file[std::to_string(lv)] = file["5"];
    // With equal content the hashes would match too, and the file of one level could pass for that
    // of another.
    file[std::to_string(lv)]["ansfreq"] = {lv, 2, 3};  // each level its own content hash
  }
  world.texts.texts["level_en_1"] = file.dump();
  // Loads the levels again, as the manager was set up with the old text.
  world.manager->Init();
  world.tables.masterMin = 10;
  world.tables.masterMax = 40;
  // 9 is the level asked for; the level really played is a random pick from 10 up to 39, held in
  // LevelId.
  auto master = GamePlayData::NormalGame(world.services, 9);
  ASSERT_TRUE(master->IsMaster());
  master->EffectiveOperation = 1;
  master->WriteSnapshot();
  const int picked = master->LevelId;
  // Forgets the picks made so far, so the return to the same level must come from the file.
  GamePlayData::ResetMasterLevelHistory();
  auto again = GamePlayData::NormalGame(world.services, 9);
  EXPECT_TRUE(again->HasSnapshot());
  EXPECT_EQ(again->LevelId, picked);
  EXPECT_FALSE(GamePlayData::NormalGame(world.services, 1)->HasSnapshot()) << "a newest play ignores the master file";

  // With the player at level 5, levels 2 and 3 are both replays and use the same file.
  world.player.level = 5;
  auto replay2 = world.Play(2);
  ASSERT_TRUE(replay2->IsReplay());
  replay2->WriteSnapshot();
  EXPECT_EQ(world.prefs.GetString(GamePlayData::KEY_REPLAY_LEVEL), "2");
  EXPECT_TRUE(OnDisk("v_snp_l"));
  EXPECT_FALSE(world.Play(3)->HasSnapshot()) << "the replay file resumes only the level it was written for";
  EXPECT_FALSE(world.prefs.HasKey(GamePlayData::KEY_REPLAY_LEVEL)) << "a screen with nothing to restore drops it";
  // The refused attempt with level 3 left the file of level 2 in place.
  EXPECT_TRUE(world.Play(2)->HasSnapshot());
}

TEST_F(SnapshotTest, CorruptFilesMeanAFreshLevel) {
  // Text that cannot be decoded, a JSON list where an envelope is expected, and an empty file end
  // the same way: a logged failure and a fresh level.
  for (const char* text : {"\x13\x37garbage", "[1,2,3]", ""}) {
    log_.Clear();
    ASSERT_TRUE(engine::fileio::WriteFileAtomic(Path("v_snp"), text));
    auto data = world.Play(1);
    EXPECT_FALSE(data->HasSnapshot()) << text;
    EXPECT_TRUE(log_.Contains("Load game snapshot failed")) << text;
  }
}

TEST_F(SnapshotTest, AnswerListOfAnotherLengthIsIgnoredAsAWhole) {
  Json env = SavedPlay();
  // Leaves two saved answers against three on the board. Too few entries skip just the cells,
  // whereas too many make the whole snapshot count as damaged.
  env["data"]["b"].erase(2);
  WriteEnvelope("v_snp", env);
  auto data = world.Play(1);
  ASSERT_TRUE(data->HasSnapshot());
  EXPECT_FALSE(data->Answers()[0]->Found()) << "cells stay as the board built them";
  EXPECT_EQ(data->FoundWords().size(), 3u) << "the rest of the snapshot still applies";
}

TEST_F(SnapshotTest, LevelClearAndClearAllSave) {
  SavedPlay();
  auto data = world.Play(1);
  // Planted by hand, so its removal by OnLevelClear can be seen.
  world.prefs.SetInt(GamePlayData::KEY_REPLAY_LEVEL, 3);
  data->OnLevelClear();
  EXPECT_FALSE(OnDisk("v_snp"));
  EXPECT_FALSE(world.prefs.HasKey(GamePlayData::KEY_REPLAY_LEVEL));

  // Must cope with a folder that does not exist.
  GamePlayData::ClearAllSave(world.services);  // no daily folder yet
  auto daily = GamePlayData::DailyChallengeGame(world.services, 379, 0);
  daily->WriteSnapshot();
  EXPECT_TRUE(OnDisk("v_snp_d/379"));
  EXPECT_TRUE(GamePlayData::DailyChallengeGame(world.services, 379, 0)->HasSnapshot());
  // Puts a normal save beside the daily one, so one call has to remove both.
  SavedPlay();
  GamePlayData::ClearAllSave(world.services);
  EXPECT_FALSE(OnDisk("v_snp_d/379"));
  EXPECT_FALSE(OnDisk("v_snp"));
}

TEST_F(SnapshotTest, DailyFolderReplacesAFileInItsPlace) {
  // A plain file takes the folder's name. Creating the daily play has to replace it with a folder,
  // or the write below would have nowhere to go.
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(Path("v_snp_d"), "x"));
  auto daily = GamePlayData::DailyChallengeGame(world.services, 379, 0);
  EXPECT_TRUE(std::filesystem::is_directory(Path("v_snp_d")));
  EXPECT_TRUE(daily->WriteSnapshot());
}

TEST_F(SnapshotTest, SaverWritesOnlyWhenDirty) {
  auto data = world.Play(1);
  PlaySnapshotSaver saver;
  // A new saver is not dirty, so even a forced save writes nothing and returns false.
  EXPECT_FALSE(saver.ForceSave(*data));
  EXPECT_FALSE(OnDisk("v_snp"));
  saver.MakeDirty();
  EXPECT_TRUE(saver.ForceSave(*data));
  // A successful save clears the mark, so the next call is refused until something changes again.
  EXPECT_FALSE(saver.dirty);
  EXPECT_FALSE(saver.ForceSave(*data));
}

// --- cells -------------------------------------------------------------------------------------

TEST(LetterCellModel, StateReasonsFillAndOverlays) {
  LetterCell cell;
  cell.Init({1, 2});
  // The third argument becomes the cell's Synced flag, false here.
  cell.UpdateState(LetterState::HINT, "e", false, RevealReason::RHINT);
  cell.UpdateState(LetterState::HINT, "e", false, RevealReason::THINT);
  // The first reason sticks while the current one follows the latest update.
  EXPECT_EQ(cell.FirstRevealReason(), RevealReason::RHINT);
  EXPECT_EQ(cell.GetRevealReason(), RevealReason::THINT);
  EXPECT_FALSE(cell.Synced);
  EXPECT_EQ(cell.Content(), "E");
  // The cell holds "E" and accepts "e", so letters are compared without regard to case.
  EXPECT_TRUE(cell.CanFill("e"));
  EXPECT_FALSE(cell.CanFill("a"));
  EXPECT_FALSE(cell.TryToSetBonus(BonusLetterType::GAME_BONUS)) << "no coin on a revealed cell";

  LetterCell open;
  EXPECT_TRUE(open.CanFill("q")) << "an unfixed hidden cell accepts any letter";
  EXPECT_TRUE(open.TryToSetBonus(BonusLetterType::PRE_BONUS));
  // A cell takes one bonus; the second is refused even though its type differs.
  EXPECT_FALSE(open.TryToSetBonus(BonusLetterType::GAME_BONUS));
  open.SetOverlayBitMask(Decor, 4);
  // HasOverlay needs every bit of the mask, AnyOverlay just one, and this cell carries Decor
  // alone.
  EXPECT_FALSE(open.HasOverlay(Butterfly | Decor));
  EXPECT_TRUE(open.AnyOverlay(Butterfly | Decor));
  open.SetButterfly(false);
  EXPECT_EQ(open.Overlay(), Decor);
  // A cell holds one overlay at a time: Decor blocks the butterfly and keeps its order of 4.
  open.SetButterfly(true);
  EXPECT_EQ(open.Overlay(), Decor);
  EXPECT_EQ(open.OverlayBelongOrder(), 4);
  // An order of -1 erases the overlay although it belongs to order 4. With the cell free again,
  // the butterfly is accepted.
  open.TryEraseOverlay(Decor, -1);
  EXPECT_EQ(open.Overlay(), None);
  open.SetButterfly(true);
  EXPECT_TRUE(open.IsButterfly());
}

TEST(LetterCellModel, LegacyFlyKeyReplacesOverlayBits) {
  LetterCell cell;
  // "fly" wins over the bits in "ol", whichever way it is set: true gives Butterfly here, and
  // false below clears the overlay.
  cell.FromJSON(Json::parse(R"({"a":"T","ol":2,"fly":true,"d":2,"r":2})"));
  EXPECT_EQ(cell.Overlay(), Butterfly);
  EXPECT_EQ(cell.State(), LetterState::HINT);
  EXPECT_TRUE(cell.Synced);
  cell.FromJSON(Json::parse(R"({"fly":false})"));
  EXPECT_EQ(cell.Overlay(), None);
  EXPECT_TRUE(LetterCell::IsValidJSON(Json::parse(R"({"a":"*","fly":true})")));
  // "fly" must be a boolean; the number 1 does not pass for true.
  EXPECT_FALSE(LetterCell::IsValidJSON(Json::parse(R"({"fly":1})")));
}

}  // namespace
