// The path lines of a chapter map. MapEditTool marks a path object (its object's name is the path's
// name; the object also carries the spline and its renderer); MapLineRes sits on every anchor and
// says where along which path it lies; MapLines is the chapter object's registry of its paths, filled
// by the map scene manager when the chapter loads, with the follower that marks a growing path.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/world/spline_renderer.h"

class MapEditTool : public engine::Component {
 public:
  engine::Spline* GetSpline() const { return gameObject().GetComponent<engine::Spline>(); }
  engine::SplineRenderer* GetRenderer() const { return gameObject().GetComponent<engine::SplineRenderer>(); }
};

class MapLineRes : public engine::Component {
 public:
  std::string lineName;
  double percent = 0;
  double lastPercent = 0;

  void VisitFields(engine::Fields& fields) override;
};

class MapLines : public engine::Component {
 public:
  std::vector<engine::Ref<MapEditTool>> lines;
  std::map<std::string, engine::Ref<MapEditTool>, std::less<>> stringToLines;
  engine::Ref<engine::SplineFollower> follower;

  // The path's entry by name, or null.
  MapEditTool* Find(std::string_view lineName) const;
  engine::SplineRenderer* RendererOf(std::string_view lineName) const;

  void VisitFields(engine::Fields& fields) override;
};
