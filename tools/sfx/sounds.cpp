/*
 * Synthesises sounds as sample buffers and keeps the list that ties each sound's name to the
 * function that renders it. Small instruments such as Marimba and Bell wrap AddTone and AddNoise
 * with fixed envelopes. A one-shot sound starts from Silence, layers instruments at times given in
 * seconds, may filter or echo the mix, and ends in Finish. Music goes through RenderLoop, which
 * turns a Song into a buffer whose edges are left unfaded so that it can repeat. BuildRecipes only
 * stores functions, so nothing is rendered until a caller runs a recipe's make.
 */
#include "sounds.h"

#include <array>
#include <cmath>

namespace sfx {
namespace {

// C major pentatonic from C5: the letters of a word climb it as they are joined.
constexpr std::array<int, 8> kWheelScale = {72, 74, 76, 79, 81, 84, 86, 88};

// --- instruments -------------------------------------------------------------------------------

void Marimba(Buffer& out, double start, int midi, double amp, bool wrap = false, double length = 0.5) {
  // The overtones decay in 0.025 against 0.13 for the note itself, so the strike is bright and
  // what rings on is close to a plain tone.
  AddTone(out, {.start = start, .length = length, .freq = NoteHz(midi), .amp = amp, .attack = 0.002, .decay = 0.13,
                .release = 0.05, .partials = {{4.0, 0.3}, {10.0, 0.08}}, .partialDecay = 0.025}, wrap);
}

// The overtone ratios 2.76, 5.4 and 8.9 are not whole numbers, which gives a metallic ring, while
// Marimba's 4 and 10 stay in tune with the note.
void Bell(Buffer& out, double start, int midi, double amp, bool wrap = false, double length = 1.0) {
  AddTone(out, {.start = start, .length = length, .freq = NoteHz(midi), .amp = amp, .attack = 0.003, .decay = 0.35,
                .release = 0.1, .partials = {{2.76, 0.35}, {5.4, 0.12}, {8.9, 0.05}}, .partialDecay = 0.12}, wrap);
}

// Plays each note twice, slightly flat and slightly sharp, so the pair beats slowly: 440 Hz
// becomes 438.68 and 441.32 Hz, about 2.6 beats a second. A chord is therefore six tones, which is
// why callers pass a small amp. The attack takes 30% of the length and the release 45%, so the
// swell scales with the length.
void Pad(Buffer& out, double start, double length, const std::array<int, 3>& chord, double amp, bool wrap = false) {
  for (int note : chord)
    for (double detune : {0.997, 1.003})
      AddTone(out, {.start = start, .length = length, .freq = NoteHz(note) * detune, .amp = amp,
                    .wave = Wave::Triangle, .attack = length * 0.3, .release = length * 0.45}, wrap);
}

void Bass(Buffer& out, double start, double length, int midi, double amp, bool wrap = false) {
  AddTone(out, {.start = start, .length = length, .freq = NoteHz(midi), .amp = amp, .wave = Wave::Triangle,
                .attack = 0.01, .decay = 0.5, .release = 0.06, .partials = {{2.0, 0.25}}}, wrap);
}

// The release is capped at 0.12 s but shrinks for short notes so that it cannot swallow them: a
// triplet of 0.167 s gets 0.067 s, while any note of 0.3 s or longer gets the full 0.12 s.
void Brass(Buffer& out, double start, double length, int midi, double amp) {
  AddTone(out, {.start = start, .length = length, .freq = NoteHz(midi), .amp = amp, .wave = Wave::Saw,
                .attack = 0.03, .release = std::min(0.12, length * 0.4), .vibratoHz = 5.5, .vibratoDepth = 0.004});
}

void Hat(Buffer& out, double start, double amp, Rng& rng, bool wrap = false) {
  AddNoise(out, {.start = start, .length = 0.06, .amp = amp, .cutoffStart = 6000, .cutoffEnd = 6000,
                 .highpass = true, .attack = 0.001, .decay = 0.015}, rng, wrap);
}

// Fades before normalising, so the peak is set on what remains after the fades. It is for one-shot
// sounds only: faded edges would leave a dip at the seam of a loop, so RenderLoop and Fanfare call
// Normalise directly.
Buffer Finish(Buffer b, double peak = 0.7) {
  FadeEdges(b, 0.002, 0.01);
  Normalise(b, peak);
  return b;
}

// --- interface sounds --------------------------------------------------------------------------

Buffer ButtonClick() {
  Buffer b = Silence(0.09);
  Rng rng(11);
  AddTone(b, {.length = 0.07, .freq = 1500, .freqEnd = 900, .amp = 0.5, .attack = 0.001, .decay = 0.015});
  AddNoise(b, {.length = 0.02, .amp = 0.2, .cutoffStart = 5000, .cutoffEnd = 5000, .highpass = true, .decay = 0.004},
           rng);
  return Finish(b, 0.6);
}

Buffer Open() {
  Buffer b = Silence(0.45);
  AddTone(b, {.length = 0.16, .freq = 380, .freqEnd = 900, .amp = 0.35, .attack = 0.01, .release = 0.06,
              .partials = {{2.0, 0.2}}});
  // This note ends at 0.1 + 0.35 = 0.45 s, exactly the buffer's length, so making it later or
  // longer means enlarging the buffer too.
  Marimba(b, 0.1, 88, 0.3, false, 0.35);
  Echo(b, 0.09, 0.25, 0.25);
  return Finish(b, 0.6);
}

// Mirrors Open: the glide falls instead of rising, and the note after it is 72 instead of 88,
// sixteen semitones lower.
Buffer Close() {
  Buffer b = Silence(0.4);
  AddTone(b, {.length = 0.15, .freq = 820, .freqEnd = 330, .amp = 0.35, .attack = 0.005, .release = 0.05,
              .partials = {{2.0, 0.2}}});
  Marimba(b, 0.08, 72, 0.25, false, 0.3);
  Echo(b, 0.08, 0.2, 0.2);
  return Finish(b, 0.55);
}

Buffer Tips() {
  Buffer b = Silence(0.9);
  Bell(b, 0.0, 84, 0.3, false, 0.8);
  Bell(b, 0.09, 91, 0.25, false, 0.8);
  return Finish(b, 0.55);
}

Buffer SceneChange() {
  Buffer b = Silence(0.9);
  Rng rng(23);
  AddNoise(b, {.length = 0.85, .amp = 0.5, .cutoffStart = 250, .cutoffEnd = 4500, .attack = 0.35, .decay = 0}, rng);
  AddTone(b, {.length = 0.8, .freq = 220, .freqEnd = 660, .amp = 0.12, .wave = Wave::Triangle, .attack = 0.3,
              .release = 0.4});
  return Finish(b, 0.6);
}

Buffer CoinAdd() {
  Buffer b = Silence(0.7);
  const int notes[] = {91, 96, 93, 98, 100};
  // The last bell starts at 0.18 s and ends at 0.63 s, inside the 0.7 s buffer; more notes or a
  // wider step would need a longer one.
  for (int i = 0; i < 5; ++i) Bell(b, 0.045 * i, notes[i], 0.18, false, 0.45);
  return Finish(b, 0.5);
}

Buffer CoinGet() {
  Buffer b = Silence(0.5);
  AddTone(b, {.length = 0.07, .freq = NoteHz(83), .amp = 0.3, .wave = Wave::Square, .attack = 0.002,
              .release = 0.01});
  AddTone(b, {.start = 0.07, .length = 0.4, .freq = NoteHz(88), .amp = 0.3, .wave = Wave::Square, .attack = 0.002,
              .decay = 0.12, .release = 0.05});
  LowPass(b, 5000);
  return Finish(b, 0.3);  // square waves sound louder than their peak
}

// n runs from 1 to 8 and is not checked here; BuildRecipes keeps it in range. Connect(1) plays
// note 72 and Connect(8) plays 88.
Buffer Connect(int n) {
  Buffer b = Silence(0.45);
  Marimba(b, 0, kWheelScale[n - 1], 0.5, false, 0.45);
  return Finish(b, 0.6);
}

Buffer Cancel(int n) {
  Buffer b = Silence(0.3);
  // Reads the scale from the top, the reverse of Connect: n = 1 takes 88 and n = 8 takes 72. The
  // tone then slides down to three quarters of its frequency, a fourth below.
  const double f = NoteHz(kWheelScale[8 - n]);
  AddTone(b, {.length = 0.25, .freq = f, .freqEnd = f * 0.75, .amp = 0.4, .attack = 0.003, .decay = 0.08,
              .release = 0.04, .partials = {{3.0, 0.15}}});
  return Finish(b, 0.45);
}

// n runs from 1 to 4 and picks the run; higher levels get longer or higher runs and a louder
// closing bell. The buffer grows with the run: six notes give 0.08 * 6 + 1.0 = 1.48 s, which
// leaves room for the bells and the echo.
Buffer Attaboy(int n) {
  static const std::vector<std::vector<int>> runs = {
      {72, 76, 79}, {72, 76, 79, 84}, {74, 78, 81, 86}, {72, 76, 79, 84, 88, 91}};
  const std::vector<int>& run = runs[n - 1];
  const double step = 0.08;
  Buffer b = Silence(step * run.size() + 1.0);
  for (size_t i = 0; i < run.size(); ++i) Marimba(b, step * i, run[i], 0.35, false, 0.5);
  // The bell sounds together with the last marimba note, an octave above it. From level 3 a second
  // bell follows one step later, a fifth above that last note.
  Bell(b, step * (run.size() - 1), run.back() + 12, 0.12 + 0.03 * n, false, 0.9);
  if (n >= 3) Bell(b, step * run.size(), run.back() + 7, 0.12, false, 0.8);
  Echo(b, 0.12, 0.3, 0.25);
  return Finish(b, 0.7);
}

Buffer WordTargetEnd() {
  Buffer b = Silence(0.8);
  Rng rng(37);
  const int chord[] = {60, 64, 67, 72};
  // Starting the strings 25 ms apart makes the chord sound strummed. They draw from one generator
  // in turn, so reordering them changes the sound of each.
  for (int i = 0; i < 4; ++i) AddPluck(b, 0.025 * i, 0.7, NoteHz(chord[i]), 0.3, rng);
  return Finish(b, 0.6);
}

Buffer WordTarget() {
  Buffer b = Silence(0.8);
  Marimba(b, 0, 79, 0.4);
  Marimba(b, 0.09, 84, 0.45, false, 0.6);
  Bell(b, 0.09, 96, 0.1, false, 0.6);
  return Finish(b, 0.65);
}

Buffer WordError() {
  Buffer b = Silence(0.45);
  // Two buzzes, at 233 and then 213 Hz, with 0.03 s of silence between them because each lasts
  // 0.13 s and they start 0.16 s apart.
  for (int i = 0; i < 2; ++i)
    AddTone(b, {.start = 0.16 * i, .length = 0.13, .freq = 233.0 - 20.0 * i, .amp = 0.3, .wave = Wave::Square,
                .attack = 0.005, .release = 0.04});
  LowPass(b, 1400);
  return Finish(b, 0.25);
}

Buffer WordExtra() {
  Buffer b = Silence(1.0);
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) Bell(b, 0.06 * i, notes[i], 0.2, false, 0.7);
  Echo(b, 0.1, 0.3, 0.3);
  return Finish(b, 0.6);
}

// A decoration changes hands: a soft rising sparkle over a low bell.
Buffer DecorChange() {
  Buffer b = Silence(1.1);
  Bell(b, 0, 72, 0.25, false, 0.9);
  const int notes[] = {88, 91, 95, 100};
  for (int i = 0; i < 4; ++i) Bell(b, 0.08 + 0.07 * i, notes[i], 0.14, false, 0.5);
  Echo(b, 0.12, 0.25, 0.3);
  return Finish(b, 0.6);
}

// The claw stamp lands on a cleared level: a short thump and a bright tick.
Buffer LevelClearGetClaw() {
  Buffer b = Silence(0.6);
  Marimba(b, 0, 55, 0.6, false, 0.35);
  Marimba(b, 0.05, 79, 0.35, false, 0.3);
  Bell(b, 0.1, 91, 0.18, false, 0.4);
  return Finish(b, 0.6);
}

Buffer WordRepeat() {
  Buffer b = Silence(0.5);
  // The same note twice, the second softer, so the sound does not rise as WordTarget does.
  Marimba(b, 0, 81, 0.35, false, 0.25);
  Marimba(b, 0.14, 81, 0.3, false, 0.3);
  return Finish(b, 0.5);
}

// A chest lid: a low wooden knock and creak, then a rising sparkle of bells as the reward shows.
Buffer LevelOpenBox() {
  Buffer b = Silence(1.3);
  Rng rng(41);
  AddTone(b, {.length = 0.12, .freq = 150, .freqEnd = 90, .amp = 0.4, .wave = Wave::Triangle, .attack = 0.003,
              .release = 0.06});
  AddNoise(b, {.start = 0.03, .length = 0.22, .amp = 0.18, .cutoffStart = 600, .cutoffEnd = 1800, .attack = 0.05,
               .decay = 0.12}, rng);
  const int notes[] = {79, 84, 88, 91, 96};
  for (int i = 0; i < 5; ++i) Bell(b, 0.2 + 0.06 * i, notes[i], 0.22, false, 0.7);
  AddNoise(b, {.start = 0.25, .length = 0.7, .amp = 0.08, .cutoffStart = 6000, .cutoffEnd = 3000, .highpass = true,
               .decay = 0.3}, rng);
  Echo(b, 0.11, 0.3, 0.3);
  return Finish(b, 0.6);
}

// --- music ---------------------------------------------------------------------------------------

}  // namespace

