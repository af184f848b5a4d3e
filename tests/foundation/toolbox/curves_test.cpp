/*
 * Checks easing curves and Bezier helpers against values worked out by hand or by a second
 * formula. Easing is tested at both ends of each curve, then for clamping and for vectors and
 * colours. The Bezier part starts with single positions and tangents, goes on to sampled points,
 * and ends with polylines whose corners are rounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/toolbox/bezier_curve.h"
#include "foundation/toolbox/bezier_tool.h"
#include "foundation/toolbox/ease_utils.h"

namespace {

using engine::Vector3;

// Compares with an absolute tolerance, as the float sums need not match to the last bit.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(EaseTest, EveryCurveRunsFromStartToEnd) {
  // Expo and Elastic keep their raw ends: no special case at time 0 or 1.
  const float expoStart = std::pow(2.f, -10.f);
  for (const auto& [type, f] : EaseUtils::Types()) {
    float start = EaseUtils::EaseFloat(type, 0, 1, 0);
    float end = EaseUtils::EaseFloat(type, 0, 1, 1);
    std::string name = std::to_string(static_cast<int>(type));
    switch (type) {
      case EaseType::ExpoIn:
        EXPECT_NEAR(start, expoStart, 1e-6f) << name;
        EXPECT_NEAR(end, 1, 1e-6f) << name;
        break;
      case EaseType::ExpoOut:
        EXPECT_NEAR(start, 0, 1e-6f) << name;
        EXPECT_NEAR(end, 1 - expoStart, 1e-6f) << name;
        break;
      case EaseType::ExpoInOut:
        // Each half of the curve is scaled by one half, and the offset at its end is halved with
        // it.
        EXPECT_NEAR(start, expoStart / 2, 1e-6f) << name;
        EXPECT_NEAR(end, 1 - expoStart / 2, 1e-6f) << name;
        break;
      case EaseType::ElasticIn:
        // -1.075 is time 0, less 1, less the 0.075 phase shift.
        EXPECT_NEAR(start, -expoStart * std::sin(-1.075f * EaseUtils::DoublePi / 0.3f), 1e-6f) << name;
        EXPECT_NEAR(end, 1, 1e-5f) << name;
        break;
      case EaseType::ElasticOut:
        EXPECT_NEAR(start, 0, 1e-5f) << name;
        EXPECT_NEAR(end, 1, 1e-3f) << name;
        break;
      default:
        EXPECT_NEAR(start, 0, 1e-3f) << name;
        EXPECT_NEAR(end, 1, 1e-3f) << name;
    }
  }
  // Guards the loop above, which would pass without testing anything if the table were empty.
  EXPECT_EQ(EaseUtils::Types().size(), 32u);
}

TEST(EaseTest, ClampActsOnTheFactorNotTheTime) {
  // At 1.5 the factor is 2.25 and is cut to 1, which gives 10. At -0.5 it is 0.25, giving 2.5;
  // clamping the time instead would have given 0.
  EXPECT_FLOAT_EQ(EaseUtils::EaseFloat(EaseType::QuadIn, 0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(EaseUtils::EaseFloat(EaseType::QuadIn, 0, 10, -0.5f), 2.5f);
  // BackOut at 1.5: s = 0.5, 0.25 * (2.70158 * 0.5 + 1.70158) + 1.
  EXPECT_NEAR(EaseUtils::EaseFloat(EaseType::BackOut, 0, 10, 1.5f), 17.6309f, 1e-3f);
  // Back curves are meant to overshoot, so their factor must not be clamped to 1.
  EXPECT_GT(EaseUtils::EaseFloat(EaseType::BackOut, 0, 10, 0.8f), 10);
  EXPECT_FLOAT_EQ(EaseUtils::EaseFloat(EaseType::Linear, 4, 8, 0.25f), 5);
  // 0.5 lies in the second bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75.
  EXPECT_FLOAT_EQ(EaseUtils::EaseFloat(EaseType::BounceOut, 0, 1, 0.5f), 0.765625f);
  // An unknown type still gives a usable value, here halfway, as Linear would.
  EXPECT_FLOAT_EQ(EaseUtils::EaseFloat(static_cast<EaseType>(99), 0, 2, 0.5f), 1);
}

TEST(EaseTest, VectorsAndColoursEaseEachComponent) {
  // The factor is 0.25 for both components: x rises from 0 to 2.5 while y falls from 10 to 7.5.
  engine::Vector2 v2 = EaseUtils::EaseVec2(EaseType::QuadIn, {0, 10}, {10, 0}, 0.5f);
  EXPECT_FLOAT_EQ(v2.x, 2.5f);
  EXPECT_FLOAT_EQ(v2.y, 7.5f);
  ExpectNear(EaseUtils::EaseVec3(EaseType::Linear, {0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3});
  engine::Color c = EaseUtils::EaseColor(EaseType::Linear, engine::Color::Black(), engine::Color::White(), 0.5f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 1);
}

TEST(BezierCurveTest, PositionsAndTangents) {
  Vector3 s{0, 0, 0}, c{1, 2, 0}, e{4, 0, 1};
  QuadraticBezierCurve quad(s, c, e);
  ExpectNear(quad.GetPosition(0), s);
  ExpectNear(quad.GetPosition(1), e);
  ExpectNear(quad.GetPosition(0.5f), s * 0.25f + c * 0.5f + e * 0.25f);
  // At the ends, the tangent is the adjoining control leg times the degree of the curve: 2 here, 3
  // for the cubic below.
  ExpectNear(quad.GetTangent(0), (c - s) * 2);
  ExpectNear(quad.GetTangent(1), (e - c) * 2);

  Vector3 c1{1, 3, 0}, c2{3, 3, 0};
  CubicBezierCurve cubic(s, c1, c2, e);
  ExpectNear(cubic.GetPosition(0), s);
  ExpectNear(cubic.GetPosition(1), e);
  ExpectNear(cubic.GetPosition(0.5f), BezierTool::CalculateCubicBezierPoint(0.5f, s, c1, c2, e));
  ExpectNear(cubic.GetTangent(0), (c1 - s) * 3);
  ExpectNear(cubic.GetTangent(1), (e - c2) * 3);
  // The call through the base type must reach the cubic's own formula.
  const BezierCurve& curve = cubic;
  ExpectNear(curve.GetPosition(0.25f), BezierTool::CalculateCubicBezierPoint(0.25f, s, c1, c2, e));
}

TEST(BezierToolTest, SamplesLeaveOutTheStartPoint) {
  Vector3 s{0, 0, 0}, c{1, 1, 0}, e{2, 0, 0};
  auto points = BezierTool::MakeBezierPoints(s, c, e, 4);
  ASSERT_EQ(points.size(), 4u);
  // With four samples the times are 0.25, 0.5, 0.75 and 1, so index 1 is the midpoint and index 3
  // the end.
  ExpectNear(points[1], QuadraticBezierCurve(s, c, e).GetPosition(0.5f));
  ExpectNear(points[3], e);
  // This overload takes both end points first and then the two control points, unlike the
  // quadratic one, where the control point stands in the middle.
  auto cubic = BezierTool::MakeBezierPoints(s, e, c, c, 2);
  ASSERT_EQ(cubic.size(), 2u);
  ExpectNear(cubic[1], e);
  EXPECT_TRUE(BezierTool::MakeBezierPoints(s, c, e, 0).empty());
}

TEST(BezierToolTest, CornersShrinkOnShortSides) {
  // The 4 passed to CalcStartEnd below is the square of the distance 2, to be compared with
  // squared side lengths.
  BezierTool::BezierConfig config(2, 1, 4);
  // Long sides: the curve starts 2 from the corner and its control points sit 1 from it.
  auto far = BezierTool::CalcStartEnd({-10, 0, 0}, {0, 0, 0}, {0, 10, 0}, config, 4);
  ExpectNear(far.start, {-2, 0, 0});
  ExpectNear(far.end, {0, 2, 0});
  ExpectNear(far.tangentStart, {-1, 0, 0});
  ExpectNear(far.tangentEnd, {0, 1, 0});
  // A side of length 1 (squared 1 < 4) scales by 1/4.
  auto near = BezierTool::CalcStartEnd({-1, 0, 0}, {0, 0, 0}, {0, 10, 0}, config, 4);
  // The ratio of the squares is used without a root, so the distances 2 and 1 become 0.5 and 0.25.
  // The long side keeps its full distance.
  ExpectNear(near.start, {-0.5f, 0, 0});
  ExpectNear(near.tangentStart, {-0.25f, 0, 0});
  ExpectNear(near.end, {0, 2, 0});
}

TEST(BezierToolTest, SmoothedPolylineCounts) {
  BezierTool::BezierConfig config(1, 0.5f, 3);
  std::vector<Vector3> two = {{0, 0, 0}, {5, 0, 0}};
  // Two points have no corner between them and come back unchanged.
  EXPECT_EQ(BezierTool::CalcBezier(two, config, false), two);
  std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  auto open = BezierTool::CalcBezier(square, config, false);
  // Both end points, plus three samples for each of the two inner corners.
  ASSERT_EQ(open.size(), 2u + 2u * 3u);
  ExpectNear(open.front(), square.front());
  ExpectNear(open.back(), square.back());
  // Index 0 is the start and 1 to 3 are the first corner's samples; the last of them lies 1 past
  // the corner at (10, 0).
  ExpectNear(open[3], {10, 1, 0});
  auto closed = BezierTool::CalcBezier(square, config, true);
  // All four corners are rounded, and the first point is repeated at the end to close the loop.
  ASSERT_EQ(closed.size(), 4u * 3u + 1u);
  ExpectNear(closed.back(), closed.front());
  // No points per corner leaves nothing to close the loop with, and nothing to read back.
  EXPECT_TRUE(BezierTool::CalcBezier(square, BezierTool::BezierConfig(1, 0.5f, 0), true).empty());
}

}  // namespace
