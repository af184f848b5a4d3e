#include "foundation/persist/file_util.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"
#include "puzzle/puzzle_fakes.h"

namespace fuzz {

// The input as the level-in-progress file (scrambled as the game writes it), then the plays that read it:
// a newest level, a replay and a daily level, each resumed and saved again.
void FeedSnapshot(std::span<const uint8_t> input) {
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  const std::filesystem::path folder = ScratchDir() / "snapshot-data";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  puzzle_test::PuzzleWorld world(folder.string());
  const std::string bytes = VFileUtil::EncodeJSONText(AsText(input), true);
  for (const char* name : {"v_snp", "v_snp_l", "v_snp_d/379"}) WriteBytes(folder / name, bytes);
  world.player.level = 3;
  for (int level : {3, 2}) {
    std::unique_ptr<GamePlayData> play = world.Play(level);
    puzzle_test::LinkAndReveal(*play, "cats");
    play->WriteSnapshot();
  }
  if (auto daily = GamePlayData::DailyChallengeGame(world.services, 379, world.now)) {
    world.Board(*daily);
    daily->WriteSnapshot();
  }
}

}  // namespace fuzz