// Renders one pass of the song, one bar of four beats per chord: at 120 bpm a beat is 0.5 s, a bar
// 2 s, and four chords make 8 s. Each voice and the echo are called with wrap set, because notes
// near the end run past the buffer. bpm must be positive. It stands outside the unnamed namespace
// because map_sounds.cpp calls it as well.
Buffer RenderLoop(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double bar = beat * 4;
  const double total = bar * song.chords.size();
  Buffer pad = Silence(total), mix = Silence(total);
  Rng rng(song.seed);
  // The hats have their own generator, so changing them does not shift the random melody. Plucked
  // leads do share rng with the melody, so switching the lead to or from Pluck changes the melody
  // notes too.
  Rng hats(song.seed + 1);
  const std::vector<std::vector<double>> rhythms = {{0, 1.5, 2, 3}, {0, 2, 2.5}};
  for (size_t i = 0; i < song.chords.size(); ++i) {
    const auto& chord = song.chords[i];
    const double t0 = bar * i;
    // At 1.1 bars each pad overlaps the next chord by a tenth of a bar, which hides the change;
    // the last one passes the end of the buffer.
    Pad(pad, t0, bar * 1.1, chord, 0.05, true);
    Bass(mix, t0, beat * 1.8, chord[0] - 24, 0.3, true);
    // The second bass note repeats the root in even bars and moves up a fifth in odd ones,
    // counting from zero. For root 60 that is 36, then 36 or 43.
    Bass(mix, t0 + beat * 2, beat * 1.8, chord[0] - 24 + (i % 2 ? 7 : 0), 0.25, true);
    // Eight half-beat steps per bar; the chord {60, 64, 67} gives 60, 64, 67, 72, 67, 64, 72, 67.
    const int arp[] = {chord[0], chord[1], chord[2], chord[0] + 12, chord[2], chord[1], chord[0] + 12, chord[2]};
    for (int k = 0; k < 8; ++k) {
      const double t = t0 + beat * 0.5 * k;
      const double amp = k % 2 ? 0.1 : 0.13;
      switch (song.lead) {
        // The factors on amp balance the lead voices against one another: plucks are raised by
        // 1.4, while bells, which ring on under the following notes, are cut to 0.7.
        case Lead::Marimba: Marimba(mix, t, arp[k], amp, true, 0.4); break;
        case Lead::Pluck: AddPluck(mix, t, 0.6, NoteHz(arp[k]), amp * 1.4, rng, 0.995, true); break;
        case Lead::Bell: Bell(mix, t, arp[k], amp * 0.7, true, 0.9); break;
      }
    }
    // The melody takes random chord notes an octave up, so it fits the harmony whatever the seed.
    // Even bars have four notes and odd bars three.
    for (double pos : rhythms[i % 2]) {
      const int note = chord[rng.Next() % 3] + 12;
      Bell(mix, t0 + beat * pos, note, 0.12, true, 1.2);
    }
    for (int k = 0; k < 4; ++k) {
      // Hats fall between the beats and the kick on them, stronger on the first and third.
      Hat(mix, t0 + beat * (k + 0.5), 0.05, hats, true);
      if (song.kick) AddKick(mix, t0 + beat * k, k % 2 ? 0.25 : 0.35, true);
    }
  }
  // The pad has a buffer of its own so that this filter softens it without dulling the lead, bells
  // and hats. Both buffers have the same length, which the sum below relies on.
  LowPass(pad, 1800);
  for (size_t i = 0; i < mix.size(); ++i) mix[i] += pad[i];
  Echo(mix, beat * 0.75, 0.25, 0.18, true);
  Normalise(mix, 0.7);
  return mix;
}

