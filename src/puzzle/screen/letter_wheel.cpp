/*
 * Turns touches in the wheel's local space into an ordered chain of linked letter slots. Build
 * lays the letters on a circle and drops the old chain; OnTouch finds the letter under the finger
 * and passes its slot to LinkLetter, which links it or steps back. linked_ and linePoints_ grow
 * and shrink together, so the word and the drawn line agree until ClearLinked ends the gesture.
 */
#include "puzzle/screen/letter_wheel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "puzzle/screen/board_layout.h"

WheelMetrics WheelMetrics::For(int letterCount) {
  WheelMetrics m;
  m.letterScale = LetterScale(letterCount);
  m.letterD = m.letterScale * CHOOSE_LETTER_RADIUS * 2;
  // At a letterScale of 1, letterD is 120, touchRangeBig is (200 - 120) * 1.2 = 96, and the
  // letters stand at radius 200 - 60 - 0.5 = 139.5, so their outer edge stays inside the area.
  m.touchRangeBig = (CHOOSE_AREA_RADIUS - m.letterD) * 1.2f;
  m.chooseLetterPosRadius = CHOOSE_AREA_RADIUS - m.letterD / 2 - CHOOSE_AREA_BORDER;
  return m;
}

engine::Vector2 WheelSlotPosition(int idx, int total, float radius, float angleOffsetDegrees) {
  const double theta = angleOffsetDegrees * std::numbers::pi / 180 + 2 * std::numbers::pi / total * idx;
  return {static_cast<float>(std::sin(theta) * radius), static_cast<float>(std::cos(theta) * radius)};
}

float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
  const double la = a.Length(), lb = b.Length();
  if (la < 1e-6 || lb < 1e-6) return 0;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  const double c = std::clamp(engine::Vector2::Dot(a, b) / (la * lb), -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 180 / std::numbers::pi);
}

float DistanceBetweenPointAndLine(engine::Vector2 point, engine::Vector2 lineA, engine::Vector2 lineB) {
  const engine::Vector2 d = lineB - lineA;
  const float len = d.Length();
  if (len < 1e-6f) return 0;
  const engine::Vector2 ap = point - lineA;
  return std::fabs(d.x * ap.y - d.y * ap.x) / len;
}

bool WheelLetter::InSection(bool first, engine::Vector2 p) const {
  const float a = AngleBetween(p, pos);
  // With four letters angleRange is 45, so the line test accepts angles below 42.5.
  return first ? a < angleRange : a < angleRange - kLineTestMargin;
}

void LetterWheel::Build(const std::string& letters, float angleOffsetDegrees) {
  const int n = static_cast<int>(letters.size());
  metrics_ = WheelMetrics::For(n);
  letters_.clear();
  linked_.clear();
  linePoints_.clear();
  for (int i = 0; i < n; ++i) {
    WheelLetter l;
    l.content = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i]))));
    l.pos = WheelSlotPosition(i, n, metrics_.chooseLetterPosRadius, angleOffsetDegrees);
    l.angleRange = 180.0f / n;
    letters_.push_back(l);
  }
}

LinkStep LetterWheel::OnTouch(engine::Vector2 q) {
  const float r2 = q.SqrLength();
  LinkStep step = LinkStep::None;
  if (r2 <= metrics_.touchRangeSmall * metrics_.touchRangeSmall || r2 >= metrics_.touchRangeMax * metrics_.touchRangeMax)
    return step;
  // Near the centre the test line runs through the touch of the latest hit and the current one, so
  // a fast swipe still catches a letter it passed. The first link has no such origin yet.
  const bool sectorTest = r2 > metrics_.touchRangeBig * metrics_.touchRangeBig || linked_.empty();
  for (size_t i = 0; i < letters_.size(); ++i) {
    const WheelLetter& l = letters_[i];
    const bool hit = sectorTest ? l.InSection(true, q)
                                : DistanceBetweenPointAndLine(l.pos, fingerRayOrigin_, q) < metrics_.letterD / 2 &&
                                      l.InSection(false, q);
    if (!hit) continue;
    const LinkStep s = LinkLetter(i);
    if (s != LinkStep::None) step = s;
    fingerRayOrigin_ = q;
  }
  return step;
}

LinkStep LetterWheel::LinkLetter(size_t slot) {
  WheelLetter& l = letters_.at(slot);
  if (!l.linked) {
    l.linked = true;
    linked_.push_back(slot);
    linePoints_.push_back(l.pos);
    return LinkStep::Linked;
  }
  // With A, B, C linked, touching B again drops C; touching A or C changes nothing.
  if (linked_.size() >= 2 && linked_[linked_.size() - 2] == slot) {
    letters_[linked_.back()].linked = false;
    linked_.pop_back();
    linePoints_.pop_back();
    return LinkStep::SteppedBack;
  }
  return LinkStep::None;
}

std::vector<engine::Vector2> LetterWheel::LineWithFinger(engine::Vector2 finger) const {
  std::vector<engine::Vector2> points = linePoints_;
  points.push_back(finger);
  // With nothing linked the finger is the lone point, which makes no line.
  if (points.size() <= 1) points.clear();
  return points;
}

std::string LetterWheel::LinkedWord() const {
  std::string word;
  for (size_t slot : linked_) word += letters_[slot].content;
  return word;
}

void LetterWheel::ClearLinked() {
  for (size_t slot : linked_) letters_[slot].linked = false;
  linked_.clear();
  linePoints_.clear();
}
