// The UI polyline: bands through the points, joints, end caps past the ends, nothing for fewer than
// two points, and the mesh rebuilt when the points change.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_polyline.h"

namespace {

class UiPolylineTest : public testing_support::UiTest {
 protected:
  engine::UiMesh Mesh(engine::UiPolyline& line) {
    engine::UiMesh mesh;
    line.Populate(mesh);
    return mesh;
  }
  static size_t Quads(const engine::UiMesh& mesh) {
    size_t n = 0;
    for (const auto& b : mesh.batches) n += b.indices.size() / 6;
    return n;
  }
};

TEST_F(UiPolylineTest, SegmentsJointsAndCapsMakeTheBand) {
  auto* line = Node("Line", nullptr, {0, 0}, {400, 400}).gameObject().AddComponent<engine::UiPolyline>();
  line->SetThickness(20);
  struct Case {
    std::vector<engine::Vector2> points;
    bool caps;
    size_t quads;
  };
  const Case cases[] = {
      {{}, true, 0},
      {{{0, 0}}, true, 0},
      {{{0, 0}, {100, 0}}, false, 1},
      {{{0, 0}, {100, 0}}, true, 3},               // the segment and a cap at each end
      {{{0, 0}, {100, 0}, {100, 100}}, true, 5},   // two segments, one joint, two caps
      {{{0, 0}, {0, 0}}, true, 0},                  // a point twice draws nothing
  };
  for (const Case& c : cases) {
    line->SetEndCaps(c.caps);
    line->SetPoints(c.points);
    EXPECT_EQ(Quads(Mesh(*line)), c.quads) << c.points.size() << (c.caps ? " with caps" : "");
  }
}

TEST_F(UiPolylineTest, TheBandIsAsThickAsAskedAndTheCapsRunHalfAThicknessOn) {
  auto* line = Node("Line", nullptr, {0, 0}, {400, 400}).gameObject().AddComponent<engine::UiPolyline>();
  line->SetThickness(30);
  line->SetPoints({{-50, 0}, {50, 0}});
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& b : Mesh(*line).batches)
    for (const auto& v : b.vertices) {
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxY = std::max(maxY, v.position.y);
    }
  EXPECT_FLOAT_EQ(maxY - minY, 30);
  EXPECT_FLOAT_EQ(minX, -65);
  EXPECT_FLOAT_EQ(maxX, 65);
}

}  // namespace