namespace {

// Registered under two names, bgm_map and music_main, so a change here alters both.
Buffer MapLoop() {
  return RenderLoop({.bpm = 92,
                     .chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}},
                     .lead = Lead::Marimba, .kick = false, .seed = 101});
}

Buffer LevelLoop(int n) {
  switch (n) {
    case 1:
      return RenderLoop({.bpm = 84,
                         .chords = {{53, 57, 60}, {50, 53, 57}, {58, 62, 65}, {60, 64, 67},
                                    {53, 57, 60}, {55, 58, 62}, {58, 62, 65}, {60, 64, 67}},
                         .lead = Lead::Pluck, .kick = false, .seed = 201});
    case 2:
      return RenderLoop({.bpm = 100,
                         .chords = {{55, 59, 62}, {52, 55, 59}, {60, 64, 67}, {62, 66, 69},
                                    {55, 59, 62}, {59, 62, 66}, {60, 64, 67}, {62, 66, 69}},
                         .lead = Lead::Marimba, .kick = true, .seed = 202});
    // Serves n = 3, and any other number would get this song too.
    default:
      return RenderLoop({.bpm = 76,
                         .chords = {{50, 53, 57}, {55, 59, 62}, {50, 53, 57}, {55, 59, 62},
                                    {53, 57, 60}, {60, 64, 67}, {55, 59, 62}, {57, 60, 64}},
                         .lead = Lead::Bell, .kick = false, .seed = 203});
  }
}

