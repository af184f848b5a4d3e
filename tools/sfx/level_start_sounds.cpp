// The sound of a level starting: played by the level flow as the level screen opens, just before the
// level music fades in, so it is short and leaves the music room.
#include <utility>

#include "sounds.h"

namespace sfx {
namespace {

// A quick whoosh into a rising major arpeggio with a bell on top: "ready, go".
Buffer GameStart() {
  Buffer b = Silence(1.1);
  Rng rng(701);
  AddNoise(b, {.length = 0.3, .amp = 0.22, .cutoffStart = 800, .cutoffEnd = 4500, .attack = 0.12, .decay = 0.1}, rng);
  const int run[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i)
    AddTone(b, {.start = 0.18 + 0.06 * i, .length = 0.4, .freq = NoteHz(run[i]), .amp = 0.32, .attack = 0.002,
                .decay = 0.14, .release = 0.05, .partials = {{4.0, 0.25}, {10.0, 0.06}}, .partialDecay = 0.03});
  AddTone(b, {.start = 0.36, .length = 0.7, .freq = NoteHz(91), .amp = 0.16, .attack = 0.003, .decay = 0.3,
              .release = 0.1, .partials = {{2.76, 0.3}, {5.4, 0.1}}, .partialDecay = 0.1});
  Echo(b, 0.1, 0.25, 0.25);
  return FinishOneShot(std::move(b), 0.6, 0.03);
}

}  // namespace

void AddLevelStartRecipes(std::vector<Recipe>& all) { all.push_back({"game_start", GameStart}); }

}  // namespace sfx
