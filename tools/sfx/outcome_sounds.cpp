// The sounds of a found word's aftermath on the crossword screen: the mascot's yips, the hint flights,
// the decoration figures and the level clear.
#include <utility>

#include "sounds.h"

namespace sfx {
namespace {

Buffer Done(Buffer b, double peak) { return FinishOneShot(std::move(b), peak, 0.02); }

// A short bright yip: a rising glide with a breathy start; three pitches for the three clicks.
Buffer DogClick(int n) {
  Buffer b = Silence(0.35);
  Rng rng(400 + n);
  const double base = NoteHz(74 + 3 * n);
  AddTone(b, {.length = 0.12, .freq = base, .freqEnd = base * 1.5, .amp = 0.35, .wave = Wave::Triangle,
              .attack = 0.004, .release = 0.03, .partials = {{2, 0.3}}});
  AddTone(b, {.start = 0.13, .length = 0.1, .freq = base * 1.2, .freqEnd = base * 1.7, .amp = 0.25,
              .wave = Wave::Triangle, .attack = 0.004, .release = 0.03});
  AddNoise(b, {.length = 0.05, .amp = 0.05, .cutoffStart = 3000, .cutoffEnd = 1500, .decay = 0.02}, rng);
  LowPass(b, 6000);
  return Done(b, 0.55);
}

// The hint effect takes off: a soft rising shimmer.
Buffer Hint() {
  Buffer b = Silence(0.55);
  Rng rng(410);
  AddTone(b, {.length = 0.45, .freq = NoteHz(72), .freqEnd = NoteHz(91), .amp = 0.2, .attack = 0.02,
              .release = 0.1, .vibratoHz = 9, .vibratoDepth = 0.01, .partials = {{2, 0.3}, {3, 0.15}}});
  AddNoise(b, {.length = 0.5, .amp = 0.05, .cutoffStart = 2000, .cutoffEnd = 8000, .highpass = true, .decay = 0}, rng);
  return Done(b, 0.5);
}

// A hint lands on its cell: a bell strike with a sparkle.
Buffer HintHit(int root, uint64_t seed) {
  Buffer b = Silence(0.7);
  Rng rng(seed);
  for (int i = 0; i < 3; ++i)
    AddTone(b, {.start = 0.03 * i, .length = 0.6, .freq = NoteHz(root + 4 * i), .amp = 0.2, .attack = 0.002,
                .decay = 0.2, .release = 0.1, .partials = {{2.76, 0.4}, {5.4, 0.2}}, .partialDecay = 0.06});
  AddNoise(b, {.length = 0.08, .amp = 0.06, .cutoffStart = 9000, .cutoffEnd = 5000, .highpass = true,
               .decay = 0.03}, rng);
  return Done(b, 0.55);
}

// The mascot sends its figures flying: a whoosh.
Buffer DecorFly() {
  Buffer b = Silence(0.6);
  Rng rng(420);
  AddNoise(b, {.length = 0.55, .amp = 0.25, .cutoffStart = 600, .cutoffEnd = 4500, .attack = 0.15, .decay = 0}, rng);
  AddTone(b, {.length = 0.5, .freq = NoteHz(67), .freqEnd = NoteHz(79), .amp = 0.08, .attack = 0.1, .release = 0.2});
  return Done(b, 0.45);
}

// A figure settles on its cell: a soft two-note chirp.
Buffer DecorStay() {
  Buffer b = Silence(0.4);
  AddTone(b, {.length = 0.12, .freq = NoteHz(84), .amp = 0.25, .wave = Wave::Triangle, .attack = 0.003,
              .decay = 0.08, .release = 0.03});
  AddTone(b, {.start = 0.1, .length = 0.25, .freq = NoteHz(88), .amp = 0.25, .wave = Wave::Triangle,
              .attack = 0.003, .decay = 0.1, .release = 0.05});
  return Done(b, 0.45);
}

// The board is done: a rising major arpeggio into a held chord.
Buffer LevelClear() {
  Buffer b = Silence(1.6);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    AddTone(b, {.start = 0.09 * i, .length = 0.5, .freq = NoteHz(notes[i]), .amp = 0.2, .attack = 0.003,
                .decay = 0.25, .release = 0.08, .partials = {{2, 0.25}, {3, 0.1}}});
  for (int n : {72, 76, 79, 84})
    AddTone(b, {.start = 0.36, .length = 1.2, .freq = NoteHz(n), .amp = 0.12, .wave = Wave::Triangle, .attack = 0.02,
                .decay = 0.6, .release = 0.3});
  Echo(b, 0.18, 0.25, 0.2);
  return Done(b, 0.65);
}

// The daily shell flies into the calendar's bar: a soft rising whoosh under a glassy glide.
Buffer DailyShellFlying() {
  Buffer b = Silence(0.6);
  Rng rng(4901);
  AddNoise(b, {.length = 0.5, .amp = 0.18, .cutoffStart = 900, .cutoffEnd = 5000, .attack = 0.08, .decay = 0.25}, rng);
  AddTone(b, {.start = 0.05, .length = 0.45, .freq = NoteHz(76), .freqEnd = NoteHz(88), .amp = 0.16,
              .wave = Wave::Triangle, .attack = 0.04, .decay = 0.3, .release = 0.1, .partials = {{2, 0.2}}});
  return Done(b, 0.5);
}

}  // namespace

void AddOutcomeRecipes(std::vector<Recipe>& all) {
  for (int n = 1; n <= 3; ++n) all.push_back({"dog_click_" + std::to_string(n), [n] { return DogClick(n); }});
  all.push_back({"hint", Hint});
  all.push_back({"hint_hit", [] { return HintHit(84, 411); }});
  all.push_back({"daily_hint_letter", [] { return HintHit(79, 412); }});
  all.push_back({"daily_shell_flying", DailyShellFlying});
  all.push_back({"decor_booster_fly", DecorFly});
  all.push_back({"decor_booster_stay", DecorStay});
  all.push_back({"level_clear", LevelClear});
}

}  // namespace sfx
