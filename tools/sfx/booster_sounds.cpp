// The crossword screen's booster sounds beyond the hint flight: the point hint's tap and strike and
// the multi hint's launch and strike.
#include <utility>

#include "sounds.h"

namespace sfx {
namespace {

Buffer Done(Buffer b, double peak) { return FinishOneShot(std::move(b), peak, 0.02); }

// The point hint's mask opens over the board: a soft double tap.
Buffer PointHintTap() {
  Buffer b = Silence(0.3);
  Rng rng(430);
  for (int i = 0; i < 2; ++i)
    AddTone(b, {.start = 0.09 * i, .length = 0.08, .freq = NoteHz(79 + 5 * i), .amp = 0.25, .wave = Wave::Triangle,
                .attack = 0.002, .release = 0.04});
  AddNoise(b, {.length = 0.03, .amp = 0.05, .cutoffStart = 5000, .cutoffEnd = 2500, .decay = 0.01}, rng);
  return Done(b, 0.5);
}

// A chosen cell turns: a low knock under a bright ping.
Buffer PointHintHit() {
  Buffer b = Silence(0.5);
  AddTone(b, {.length = 0.12, .freq = NoteHz(55), .freqEnd = NoteHz(48), .amp = 0.3, .attack = 0.002, .release = 0.06});
  AddTone(b, {.start = 0.02, .length = 0.4, .freq = NoteHz(88), .amp = 0.15, .attack = 0.002, .decay = 0.15,
              .release = 0.1, .partials = {{2.76, 0.3}}, .partialDecay = 0.05});
  return Done(b, 0.55);
}

// The multi hint's seeds take off: a rising hiss with a bubbling glide.
Buffer MultiHintLaunch() {
  Buffer b = Silence(0.7);
  Rng rng(431);
  AddNoise(b, {.length = 0.6, .amp = 0.2, .cutoffStart = 800, .cutoffEnd = 6000, .attack = 0.1, .decay = 0}, rng);
  AddTone(b, {.length = 0.55, .freq = NoteHz(60), .freqEnd = NoteHz(84), .amp = 0.1, .attack = 0.05, .release = 0.15,
              .vibratoHz = 14, .vibratoDepth = 0.03});
  return Done(b, 0.45);
}

// The first seed lands: a chord of bells.
Buffer MultiHintHit() {
  Buffer b = Silence(0.8);
  for (int i = 0; i < 3; ++i)
    AddTone(b, {.start = 0.02 * i, .length = 0.7, .freq = NoteHz(76 + 3 * i + (i == 2)), .amp = 0.18, .attack = 0.002,
                .decay = 0.25, .release = 0.12, .partials = {{2.76, 0.35}, {5.4, 0.15}}, .partialDecay = 0.08});
  return Done(b, 0.55);
}

}  // namespace

void AddBoosterRecipes(std::vector<Recipe>& all) {
  all.push_back({"d_hint_tap", PointHintTap});
  all.push_back({"d_hint_hit", PointHintHit});
  all.push_back({"m_hint_launch", MultiHintLaunch});
  all.push_back({"m_hint_hit", MultiHintHit});
}

}  // namespace sfx