// The level-clear music: a brass fanfare, then a bright four-bar coda that the game loops.
Buffer Fanfare() {
  const double beat = 0.5;
  // Six bars of four half-second beats make 12 s: two bars of fanfare, then the four-bar coda.
  Buffer brass = Silence(6 * 4 * beat);
  const double t3 = beat / 3;
  Brass(brass, 0, t3, 67, 0.25);
  Brass(brass, t3, t3, 72, 0.25);
  Brass(brass, 2 * t3, t3, 76, 0.25);
  Brass(brass, beat, beat * 2.5, 79, 0.3);
  for (int n : {64, 67}) Brass(brass, beat, beat * 2.5, n, 0.15);
  Brass(brass, beat * 4, t3, 77, 0.25);
  Brass(brass, beat * 4 + t3, t3, 76, 0.25);
  Brass(brass, beat * 4 + 2 * t3, t3, 74, 0.25);
  // The closing chord starts at 2.5 s and lasts 1.4 s, so it is over at 3.9 s, before the coda
  // enters at 4 s. Note 72 carries the melody and is twice as loud as the rest.
  for (int n : {72, 64, 67, 60}) Brass(brass, beat * 5, beat * 2.8, n, n == 72 ? 0.3 : 0.15);
  LowPass(brass, 2600);
  Buffer coda = RenderLoop({.bpm = 120,
                            .chords = {{60, 64, 67}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}},
                            .lead = Lead::Marimba, .kick = true, .seed = 301});
  Buffer b = Silence(6 * 4 * beat);
  Rng rng(302);
  for (size_t i = 0; i < brass.size(); ++i) b[i] += brass[i];
  // The coda starts at beat 8, which is 4 s, and its 8 s just fill the buffer; changing its tempo
  // or chord count means resizing b. RenderLoop has already normalised it to 0.7, so the factor
  // brings its peak to about 0.56.
  for (size_t i = 0; i < coda.size(); ++i) b[At(8 * beat) + i] += coda[i] * 0.8f;
  AddKick(b, 0, 0.4);
  AddNoise(b, {.start = beat * 5, .length = 1.2, .amp = 0.12, .cutoffStart = 7000, .cutoffEnd = 3000,
               .highpass = true, .decay = 0.4}, rng);
  // Ends at 2.5 + 1.5 = 4 s, right where the coda begins. The opening's sounds must not reach past
  // that point, or they would be heard again each time the coda repeats.
  Bell(b, beat * 5, 96, 0.12, false, 1.5);
  Normalise(b, 0.72);
  return b;
}

