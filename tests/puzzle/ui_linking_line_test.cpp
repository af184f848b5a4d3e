/*
 * Checks the mesh a linking line builds from its points: the vertex and index counts, then
 * positions and texture coordinates. Lengths are written as multiples of the radius, which the
 * helper sets before it passes the points.
 */
#include <gtest/gtest.h>

#include "puzzle/screen/ui_linking_line.h"

namespace {

constexpr float kR = 10;

UILinkingLine Line(std::vector<engine::Vector2> points) {
  UILinkingLine line;
  line.SetRadius(kR);
  line.UpdatePoints(points);
  return line;
}

TEST(UILinkingLineTest, MeshSizesBySegmentLength) {
  struct Case {
    std::vector<engine::Vector2> points;
    size_t verts, indices;
  };
  // A long segment adds 10 vertices and 24 indices, a short one 8 and 12, so short then long gives
  // 18 and 36. The last segment counts one radius longer: 2.5 radii is short in the middle but
  // 3.5, and so long, at the end.
  const Case cases[] = {
      {{}, 0, 0},
      {{{0, 0}}, 0, 0},
      {{{0, 0}, {10 * kR, 0}}, 10, 24},                 // long
      {{{0, 0}, {1.5f * kR, 0}}, 8, 12},                // 2.5 radii once lengthened: short
      {{{0, 0}, {2.5f * kR, 0}, {5 * kR, 0}}, 18, 36},  // short, then long
      {{{0, 0}, {kR, 0}, {2 * kR, 0}}, 0, 0},           // too short both
  };
  for (const Case& c : cases) {
    UILinkingLine line = Line(c.points);
    EXPECT_EQ(line.Verts().size(), c.verts) << c.points.size();
    EXPECT_EQ(line.Indices().size(), c.indices) << c.points.size();
  }
}

TEST(UILinkingLineTest, LongLastSegmentRunsPastThePointToTheTextureEnd) {
  UILinkingLine line = Line({{0, 0}, {10 * kR, 0}});
  const auto& v = line.Verts();
  // The lengthened segment is 11 radii long and the mesh stays 0.34 radii inside both ends: 11 -
  // 0.34 = 10.66.
  EXPECT_NEAR(v[8].position.x, 10.66f * kR, 1e-3);
  EXPECT_NEAR(v[0].position.x, 0.34f * kR, 1e-3);
  EXPECT_FLOAT_EQ(v[0].position.y, kR * 0.5f);  // left of a band going right
  EXPECT_FLOAT_EQ(v[1].position.y, -kR * 0.5f);
  EXPECT_FLOAT_EQ(v[6].uv.x, 0.55f);
  EXPECT_FLOAT_EQ(v[9].uv.x, 1);
  EXPECT_FLOAT_EQ(v[9].uv.y, 1);
  // The two triangles share the edge 1-2 and run through it in opposite directions, so both face
  // the same side.
  EXPECT_EQ(std::vector<int>(line.Indices().begin(), line.Indices().begin() + 6),
            (std::vector<int>{0, 2, 1, 3, 1, 2}));
}

TEST(UILinkingLineTest, ShortSegmentsMeetAtTheMidpoint) {
  UILinkingLine last = Line({{0, 0}, {1.5f * kR, 0}});
  const auto& v = last.Verts();
  // Half of the lengthened 2.5 radii.
  const float mid = 1.25f * kR;
  EXPECT_NEAR(v[6].position.x, mid + 1.15f * kR, 1e-3);
  EXPECT_FLOAT_EQ(v[2].position.x, mid);
  EXPECT_FLOAT_EQ(v[4].position.x, mid);
  EXPECT_FLOAT_EQ(v[7].uv.x, 1);
  // A middle segment mirrors its texture back to 0 and shrinks both caps alike.
  UILinkingLine both = Line({{0, 0}, {2.5f * kR, 0}, {5 * kR, 0}});
  const auto& w = both.Verts();
  EXPECT_FLOAT_EQ(w[6].uv.x, 0);
  EXPECT_FLOAT_EQ(w[4].uv.x, 0.45f);
  // Ends equally far from the midpoint at 1.25 radii add up to 2.5.
  EXPECT_NEAR(w[0].position.x + w[6].position.x, 2.5f * kR, 1e-3);
  // The short segment takes vertices 0 to 7, so 16 is vertex 8 of the long one.
  EXPECT_FLOAT_EQ(w[16].uv.x, 1);  // the long last segment runs to the texture's end
}

}  // namespace
