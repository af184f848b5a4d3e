/*
 * Interpolates numbers, vectors and colors along easing curves. Each curve turns the time t into a
 * factor, 0 standing for the start value and 1 for the end value, and hands it to Clamped or
 * Unclamped to blend the two. Types maps each listed EaseType to its curve, GetFunc looks it up,
 * and the Ease functions apply the result to each component. Apart from that map, built once,
 * there is no shared state.
 */
#include "foundation/toolbox/ease_utils.h"

#include <cmath>

namespace {

constexpr float kPi = engine::math::kPi;

// Limits the factor, not the time: QuadOut at t = 2 has factor 0 and gives from again, so times
// belong in 0..1.
float Clamped(float from, float to, float f) { return from + (to - from) * engine::math::Clamp01(f); }
// For curves that swing past their ends on purpose; the result may lie outside from..to.
float Unclamped(float from, float to, float f) { return from + (to - from) * f; }
float Pow2(float e) { return std::pow(2.f, e); }

// Four parabolas of the same steepness, meeting at factor 1 where t is 4/11, 8/11 and 10/11. The
// subtracted values are the arcs' centres and the added ones their lowest points: at 8/11 the
// second arc gives 7.5625 * (2/11)^2 + 0.75 = 1. Changing one constant alone opens a jump between
// arcs.
float BounceOutFactor(float t) {
  if (t < 0.36363637f) return 7.5625f * t * t;
  if (t < 0.72727275f) {
    t -= 0.54545456f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 0.90909094f) {
    t -= 0.8181818f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 0.95454544f;
  return 7.5625f * t * t + 0.984375f;
}
// The same bounces with time and value both reversed, so they grow toward the end.
float BounceInFactor(float t) { return 1 - BounceOutFactor(1 - t); }

float Linear(float a, float b, float t) { return Clamped(a, b, t); }
float SineIn(float a, float b, float t) { return Clamped(a, b, 1 - std::cos(t * kPi / 2)); }
float SineOut(float a, float b, float t) { return Clamped(a, b, std::sin(t * kPi / 2)); }
float SineInOut(float a, float b, float t) { return Clamped(a, b, (1 - std::cos(kPi * t)) / 2); }
float QuadIn(float a, float b, float t) { return Clamped(a, b, t * t); }
float QuadOut(float a, float b, float t) { return Clamped(a, b, -t * (t - 2)); }
float QuadInOut(float a, float b, float t) {
  float u = 2 * t;
  // Both halves meet at 0.5 when u = 1; at t = 0.75, u = 1.5 gives 0.875.
  return Clamped(a, b, u < 1 ? u * u / 2 : -((u - 1) * (u - 3) - 1) / 2);
}
float CubicIn(float a, float b, float t) { return Clamped(a, b, t * t * t); }
float CubicOut(float a, float b, float t) {
  float s = t - 1;
  return Clamped(a, b, s * s * s + 1);
}
float CubicInOut(float a, float b, float t) {
  float u = 2 * t;
  float s = u - 2;
  // s runs from -1 to 0 in the second half, so the cube climbs from -1 to 0 and the factor from
  // 0.5 to 1.
  return Clamped(a, b, u < 1 ? u * u * u / 2 : (s * s * s + 2) / 2);
}
float QuartIn(float a, float b, float t) { return Clamped(a, b, t * t * t * t); }
float QuartOut(float a, float b, float t) {
  float s = t - 1;
  // An even power of s is positive, so it is subtracted from 1, where the cubic and quintic forms
  // add.
  return Clamped(a, b, 1 - s * s * s * s);
}
float QuartInOut(float a, float b, float t) {
  float u = 2 * t;
  float s = u - 2;
  return Clamped(a, b, u < 1 ? u * u * u * u / 2 : -(s * s * s * s - 2) / 2);
}
float QuintIn(float a, float b, float t) { return Clamped(a, b, t * t * t * t * t); }
float QuintOut(float a, float b, float t) {
  float s = t - 1;
  return Clamped(a, b, s * s * s * s * s + 1);
}
float QuintInOut(float a, float b, float t) {
  float u = 2 * t;
  float s = u - 2;
  return Clamped(a, b, u < 1 ? u * u * u * u * u / 2 : (s * s * s * s * s + 2) / 2);
}
// At t = 0 the factor is 2^-10, about 0.001, rather than exactly 0; ExpoOut likewise ends at about
// 0.999.
float ExpoIn(float a, float b, float t) { return Clamped(a, b, Pow2(10 * (t - 1))); }
float ExpoOut(float a, float b, float t) { return Clamped(a, b, 1 - Pow2(-10 * t)); }
float ExpoInOut(float a, float b, float t) {
  float u = 2 * t;
  return Clamped(a, b, u < 1 ? Pow2(10 * (u - 1)) / 2 : (2 - Pow2(-10 * (u - 1))) / 2);
}
// A quarter circle; beyond t = 1 the square root would get a negative number and yield NaN.
float CircIn(float a, float b, float t) { return Clamped(a, b, 1 - std::sqrt(1 - t * t)); }
float CircOut(float a, float b, float t) {
  float s = t - 1;
  return Clamped(a, b, std::sqrt(1 - s * s));
}
float CircInOut(float a, float b, float t) {
  float u = 2 * t;
  float s = u - 2;
  return Clamped(a, b, u < 1 ? (1 - std::sqrt(1 - u * u)) / 2 : (std::sqrt(1 - s * s) + 1) / 2);
}
float BackIn(float a, float b, float t) { return Unclamped(a, b, t * t * (2.70158f * t - 1.70158f)); }
float BackOut(float a, float b, float t) {
  float s = t - 1;
  return Unclamped(a, b, s * s * (2.70158f * s + 1.70158f) + 1);
}
float BackInOut(float a, float b, float t) {
  float u = 2 * t;
  // Uses a larger pair of constants, again 1 apart, so that both halves give 0.5 at u = 1.
  if (u < 1) return Unclamped(a, b, u * u * (3.5949094f * u - 2.5949094f) / 2);
  float s = u - 2;
  return Unclamped(a, b, (s * s * (3.5949094f * s + 2.5949094f) + 2) / 2);
}
float ElasticIn(float a, float b, float t) {
  float s = t - 1;
  return Unclamped(a, b, -Pow2(10 * s) * std::sin((s - 0.075f) * EaseUtils::DoublePi / 0.3f));
}
float ElasticOut(float a, float b, float t) {
  // The shift 0.075 is a quarter of the period 0.3, so the sine starts at -1 and the factor at 0.
  // The power then damps the swings around 1.
  return Unclamped(a, b, Pow2(-10 * t) * std::sin((t - 0.075f) * EaseUtils::DoublePi / 0.3f) + 1);
}
float ElasticInOut(float a, float b, float t) {
  float u = 2 * t;
  float s = u - 1;
  // The shift is again a quarter of the period, which makes both halves meet at 0.5 where s = 0.
  float w = (s - 0.1125f) * EaseUtils::DoublePi / 0.45f;
  return Unclamped(a, b, u < 1 ? -Pow2(10 * s) * std::sin(w) / 2 : Pow2(-10 * s) * std::sin(w) / 2 + 1);
}
float BounceIn(float a, float b, float t) { return Unclamped(a, b, BounceInFactor(t)); }
float BounceOut(float a, float b, float t) { return Unclamped(a, b, BounceOutFactor(t)); }
float BounceInOut(float a, float b, float t) {
  // Each half runs a whole bounce at double speed and half height: t = 0.25 gives
  // BounceInFactor(0.5) / 2, about 0.117.
  return Unclamped(a, b, t < 0.5f ? BounceInFactor(2 * t) / 2 : BounceOutFactor(2 * t - 1) / 2 + 0.5f);
}
float Spring(float a, float b, float t) {
  // Needed before the power below: a negative 1 - t with a fractional exponent would give NaN.
  t = engine::math::Clamp01(t);
  // The sine swing fades with 1 - t, so the factor ends at exactly 1 however far it overshot
  // before.
  float f = (t + std::sin(kPi * t * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f)) * (1 + 1.2f * (1 - t));
  return Unclamped(a, b, f);
}

}  // namespace

namespace EaseUtils {

// Built on the first call, which the language makes thread-safe. A new EaseType needs an entry
// here, or GetFunc silently treats it as Linear.
const std::map<EaseType, EaseFunc>& Types() {
  static const std::map<EaseType, EaseFunc> types = {
      {EaseType::Linear, Linear},         {EaseType::SineIn, SineIn},
      {EaseType::SineOut, SineOut},       {EaseType::SineInOut, SineInOut},
      {EaseType::QuadIn, QuadIn},         {EaseType::QuadOut, QuadOut},
      {EaseType::QuadInOut, QuadInOut},   {EaseType::CubicIn, CubicIn},
      {EaseType::CubicOut, CubicOut},     {EaseType::CubicInOut, CubicInOut},
      {EaseType::QuartIn, QuartIn},       {EaseType::QuartOut, QuartOut},
      {EaseType::QuartInOut, QuartInOut}, {EaseType::QuintIn, QuintIn},
      {EaseType::QuintOut, QuintOut},     {EaseType::QuintInOut, QuintInOut},
      {EaseType::ExpoIn, ExpoIn},         {EaseType::ExpoOut, ExpoOut},
      {EaseType::ExpoInOut, ExpoInOut},   {EaseType::CircIn, CircIn},
      {EaseType::CircOut, CircOut},       {EaseType::CircInOut, CircInOut},
      {EaseType::BackIn, BackIn},         {EaseType::BackOut, BackOut},
      {EaseType::BackInOut, BackInOut},   {EaseType::ElasticIn, ElasticIn},
      {EaseType::ElasticOut, ElasticOut}, {EaseType::ElasticInOut, ElasticInOut},
      {EaseType::BounceIn, BounceIn},     {EaseType::BounceOut, BounceOut},
      {EaseType::BounceInOut, BounceInOut}, {EaseType::Spring, Spring},
  };
  return types;
}

EaseFunc GetFunc(EaseType type) {
  auto found = Types().find(type);
  return found != Types().end() ? found->second : Linear;
}

float EaseFloat(EaseType type, float from, float to, float time) { return GetFunc(type)(from, to, time); }

engine::Vector2 EaseVec2(EaseType type, engine::Vector2 from, engine::Vector2 to, float time) {
  // One lookup serves all components, and each is eased on its own with the same time.
  EaseFunc f = GetFunc(type);
  return {f(from.x, to.x, time), f(from.y, to.y, time)};
}

engine::Vector3 EaseVec3(EaseType type, engine::Vector3 from, engine::Vector3 to, float time) {
  EaseFunc f = GetFunc(type);
  return {f(from.x, to.x, time), f(from.y, to.y, time), f(from.z, to.z, time)};
}

engine::Color EaseColor(EaseType type, engine::Color from, engine::Color to, float time) {
  EaseFunc f = GetFunc(type);
  // Alpha is eased like the other channels; Back, Elastic and Spring can push a channel outside
  // the range between the two colors.
  return {f(from.r, to.r, time), f(from.g, to.g, time), f(from.b, to.b, time), f(from.a, to.a, time)};
}

}  // namespace EaseUtils