// --- map sounds -------------------------------------------------------------------------------

// A group point opens or finishes: a rising marimba triad with a bell on top.
Buffer LevelUnlock() {
  Buffer b = Silence(0.8);
  const int notes[3] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) Marimba(b, i * 0.07, notes[i], 0.5);
  // Comes in one step of 0.07 s after the third marimba note, continuing the rhythm of the triad.
  Bell(b, 0.21, 91, 0.25, false, 0.55);
  return Finish(b);
}

// A claw mark lands on a finished group: a short wooden knock, pitched up a little.
Buffer MapGetClaw() {
  Buffer b = Silence(0.25);
  Rng rng(41);
  Marimba(b, 0, 84, 0.55, false, 0.2);
  AddNoise(b, {.length = 0.03, .amp = 0.25, .cutoffStart = 3000, .cutoffEnd = 1200, .decay = 0.01}, rng);
  return Finish(b, 0.6);
}

// The claw marks are gathered: a quick upward sweep ending on a chime.
Buffer MapCollectClaw() {
  Buffer b = Silence(0.7);
  AddTone(b, {.length = 0.25, .freq = 500, .freqEnd = 1400, .amp = 0.3, .wave = Wave::Triangle, .attack = 0.01,
              .release = 0.08});
  // Starts 0.03 s before the sweep ends, so the two join without a gap.
  Bell(b, 0.22, 88, 0.35, false, 0.45);
  return Finish(b);
}

