/*
 * Checks the letter wheel's geometry and linking rules as plain calculation, without a scene or
 * frames. Build places the letters on a ring; OnTouch takes a point relative to the centre and
 * answers whether it linked a letter, stepped back or did nothing. The wheel keeps the linked
 * letters between touches, so each result depends on the touches before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "puzzle/screen/letter_wheel.h"

namespace {

// Measures degrees clockwise from the top, hence sine for x and cosine for y: 90 degrees at radius
// 100 gives (100, 0).
engine::Vector2 AtAngle(float degrees, float radius) {
  const double t = degrees * std::numbers::pi / 180;
  return {static_cast<float>(std::sin(t) * radius), static_cast<float>(std::cos(t) * radius)};
}

// Sizes change in pairs of letter counts. In each pair the ring radius plus half of letterD is
// 199.5, for example 139.5 + 60 and 151.5 + 48, so smaller letters move outwards and the outer
// edge stays put.
TEST(LetterWheelTest, MetricsByLetterCount) {
  struct Case {
    int n;
    float letterD, big, radius;
  };
  const Case cases[] = {{3, 120, 96, 139.5f}, {4, 120, 96, 139.5f}, {5, 105.6f, 113.28f, 146.7f},
                        {6, 105.6f, 113.28f, 146.7f}, {7, 96, 124.8f, 151.5f}, {8, 96, 124.8f, 151.5f}};
  for (const Case& c : cases) {
    WheelMetrics m = WheelMetrics::For(c.n);
    EXPECT_NEAR(m.letterD, c.letterD, 1e-3) << c.n;
    EXPECT_NEAR(m.touchRangeBig, c.big, 1e-3) << c.n;
    EXPECT_NEAR(m.chooseLetterPosRadius, c.radius, 1e-3) << c.n;
  }
}

TEST(LetterWheelTest, SlotZeroOnTopThenClockwise) {
  LetterWheel wheel;
  wheel.Build("ABCD");
  const auto& l = wheel.Letters();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].content, "a");
  EXPECT_NEAR(l[0].pos.x, 0, 1e-3);
  EXPECT_NEAR(l[0].pos.y, 139.5f, 1e-3);
  EXPECT_NEAR(l[1].pos.x, 139.5f, 1e-3);  // right of the top
  EXPECT_NEAR(l[2].pos.y, -139.5f, 1e-3);
  // Half of a slot's 360 / 4 = 90 degrees, counted to either side of the letter.
  EXPECT_FLOAT_EQ(l[0].angleRange, 45);
}

// Six letters give each a half sector of 30 degrees, so 29 is in and 31 is out. Passing false asks
// for the narrower test, which 29 degrees already fails.
TEST(LetterWheelTest, TwentyNineDegreesHitsTheSectorNotTheLine) {
  LetterWheel wheel;
  wheel.Build("abcdef");
  const WheelLetter& top = wheel.Letters()[0];
  const engine::Vector2 p = AtAngle(29, 100);
  EXPECT_TRUE(top.InSection(true, p));
  EXPECT_FALSE(top.InSection(false, p));
  EXPECT_FALSE(top.InSection(true, AtAngle(31, 100)));
}

// All three touches point straight at the top letter, so the distance alone decides.
TEST(LetterWheelTest, TouchesOutsideTheRingLinkNothing) {
  LetterWheel wheel;
  wheel.Build("abc");
  EXPECT_EQ(wheel.OnTouch(AtAngle(0, 40)), LinkStep::None);   // inside the dead centre
  EXPECT_EQ(wheel.OnTouch(AtAngle(0, 210)), LinkStep::None);  // beyond the ring
  EXPECT_TRUE(wheel.Linked().empty());
  EXPECT_EQ(wheel.OnTouch(AtAngle(0, 150)), LinkStep::Linked);
}

// Stepping back works for the letter just before the last one. With a, b and c linked, a is two
// back, so touching it changes nothing.
TEST(LetterWheelTest, GoingBackUnlinksOnlyTheLastLetter) {
  LetterWheel wheel;
  wheel.Build("abcd");
  const float r = wheel.Metrics().chooseLetterPosRadius;
  // A -> B -> back onto A unlinks B.
  EXPECT_EQ(wheel.OnTouch(AtAngle(0, r)), LinkStep::Linked);
  EXPECT_EQ(wheel.OnTouch(AtAngle(90, r)), LinkStep::Linked);
  EXPECT_EQ(wheel.LinkedWord(), "ab");
  EXPECT_EQ(wheel.OnTouch(AtAngle(0, r)), LinkStep::SteppedBack);
  EXPECT_EQ(wheel.LinkedWord(), "a");
  EXPECT_FALSE(wheel.Letters()[1].linked);
  EXPECT_EQ(wheel.LinePoints().size(), 1u);
  // A -> B -> C -> back onto A does nothing.
  wheel.OnTouch(AtAngle(90, r));
  wheel.OnTouch(AtAngle(180, r));
  EXPECT_EQ(wheel.OnTouch(AtAngle(0, r)), LinkStep::None);
  EXPECT_EQ(wheel.LinkedWord(), "abc");
  wheel.ClearLinked();
  EXPECT_TRUE(wheel.LinkedWord().empty());
  EXPECT_TRUE(wheel.LinePoints().empty());
  for (const WheelLetter& l : wheel.Letters()) EXPECT_FALSE(l.linked);
}

// Within touchRangeBig the direction from the centre is not enough. The point at radius 60 lies in
// the sector of "b", but the line from "a" through it passes about 88 units from "b". At the ring
// radius of 151.5, beyond 124.8, the sector decides again.
TEST(LetterWheelTest, NearTheCentreTheFingerMustCrossALetter) {
  LetterWheel wheel;
  wheel.Build("abcdefg");  // touchRangeBig 124.8
  const float r = wheel.Metrics().chooseLetterPosRadius;
  wheel.OnTouch(wheel.Letters()[0].pos);
  // Inside the inner circle in B's direction, but on a ray from A that misses B: no link.
  const engine::Vector2 slotB = wheel.Letters()[1].pos;
  EXPECT_EQ(wheel.OnTouch(slotB.Normalized() * 60), LinkStep::None);
  // Going out to B itself links it.
  EXPECT_EQ(wheel.OnTouch(slotB.Normalized() * r), LinkStep::Linked);
  EXPECT_EQ(wheel.LinkedWord(), "ab");
}

// The finger is added as the last point after the linked letters, so one letter gives two points;
// with nothing linked there is no start for a line.
TEST(LetterWheelTest, LineRunsThroughTheLinkedLettersToTheFinger) {
  LetterWheel wheel;
  wheel.Build("abc");
  EXPECT_TRUE(wheel.LineWithFinger({0, 100}).empty());  // nothing linked: no line
  wheel.OnTouch(wheel.Letters()[0].pos);
  auto line = wheel.LineWithFinger({10, 20});
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0], wheel.Letters()[0].pos);
  EXPECT_EQ(line[1], (engine::Vector2{10, 20}));
}

TEST(LetterWheelTest, DistanceToALine) {
  EXPECT_FLOAT_EQ(DistanceBetweenPointAndLine({0, 5}, {-1, 0}, {1, 0}), 5);
  // Both line points are equal, so there is no direction to measure against. The result is 0, not
  // the distance of about 3.6 to that point.
  EXPECT_FLOAT_EQ(DistanceBetweenPointAndLine({3, 4}, {1, 1}, {1, 1}), 0);
}

}  // namespace
