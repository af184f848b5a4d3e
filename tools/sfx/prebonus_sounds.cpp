// The sounds of the level-start bonus words: the lightning striking a word's first cell and the birds
// taking off to drop their coins.
#include <utility>

#include "sounds.h"

namespace sfx {
namespace {

Buffer Done(Buffer b, double peak) { return FinishOneShot(std::move(b), peak, 0.03); }

// The lightning: a falling electric zap, a crack of noise and a low rumble under it.
Buffer LightningIn() {
  Buffer b = Silence(0.8);
  Rng rng(520);
  AddTone(b, {.length = 0.32, .freq = NoteHz(96), .freqEnd = NoteHz(70), .amp = 0.16, .wave = Wave::Saw,
              .attack = 0.002, .release = 0.06, .vibratoHz = 38, .vibratoDepth = 0.04});
  AddNoise(b, {.start = 0.28, .length = 0.18, .amp = 0.5, .cutoffStart = 9000, .cutoffEnd = 1500, .decay = 0.05}, rng);
  AddTone(b, {.start = 0.28, .length = 0.5, .freq = NoteHz(36), .freqEnd = NoteHz(31), .amp = 0.35,
              .attack = 0.005, .decay = 0.2, .release = 0.15, .partials = {{2, 0.4}}});
  Echo(b, 0.07, 0.25, 0.3);
  return Done(b, 0.6);
}

// The birds take off: quick wing flutters rising into a chirp.
Buffer BirdsDrop() {
  Buffer b = Silence(0.75);
  Rng rng(521);
  for (int i = 0; i < 6; ++i)
    AddNoise(b, {.start = 0.05 * i, .length = 0.04, .amp = 0.18, .cutoffStart = 2500, .cutoffEnd = 900,
                 .decay = 0.012}, rng);
  AddTone(b, {.start = 0.3, .length = 0.12, .freq = NoteHz(88), .freqEnd = NoteHz(95), .amp = 0.22,
              .wave = Wave::Triangle, .attack = 0.004, .release = 0.03, .vibratoHz = 28, .vibratoDepth = 0.02});
  AddTone(b, {.start = 0.46, .length = 0.16, .freq = NoteHz(91), .freqEnd = NoteHz(98), .amp = 0.2,
              .wave = Wave::Triangle, .attack = 0.004, .release = 0.05, .vibratoHz = 30, .vibratoDepth = 0.02});
  return Done(b, 0.5);
}

}  // namespace

void AddPreBonusRecipes(std::vector<Recipe>& all) {
  all.push_back({"p_hint_in", LightningIn});
  all.push_back({"p_hint_drop", BirdsDrop});
}

}  // namespace sfx
