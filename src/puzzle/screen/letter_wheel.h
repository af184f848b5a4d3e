// The letter wheel's geometry and gesture: where the letters stand, which letter a touch hits (a
// sector test for the first link or a finger far out, a line test near the centre), linking and
// stepping back, and the points of the line through the linked letters to the finger.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

inline constexpr float CHOOSE_AREA_RADIUS = 200;
inline constexpr float CHOOSE_LETTER_RADIUS = 60;
inline constexpr float CHOOSE_AREA_BORDER = 0.5f;
inline constexpr float kTouchRangeSmall = 50;
inline constexpr float kThreeLetterWheelDrop = 50;  // a wheel of three letters stands this much lower
inline constexpr float kLineTestMargin = 2.5f;      // degrees taken off a sector in the line test

struct WheelMetrics {
  float letterScale = 1;
  float touchRangeMax = CHOOSE_AREA_RADIUS;
  float touchRangeSmall = kTouchRangeSmall;
  float letterD = 0;
  float touchRangeBig = 0;
  float chooseLetterPosRadius = 0;

  static WheelMetrics For(int letterCount);
};

// Slot idx of total: slot 0 at the top, the rest clockwise.
engine::Vector2 WheelSlotPosition(int idx, int total, float radius, float angleOffsetDegrees);
// Unsigned angle in degrees between two directions from the wheel centre.
float AngleBetween(engine::Vector2 a, engine::Vector2 b);
float DistanceBetweenPointAndLine(engine::Vector2 point, engine::Vector2 lineA, engine::Vector2 lineB);

struct WheelLetter {
  std::string content;  // lower case
  engine::Vector2 pos;  // local position from the wheel centre
  float angleRange = 0; // half the sector width, degrees
  bool linked = false;

  bool InSection(bool first, engine::Vector2 p) const;
};

// What a link step did, for the screen's sounds and strip.
enum class LinkStep { None, Linked, SteppedBack };

class LetterWheel {
 public:
  void Build(const std::string& letters, float angleOffsetDegrees = 0);

  // The shared move step: q is the touch in the wheel's local space.
  LinkStep OnTouch(engine::Vector2 q);
  LinkStep LinkLetter(size_t slot);
  // The line's points: the linked letters, then the finger when one is down.
  const std::vector<engine::Vector2>& LinePoints() const { return linePoints_; }
  std::vector<engine::Vector2> LineWithFinger(engine::Vector2 finger) const;
  std::string LinkedWord() const;
  const std::vector<size_t>& Linked() const { return linked_; }
  // Ends a gesture: every letter unlinked, no line.
  void ClearLinked();

  const WheelMetrics& Metrics() const { return metrics_; }
  const std::vector<WheelLetter>& Letters() const { return letters_; }
  std::vector<WheelLetter>& Letters() { return letters_; }

 private:
  WheelMetrics metrics_;
  std::vector<WheelLetter> letters_;
  std::vector<size_t> linked_;
  std::vector<engine::Vector2> linePoints_;
  engine::Vector2 fingerRayOrigin_;
};
