// A textured band through a list of points, for a line linking wheel letters: each segment starts and
// ends a little away from the letter centres, its end caps carry the ends of the texture, and the
// last segment runs on past the last point. It builds the mesh only; nothing draws it yet.
#pragma once

#include <vector>

#include "engine/core/math.h"

struct LinkingLineVertex {
  engine::Vector3 position;
  engine::Color color;
  engine::Vector2 uv;
};

class UILinkingLine {
 public:
  float widthRate = 1;             // band width in radii
  float startToCenterRate = 0.34f;  // where a band starts and ends, in radii from the point
  float endToCenterRate = 1.49f;    // where the end caps end
  float uvGap = 0.45f;              // texture u at which a cap gives way to the middle
  float mappingRate = 0.8f;         // how strongly a short segment's caps shrink
  engine::Color color{1, 1, 1, 1};

  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }

  void UpdatePoints(const std::vector<engine::Vector2>& points);
  const std::vector<LinkingLineVertex>& Verts() const { return verts_; }
  const std::vector<int>& Indices() const { return indices_; }
  // Raised on every rebuild: the graphic redraws its mesh when it changes.
  int Version() const { return version_; }

 private:
  void AddLong(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 n, engine::Vector2 w, bool last);
  void AddShort(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 n, engine::Vector2 w, float length, bool last);
  void AddPair(engine::Vector2 centre, engine::Vector2 w, float u);
  void AddQuad(int a);

  float radius_ = 0;
  std::vector<LinkingLineVertex> verts_;
  std::vector<int> indices_;
  int version_ = 0;
};