// A decoration appears on the map: a soft pad swell under two bells.
Buffer DecoUnlock() {
  Buffer b = Silence(1.3);
  // The swell takes 0.3 * 1.1 = 0.33 s to reach full level, so the first bell rings during the
  // rise and the second after it.
  Pad(b, 0, 1.1, {60, 64, 67}, 0.12);
  Bell(b, 0.15, 84, 0.3, false, 0.9);
  Bell(b, 0.4, 91, 0.22, false, 0.8);
  return Finish(b);
}

// A tap on a decoration: a light double tick.
Buffer DecorClick() {
  Buffer b = Silence(0.2);
  Marimba(b, 0, 88, 0.4, false, 0.12);
  Marimba(b, 0.06, 91, 0.35, false, 0.12);
  return Finish(b, 0.55);
}

// --- spelling screen ---------------------------------------------------------------------------

Buffer LetterTap() {
  Buffer b = Silence(0.3);
  Marimba(b, 0, 86, 0.45, false, 0.25);
  // A 30 ms falling tick on top of the marimba sharpens the start of the tap.
  AddTone(b, {.length = 0.03, .freq = 2400, .freqEnd = 1800, .amp = 0.12, .wave = Wave::Triangle, .attack = 0.001,
              .release = 0.02});
  return Finish(b, 0.55);
}

