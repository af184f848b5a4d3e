/*
 * Looks up a chapter's path lines by name and lists the fields read from scene data. The lookup
 * table stringToLines is not a visited field, so it must be filled at run time before Find
 * succeeds.
 */
#include "levelmap/map/map_lines.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

void MapLineRes::VisitFields(engine::Fields& fields) {
  fields.Value("lineName", lineName);
  fields.Value("percent", percent);
  fields.Value("lastPercent", lastPercent);
}

MapEditTool* MapLines::Find(std::string_view lineName) const {
  auto it = stringToLines.find(lineName);
  return it == stringToLines.end() ? nullptr : it->second.Get();
}

engine::SplineRenderer* MapLines::RendererOf(std::string_view lineName) const {
  MapEditTool* line = Find(lineName);
  return line ? line->GetRenderer() : nullptr;
}

void MapLines::VisitFields(engine::Fields& fields) {
  fields.Value("lines", lines);
  fields.Value("follower", follower);
}
