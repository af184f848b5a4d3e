// Easing curves by type. The ordinary families clamp their factor to [0, 1] (computed from the
// unclamped time); Back, Elastic, Bounce and Spring overshoot. Expo and Elastic have no special case
// at the ends, so ExpoIn starts at 2^-10 rather than 0.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/math.h"

enum class EaseType : int32_t {
  Linear = 0, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut, QuintIn, QuintOut, QuintInOut, ExpoIn, ExpoOut, ExpoInOut, CircIn,
  CircOut, CircInOut, BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, ElasticInOut, BounceIn,
  BounceOut, BounceInOut, Spring,
};

namespace EaseUtils {

inline constexpr float HalfPi = engine::math::kPi / 2;
inline constexpr float DoublePi = engine::math::kPi * 2;

using EaseFunc = float (*)(float from, float to, float time);

// Every member with its function, filled once.
const std::map<EaseType, EaseFunc>& Types();
// A value outside the enumeration gets Linear.
EaseFunc GetFunc(EaseType type);

float EaseFloat(EaseType type, float from, float to, float time);
engine::Vector2 EaseVec2(EaseType type, engine::Vector2 from, engine::Vector2 to, float time);
engine::Vector3 EaseVec3(EaseType type, engine::Vector3 from, engine::Vector3 to, float time);
engine::Color EaseColor(EaseType type, engine::Color from, engine::Color to, float time);

}  // namespace EaseUtils
