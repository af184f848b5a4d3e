// Building blocks of the sound synthesiser: oscillators with envelopes, plucked strings, noise bursts
// and a small echo, mixed into mono float buffers and written as 16-bit WAV. Everything is computed
// from fixed parameters and a seeded generator, so the same recipe always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

constexpr int kRate = 22050;

using Buffer = std::vector<float>;

// xorshift64*: fixed sequence for a seed on every machine (std:: distributions are not portable).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next();
  double Uniform();  // [0, 1)
  double Signed() { return Uniform() * 2 - 1; }

 private:
  uint64_t state_;
};

double NoteHz(int midi);
Buffer Silence(double seconds);
size_t At(double seconds);

enum class Wave { Sine, Triangle, Square, Saw };

// A pitched note: attack to `amp`, then an exponential decay with time constant `decay` seconds (0:
// sustain), and a linear release over the last `release` seconds of `length`.
struct Tone {
  double start = 0;
  double length = 0.2;
  double freq = 440;
  double freqEnd = 0;  // glide target (0: none), exponential over the length
  double amp = 0.3;
  Wave wave = Wave::Sine;
  double attack = 0.005;
  double decay = 0;
  double release = 0.02;
  double vibratoHz = 0;
  double vibratoDepth = 0;   // fraction of the frequency
  std::vector<std::pair<double, double>> partials;  // (ratio, relative amplitude) added to the fundamental
  double partialDecay = 0;   // faster decay of the partials (0: as the fundamental)
};

// Mixes into `out`; with `wrap` the part past the end folds back to the start (seamless loops).
void AddTone(Buffer& out, const Tone& tone, bool wrap = false);
// A plucked string (Karplus-Strong) whose noise comes from `rng`.
void AddPluck(Buffer& out, double start, double length, double freq, double amp, Rng& rng, double damping = 0.996,
              bool wrap = false);
// Noise through a one-pole low-pass whose cut-off glides from `cutoffStart` to `cutoffEnd` Hz; `highpass`
// keeps what the low-pass removes instead.
struct Noise {
  double start = 0;
  double length = 0.1;
  double amp = 0.2;
  double cutoffStart = 4000;
  double cutoffEnd = 4000;
  bool highpass = false;
  double attack = 0.002;
  double decay = 0.03;  // exponential time constant; 0: flat with a linear fade over the length
};
void AddNoise(Buffer& out, const Noise& noise, Rng& rng, bool wrap = false);
// A kick drum: a sine whose pitch falls quickly.
void AddKick(Buffer& out, double start, double amp, bool wrap = false);

void Echo(Buffer& buffer, double delay, double feedback, double mix, bool wrap = false);
void LowPass(Buffer& buffer, double cutoff);
// Scales so the highest peak is `peak` (linear, below 1), then soft-limits nothing: no sample clips.
void Normalise(Buffer& buffer, double peak);
// Short fades at both ends so one-shots start and stop without a click.
void FadeEdges(Buffer& buffer, double in, double out);
// The last step of a one-shot: a 2 ms fade in, a `fadeOut` fade out, then normalised to `peak`.
Buffer FinishOneShot(Buffer buffer, double peak, double fadeOut);

std::vector<uint8_t> EncodeWav(const Buffer& buffer);

}  // namespace sfx