Buffer WordTarget2() {
  Buffer b = Silence(1.1);
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) Marimba(b, 0.07 * i, run[i], 0.4, false, 0.5);
  // Three bells strike together as a chord, 0.09 s after the last note of the run.
  for (int n : {84, 88, 91}) Bell(b, 0.3, n, 0.14, false, 0.9);
  Echo(b, 0.11, 0.3, 0.25);
  return Finish(b, 0.65);
}

Buffer WordError2() {
  Buffer b = Silence(0.5);
  AddTone(b, {.length = 0.34, .freq = 300, .freqEnd = 170, .amp = 0.3, .wave = Wave::Triangle, .attack = 0.005,
              .decay = 0.1, .release = 0.08, .partials = {{2.0, 0.25}}});
  LowPass(b, 1800);
  return Finish(b, 0.5);
}

Buffer WordExtra2() {
  Buffer b = Silence(1.0);
  const int notes[] = {79, 84, 88, 91, 96};
  for (int i = 0; i < 5; ++i) Bell(b, 0.05 * i, notes[i], 0.18, false, 0.6);
  AddTone(b, {.length = 0.5, .freq = 500, .freqEnd = 1500, .amp = 0.06, .wave = Wave::Triangle, .attack = 0.05,
              .release = 0.3});
  Echo(b, 0.09, 0.3, 0.3);
  return Finish(b, 0.6);
}

Buffer LetterExplode() {
  Buffer b = Silence(0.6);
  Rng rng(53);
  // The falling cutoff makes the burst start bright and end dull, while the kick adds the low
  // thump that the noise lacks.
  AddNoise(b, {.length = 0.45, .amp = 0.55, .cutoffStart = 3500, .cutoffEnd = 400, .attack = 0.002, .decay = 0.25}, rng);
  AddKick(b, 0, 0.35);
  return Finish(b, 0.6);
}

// --- boosters -----------------------------------------------------------------------------------

// The bomb leaves the button: a whoosh gliding up.
Buffer BlastingLaunch() {
  Buffer b = Silence(0.6);
  Rng rng(71);
  // Noise and tone sweep upwards together; the tone triples its frequency from 220 to 660 Hz.
  AddNoise(b, {.length = 0.5, .amp = 0.35, .cutoffStart = 600, .cutoffEnd = 5000, .attack = 0.05, .decay = 0.3}, rng);
  AddTone(b, {.length = 0.45, .freq = 220, .freqEnd = 660, .amp = 0.15, .wave = Wave::Triangle, .release = 0.1});
  return Finish(b, 0.55);
}

// The decoys burst.
Buffer BlastingExplode() {
  Buffer b = Silence(0.9);
  Rng rng(73);
  AddNoise(b, {.length = 0.7, .amp = 0.7, .cutoffStart = 5000, .cutoffEnd = 250, .attack = 0.001, .decay = 0.3}, rng);
  AddKick(b, 0, 0.5);
  Echo(b, 0.09, 0.3, 0.2);
  return Finish(b, 0.7);
}

