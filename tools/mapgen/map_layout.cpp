/*
 * Turns a chapter plan into map positions: anchors along a winding line, one path per section,
 * then decorations and islands in the free space. The order is fixed by what each step reads:
 * paths need the anchors, percents need the measured spline, and the clearance test needs the
 * drawn curves, the width and the decorations placed so far. One generator supplies the phase
 * first and the islands last, so the seed alone decides what chance decides.
 */
#include "map_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/world/spline.h"
#include "levelgen/prng.h"

namespace mapgen {
namespace {

float Unit(levelgen::Prng& rng) { return static_cast<float>(rng.Below(1'000'000)) / 1'000'000.f; }
float Round3(float v) { return std::round(v * 1000) / 1000; }
engine::Vector2 Round3(engine::Vector2 v) { return {Round3(v.x), Round3(v.y)}; }

// Projects p on each segment and clamps to its ends. A segment of zero length counts as its start
// point, and a line of fewer than two points gives 1e30, farther than any limit.
float DistanceToPolyline(engine::Vector2 p, const std::vector<engine::Vector2>& line) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    engine::Vector2 a = line[i], d = line[i + 1] - a;
    float len2 = d.SqrLength();
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.f, 1.f) : 0.f;
    best = std::min(best, (a + d * t - p).Length());
  }
  return best;
}

}  // namespace

ChapterLayout LayOut(const ChapterPlan& plan, uint64_t seed) {
  levelgen::Prng rng(seed);
  ChapterLayout out;
  const float phase = Unit(rng) * 6.28f;
  const float startX = 3.2f;
  // The sines add up to 3.7 at most, so the clamp acts only if their amplitudes grow. Index -1
  // gives the lead-in point before the first anchor.
  auto winding = [&](int index) {
    float y = 2.6f * std::sin(phase + index * 0.85f) + 1.1f * std::sin(phase * 0.5f + index * 2.1f);
    return std::clamp(y, -4.2f, 4.2f);
  };
  int index = 0;
  engine::Vector2 previous{startX - 2.4f, winding(-1)};
  out.startPos = Round3(previous + engine::Vector2{-0.8f, 0});
  auto place = [&](bool chest, int line) {
    Anchor a;
    a.position = Round3(engine::Vector2{startX + index * kGroupSpacing, winding(index)});
    a.chest = chest;
    a.line = line;
    out.anchors.push_back(a);
    ++index;
  };
  for (size_t s = 0; s < plan.sections.size(); ++s) {
    const int line = static_cast<int>(s);
    for (int g = 0; g < plan.sections[s].groups; ++g) place(false, line);
    place(true, line);
  }
  if (plan.master) place(false, static_cast<int>(plan.sections.size()) - 1);

  // Paths: each through its anchors, starting where the previous one ended. Percents come from the
  // same arc-length measure the game draws with.
  engine::GameObject* holder = engine::GameObject::Create("mapgen_path");
  // The holder exists only to carry the spline; the samples are copied into `drawn` before it is
  // destroyed.
  auto* spline = holder->AddComponent<engine::Spline>();
  for (size_t s = 0; s < plan.sections.size(); ++s) {
    Path path;
    path.name = "line_" + std::to_string(s + 1);
    path.points.push_back(previous);
    std::vector<size_t> members;
    for (size_t i = 0; i < out.anchors.size(); ++i)
      if (out.anchors[i].line == static_cast<int>(s)) {
        members.push_back(i);
        path.points.push_back(out.anchors[i].position);
      }
    spline->SetPoints(path.points);
    const std::vector<float>& lengths = spline->SampleLengths();
    const float total = spline->Length();
    double last = 0;
    for (size_t k = 0; k < members.size(); ++k) {
      Anchor& a = out.anchors[members[k]];
      // points[0] is the previous path's end, so member k is point k + 1 and closes segment k + 1.
      // With three groups and a chest, the chest is k = 3, at sample 4 * kSamplesPerSegment, the
      // path's end.
      const float at = lengths[(k + 1) * engine::Spline::kSamplesPerSegment];
      a.percent = std::round(at / total * 1e6) / 1e6;
      a.lastPercent = last;
      last = a.percent;
    }
    previous = path.points.back();
    out.paths.push_back(std::move(path));
  }
  std::vector<engine::Vector2> drawn;
  for (const Path& p : out.paths) {
    spline->SetPoints(p.points);
    const std::vector<engine::Vector2>& samples = spline->Samples();
    drawn.insert(drawn.end(), samples.begin(), samples.end());
    drawn.push_back({1e9f, 1e9f});  // no segment joins two paths
  }
  engine::Destroy(holder);

  const engine::Vector2 last = out.anchors.empty() ? engine::Vector2{startX, 0} : out.anchors.back().position;
  out.width = Round3(last.x + 4.4f);
  out.endPos = Round3(engine::Vector2{last.x + 1.6f, last.y});
  out.comingSoon = Round3(engine::Vector2{last.x + 2.6f, std::clamp(last.y + 1.2f, -4.f, 4.f)});

  // Decorations beside the group they open, clear of every point and path.
  auto clear = [&](engine::Vector2 p, float fromPath, float fromPoint) {
    // Reads out.width and the growing out.decorations, so both must be current at each call.
    // Islands aren't compared with each other.
    if (p.y < -6.4f || p.y > 5.6f || p.x < 1.2f || p.x > out.width - 1.2f) return false;
    if (DistanceToPolyline(p, drawn) < fromPath) return false;
    for (const Anchor& a : out.anchors)
      if ((a.position - p).Length() < fromPoint) return false;
    for (const Placed& d : out.decorations)
      if ((d.position - p).Length() < 2.2f) return false;
    return true;
  };
  for (const ChapterPlan::Decoration& d : plan.decorations) {
    const engine::Vector2 at = out.anchors[std::clamp(d.anchor, 0, static_cast<int>(out.anchors.size()) - 1)].position;
    const float side = at.y > 0 ? -1.f : 1.f;
    // The fallback, 3 units towards y = 0, stays if none of the 40 candidates is clear, so every
    // decoration gets an entry, in plan order. The search takes the smallest dy first, then the
    // smallest shift sideways, then the preferred side.
    engine::Vector2 chosen = at + engine::Vector2{0, side * 3.f};
    bool found = false;
    for (float dy : {2.8f, 3.4f, 4.0f, 4.8f}) {
      for (float dx : {0.f, 0.8f, -0.8f, 1.6f, -1.6f}) {
        for (float s : {side, -side}) {
          engine::Vector2 p = at + engine::Vector2{dx, s * dy};
          if (clear(p, 1.5f, 1.9f)) chosen = p, found = true;
          if (found) break;
        }
        if (found) break;
      }
      if (found) break;
    }
    out.decorations.push_back({Round3(chosen), 0});
  }
  // Islands under each decoration, and a few more in open water.
  for (const Placed& d : out.decorations) out.islands.push_back({Round3(d.position + engine::Vector2{0, -0.55f}), 0});
  // A width of 40 asks for 6 extra islands and allows 18 tries, so a crowded map ends with fewer
  // instead of looping on.
  const int extra = static_cast<int>(out.width / 6);
  for (int i = 0; i < extra * 3 && static_cast<int>(out.islands.size()) < extra + static_cast<int>(out.decorations.size()); ++i) {
    engine::Vector2 p{1.5f + Unit(rng) * (out.width - 3), -6 + Unit(rng) * 11.5f};
    if (clear(p, 1.6f, 2.f)) out.islands.push_back({Round3(p), 1 + static_cast<int>(rng.Below(2))});
  }
  return out;
}

}  // namespace mapgen
