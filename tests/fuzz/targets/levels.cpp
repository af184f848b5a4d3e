/*
 * Builds a puzzle world whose two level files hold the same fuzzed text, queries levels by id and
 * by day, then plays one level and starts a daily one. The lookups ignore their results, since
 * surviving them is the test.
 */
#include <climits>

#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"
#include "puzzle/puzzle_fakes.h"

namespace fuzz {

// One text as both level files: every lookup is validated (or falls back), then a level is played.
void FeedLevels(std::span<const uint8_t> input) {
  // Declared first and so destroyed last, after the world and the play.
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  const std::string text(AsText(input));
  puzzle_test::PuzzleWorld world((ScratchDir() / "levels-data").string(), text, text);
  // Zero, a negative and INT_MAX probe ids outside the usual range.
  for (int id : {1, 2, 3, 5, 0, -1, INT_MAX}) {
    world.manager->GetPuzzle(PuzzleType::CROSS, id);
    world.manager->GetLettersByID(id);
  }
  for (int day : {0, 1, 378, 379, 4000, -5}) world.manager->GetPuzzle(PuzzleType::DAILY_CHALLENGE, day);
  world.manager->GetOrderList();
  std::unique_ptr<GamePlayData> play = world.Play(1);
  // Two fixed words, then the level's own first answer, or "a" when the parsed level has no
  // answers to index.
  for (const std::string& word : {std::string("cats"), std::string("act"), play->Answers().empty()
                                                                              ? std::string("a")
                                                                              : play->Answers()[0]->Content})
    puzzle_test::LinkAndReveal(*play, word);
  GamePlayData::DailyChallengeGame(world.services, 379, world.now);
}

}  // namespace fuzz
