// The map screen's sounds: the master level opening, and one music loop per chapter theme. The chapter
// rows name the loops "bgm_map_NN"; NN follows the order of the theme families of tools/mapgen
// (01 meadow, 02 forest, 03 jungle, 04 harbour, 05 islands, 06 desert, 07 ice, 08 fire, 09 town).
#include <cstdio>
#include <utility>

#include "sounds.h"

namespace sfx {
namespace {

Buffer Done(Buffer b, double peak) { return FinishOneShot(std::move(b), peak, 0.03); }

void Horn(Buffer& out, double start, double length, int midi, double amp) {
  AddTone(out, {.start = start, .length = length, .freq = NoteHz(midi), .amp = amp, .wave = Wave::Saw,
                .attack = 0.025, .release = length * 0.35, .vibratoHz = 5, .vibratoDepth = 0.004});
}

void Chime(Buffer& out, double start, int midi, double amp) {
  AddTone(out, {.start = start, .length = 0.9, .freq = NoteHz(midi), .amp = amp, .attack = 0.003, .decay = 0.3,
                .release = 0.1, .partials = {{2.76, 0.3}, {5.4, 0.1}}, .partialDecay = 0.1});
}

// The master level opens: a low swell, a horn call climbing a fifth and an octave, then a ring of chimes.
Buffer MasterLevelOpen() {
  Buffer b = Silence(2.2);
  Rng rng(601);
  AddTone(b, {.length = 0.9, .freq = NoteHz(43), .freqEnd = NoteHz(55), .amp = 0.25, .wave = Wave::Triangle,
              .attack = 0.4, .release = 0.3});
  Buffer horn = Silence(2.2);
  Horn(horn, 0.25, 0.2, 67, 0.22);
  Horn(horn, 0.45, 0.2, 74, 0.22);
  Horn(horn, 0.65, 0.9, 79, 0.26);
  for (int n : {71, 74}) Horn(horn, 0.65, 0.9, n, 0.12);
  LowPass(horn, 2400);
  for (size_t i = 0; i < b.size(); ++i) b[i] += horn[i];
  const int ring[] = {86, 91, 95, 98, 103};
  for (int i = 0; i < 5; ++i) Chime(b, 0.7 + 0.07 * i, ring[i], 0.16);
  AddNoise(b, {.start = 0.6, .length = 1.2, .amp = 0.08, .cutoffStart = 7000, .cutoffEnd = 2500, .highpass = true,
               .decay = 0.5}, rng);
  AddKick(b, 0.65, 0.3);
  Echo(b, 0.13, 0.3, 0.25);
  return Done(b, 0.7);
}

// One song per theme family: tempo, harmony and lead voice carry the family's mood.
Song ThemeSong(int theme) {
  switch (theme) {
    case 1:  // meadow: open major, gentle marimba
      return {.bpm = 96, .chords = {{60, 64, 67}, {53, 57, 60}, {57, 60, 64}, {55, 59, 62},
                                    {60, 64, 67}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}},
              .lead = Lead::Marimba, .kick = false, .seed = 611};
    case 2:  // forest: warm plucked strings
      return {.bpm = 84, .chords = {{53, 57, 60}, {58, 62, 65}, {50, 53, 57}, {55, 58, 62},
                                    {53, 57, 60}, {58, 62, 65}, {60, 64, 67}, {53, 57, 60}},
              .lead = Lead::Pluck, .kick = false, .seed = 612};
    case 3:  // jungle: mixolydian, a drum under it
      return {.bpm = 104, .chords = {{55, 59, 62}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67},
                                     {55, 59, 62}, {53, 57, 60}, {57, 60, 64}, {55, 59, 62}},
              .lead = Lead::Marimba, .kick = true, .seed = 613};
    case 4:  // harbour: a rolling bell line
      return {.bpm = 88, .chords = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62},
                                    {57, 60, 64}, {50, 53, 57}, {52, 56, 59}, {57, 60, 64}},
              .lead = Lead::Bell, .kick = false, .seed = 614};
    case 5:  // islands: bright plucks and a light drum
      return {.bpm = 100, .chords = {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64},
                                     {62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}},
              .lead = Lead::Pluck, .kick = true, .seed = 615};
    case 6:  // desert: dorian minor, slow plucks
      return {.bpm = 80, .chords = {{50, 53, 57}, {55, 59, 62}, {50, 53, 57}, {48, 52, 55},
                                    {50, 53, 57}, {55, 59, 62}, {53, 57, 60}, {52, 55, 59}},
              .lead = Lead::Pluck, .kick = false, .seed = 616};
    case 7:  // ice: slow, airy bells
      return {.bpm = 70, .chords = {{52, 55, 59}, {60, 64, 67}, {55, 59, 62}, {57, 60, 64},
                                    {52, 55, 59}, {60, 64, 67}, {53, 57, 60}, {55, 59, 62}},
              .lead = Lead::Bell, .kick = false, .seed = 617};
    case 8:  // fire: minor with a steady drum
      return {.bpm = 92, .chords = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59},
                                    {57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}},
              .lead = Lead::Marimba, .kick = true, .seed = 618};
    default:  // town: a lively market tune
      return {.bpm = 108, .chords = {{58, 62, 65}, {55, 58, 62}, {51, 55, 58}, {53, 57, 60},
                                     {58, 62, 65}, {55, 58, 62}, {53, 57, 60}, {58, 62, 65}},
              .lead = Lead::Marimba, .kick = true, .seed = 619};
  }
}

constexpr int kThemeCount = 9;

}  // namespace

void AddMapRecipes(std::vector<Recipe>& all) {
  all.push_back({"master_level_open", MasterLevelOpen});
  for (int theme = 1; theme <= kThemeCount; ++theme) {
    char name[16];
    std::snprintf(name, sizeof name, "bgm_map_%02d", theme);
    all.push_back({name, [theme] { return RenderLoop(ThemeSong(theme)); }, true});
  }
}

}  // namespace sfx
