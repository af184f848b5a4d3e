/*
 * Mixes sound sources sample by sample into a float buffer, then shapes the sum and turns it into
 * WAV bytes. Sources turn seconds into positions with At, scale each sample by Envelope and add it
 * through Mix, so they overlap by summing and may pass 1 until Normalise or the clamp in
 * EncodeWav. Plucks and noise draw from the caller's Rng, so the order of those calls decides the
 * samples. Echo, LowPass, FadeEdges and Normalise rework the whole buffer in place and affect only
 * what was mixed in before them.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Phase counts cycles, not radians, and only its fraction matters, so callers can let it grow.
// Triangle starts at its lowest point: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
double Oscillator(Wave wave, double phase) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::Saw: return (2 * p - 1) * 0.8;
  }
  return 0;
}

// The buffer never grows: an index past the end is dropped, or with `wrap` taken modulo the size,
// so index 105 of 100 adds to sample 5. The empty check keeps that modulo from dividing by zero.
void Mix(Buffer& out, size_t index, double value, bool wrap) {
  if (out.empty()) return;
  if (index < out.size()) out[index] += static_cast<float>(value);
  else if (wrap) out[index % out.size()] += static_cast<float>(value);
}

// The stages multiply, so a release that begins during the attack scales the rise. Decay counts
// from the end of the attack: with attack 0.01 and decay 0.1, the level at 0.11 s is exp(-1),
// about 0.37.
double Envelope(double t, double length, double attack, double decay, double release) {
  double e = attack > 0 && t < attack ? t / attack : 1.0;
  if (decay > 0) e *= std::exp(-std::max(0.0, t - attack) / decay);
  if (release > 0 && t > length - release) e *= std::max(0.0, (length - t) / release);
  return e;
}

}  // namespace

// Shifts and xors would keep a zero state at zero for good, which is why the constructor replaces
// a zero seed.
uint64_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1 is never
// reached.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
size_t At(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * kRate)); }
Buffer Silence(double seconds) { return Buffer(At(seconds), 0.0f); }

void AddTone(Buffer& out, const Tone& tone, bool wrap) {
  const size_t first = At(tone.start);
  const size_t count = At(tone.length);
  double phase = 0;
  std::vector<double> partialPhases(tone.partials.size(), 0.0);
  // The log of the ratio makes the pitch cross equal intervals in equal times: from 140 to 45 Hz
  // it passes about 79 Hz halfway, not 92.5.
  const double glide = tone.freqEnd > 0 ? std::log(tone.freqEnd / tone.freq) : 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double freq = tone.freq * (glide != 0 ? std::exp(glide * t / tone.length) : 1.0);
    if (tone.vibratoDepth > 0) freq *= 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoHz * t);
    double value = Oscillator(tone.wave, phase);
    const double env = Envelope(t, tone.length, tone.attack, tone.decay, tone.release);
    if (!tone.partials.empty()) {
      double partialEnv = tone.partialDecay > 0 ? std::exp(-t / tone.partialDecay) : 1.0;
      for (size_t k = 0; k < tone.partials.size(); ++k) {
        value += tone.partials[k].second * partialEnv * std::sin(2 * kPi * partialPhases[k]);
        partialPhases[k] += freq * tone.partials[k].first / kRate;
      }
    }
    Mix(out, first + i, value * env * tone.amp, wrap);
    // Adding up steps keeps the wave continuous while glide or vibrato moves `freq`; multiplying
    // the current `freq` by t would make the phase jump.
    phase += freq / kRate;
  }
}

void AddPluck(Buffer& out, double start, double length, double freq, double amp, Rng& rng, double damping,
              bool wrap) {
  // The line holds about one period of the note: 440 Hz gives 50.1, rounded to 50 samples. At
  // least two are needed so that `next` differs from `pos`.
  const size_t period = std::max<size_t>(2, static_cast<size_t>(std::llround(kRate / freq)));
  std::vector<double> line(period);
  for (double& v : line) v = rng.Signed();
  const size_t first = At(start);
  const size_t count = At(length);
  size_t pos = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const size_t next = (pos + 1) % period;
    const double value = line[pos];
    // Averaging neighbours on every round wears down the high frequencies first, and `damping`
    // below 1 shortens the ring.
    line[pos] = damping * 0.5 * (line[pos] + line[next]);
    pos = next;
    Mix(out, first + i, value * amp * Envelope(t, length, 0.001, 0, 0.03), wrap);
  }
}

void AddNoise(Buffer& out, const Noise& noise, Rng& rng, bool wrap) {
  const size_t first = At(noise.start);
  const size_t count = At(noise.length);
  double low = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cutoff = noise.cutoffStart + (noise.cutoffEnd - noise.cutoffStart) * (t / noise.length);
    const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    const double white = rng.Signed();
    low += a * (white - low);
    const double value = noise.highpass ? white - low : low;
    // Without a decay the level holds up to the middle, then falls linearly over the second half.
    const double env = Envelope(t, noise.length, noise.attack, noise.decay, noise.decay > 0 ? 0.005 : noise.length * 0.5);
    Mix(out, first + i, value * env * noise.amp, wrap);
  }
}

void AddKick(Buffer& out, double start, double amp, bool wrap) {
  AddTone(out, {.start = start, .length = 0.22, .freq = 140, .freqEnd = 45, .amp = amp, .attack = 0.002,
                .decay = 0.07, .release = 0.02}, wrap);
}

void Echo(Buffer& buffer, double delay, double feedback, double mix, bool wrap) {
  const size_t d = At(delay);
  if (d == 0 || buffer.empty()) return;
  Buffer wet(buffer.size(), 0.0f);
  // Two passes around a loop so the echo of its end reaches its start.
  const int passes = wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (size_t i = 0; i < buffer.size(); ++i) {
      // Without `wrap`, a source before the start becomes the buffer size, which the next line
      // skips. A looped delay longer than the buffer underflows to a huge index and is skipped
      // too.
      size_t from = i >= d ? i - d : (wrap ? i + buffer.size() - d : buffer.size());
      if (from >= buffer.size()) continue;
      // Feeding back `wet` makes each repeat `feedback` times the last: mix 0.3 and feedback 0.5
      // give 0.3, 0.15, 0.075. The second pass overwrites the first instead of adding to it, so
      // nothing is doubled.
      wet[i] = static_cast<float>(buffer[from] * mix + wet[from] * feedback);
    }
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += wet[i];
}

void LowPass(Buffer& buffer, double cutoff) {
  const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
  // Starting from the last sample smooths the seam of a loop; a buffer that ends in silence starts
  // from 0.
  double low = buffer.empty() ? 0 : buffer.back();
  for (float& s : buffer) {
    low += a * (s - low);
    s = static_cast<float>(low);
  }
}

void Normalise(Buffer& buffer, double peak) {
  float highest = 0;
  for (float s : buffer) highest = std::max(highest, std::fabs(s));
  if (highest <= 0) return;
  const float scale = static_cast<float>(peak / highest);
  for (float& s : buffer) s *= scale;
}

void FadeEdges(Buffer& buffer, double in, double out) {
  const size_t a = std::min(At(in), buffer.size());
  const size_t b = std::min(At(out), buffer.size());
  for (size_t i = 0; i < a; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (size_t i = 0; i < b; ++i) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(b);
}

Buffer FinishOneShot(Buffer buffer, double peak, double fadeOut) {
  // Fading can lower the highest sample, so normalising has to follow for the result to reach
  // `peak`.
  FadeEdges(buffer, 0.002, fadeOut);
  Normalise(buffer, peak);
  return buffer;
}

std::vector<uint8_t> EncodeWav(const Buffer& buffer) {
  std::vector<uint8_t> bytes;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(buffer.size() * 2);
  tag("RIFF");
  // Counts what follows this field: the 44-byte header less the 8 bytes of tag and size, plus the
  // samples.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kRate);
  put32(kRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float s : buffer) {
    const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return bytes;
}

}  // namespace sfx