// The grid spins through its centre and back.
Buffer Shuffle() {
  Buffer b = Silence(0.8);
  Rng rng(79);
  AddNoise(b, {.length = 0.3, .amp = 0.25, .cutoffStart = 1200, .cutoffEnd = 3500, .attack = 0.05, .decay = 0.2}, rng);
  // Picks up at 0.3 s, where the first sweep ends, and at the same 3500 cutoff, so the two are
  // heard as one movement up and back.
  AddNoise(b, {.start = 0.3, .length = 0.35, .amp = 0.25, .cutoffStart = 3500, .cutoffEnd = 1000, .attack = 0.02,
               .decay = 0.2}, rng);
  // Takes every second note of the scale: 72, 76, 81, 86. The highest index is 6, so a fifth step
  // would read past the eight entries.
  for (int i = 0; i < 4; ++i) Marimba(b, 0.1 + 0.12 * i, kWheelScale[static_cast<size_t>(i * 2)], 0.2, false, 0.2);
  return Finish(b, 0.5);
}

// The order here is the order of AllRecipes. Names must be unique, since FindRecipe returns the
// first match and the tool names its files after them. The third field is set on the music loops
// and left out for one-shot sounds.
std::vector<Recipe> BuildRecipes() {
  std::vector<Recipe> all = {
      {"button_click", ButtonClick}, {"open", Open},          {"close", Close},
      {"tips", Tips},                {"scene_change", SceneChange}, {"coin_add", CoinAdd},
      {"coin_get", CoinGet},         {"word_target_end", WordTargetEnd}, {"word_target", WordTarget},
      {"word_error", WordError},     {"word_extra", WordExtra}, {"word_repeat", WordRepeat},
      {"decor_change", DecorChange}, {"level_clear_get_claw", LevelClearGetClaw},
      {"level_open_box", LevelOpenBox},
      {"letter_tap", LetterTap},     {"word_target_2", WordTarget2}, {"word_error_2", WordError2},
      {"word_extra_2", WordExtra2},  {"letter_explode", LetterExplode}, {"blasting_launch", BlastingLaunch},
      {"blasting_explode", BlastingExplode}, {"shuffle", Shuffle},
  };
  for (int n = 1; n <= 8; ++n) {
    // Captures n by value, so each recipe keeps its own number after the loop has moved on.
    all.push_back({"connect_" + std::to_string(n), [n] { return Connect(n); }});
    all.push_back({"cancel_" + std::to_string(n), [n] { return Cancel(n); }});
  }
  for (int n = 1; n <= 4; ++n) all.push_back({"attaboy_0" + std::to_string(n), [n] { return Attaboy(n); }});
  all.push_back({"bgm_map", MapLoop, true});
  all.push_back({"music_main", MapLoop, true});
  for (int n = 1; n <= 3; ++n) all.push_back({"bgm_game_" + std::to_string(n), [n] { return LevelLoop(n); }, true});
  all.push_back({"bgm_game_win", Fanfare, true});
  for (Recipe map : std::vector<Recipe>{{"level_unlock", LevelUnlock}, {"map_get_claw", MapGetClaw},
                                        {"map_collect_claw", MapCollectClaw}, {"deco_unlock", DecoUnlock},
                                        {"decor_click", DecorClick}})
    all.push_back(std::move(map));
  AddOutcomeRecipes(all);
  AddBoosterRecipes(all);
  AddPreBonusRecipes(all);
  AddMapRecipes(all);
  AddLevelStartRecipes(all);
  return all;
}

}  // namespace

// Builds the list on the first call and keeps it until the program ends, so references and
// pointers to its recipes can be held.
const std::vector<Recipe>& AllRecipes() {
  static const std::vector<Recipe> recipes = BuildRecipes();
  return recipes;
}

// Compares whole names, case included, and returns null when none matches, which the caller has to
// check.
const Recipe* FindRecipe(const std::string& name) {
  for (const Recipe& r : AllRecipes())
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace sfx
