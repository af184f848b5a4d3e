/*
 * Turns keyframes into property values and puts them on a tree of objects. Sample finds each
 * track's object by path, asks Evaluate for the value at the given time and sets the matching
 * property. Load builds a clip from a JSON resource through the same VisitFields that describes
 * its saved form. Clips keep no playback time of their own, so one can be sampled at any time in
 * any order.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void AnimationEvent::VisitFields(Fields& fields) {
  fields.Value("time", time);
  fields.Value("name", name);
  fields.Value("value", value);
}

void AnimationTrack::VisitFields(Fields& fields) {
  fields.Value("path", path);
  fields.Value("property", property);
  fields.Value("keys", keys);
}

// Fixes how the flat keys are cut up: one time plus this many values per key. An unknown property
// counts as one value.
int AnimationTrack::Components(std::string_view property) {
  return property == "position" || property == "scale" ? 2 : 1;
}

// Keys must be in rising time order, as nothing sorts them. For "position" with keys 0, 10, 20, 1,
// 30, 40 the stride is 3, and time 0.5 lies halfway between two keys, giving 20, 30.
std::vector<float> AnimationTrack::Evaluate(float time) const {
  const size_t stride = 1 + static_cast<size_t>(Components(property));
  const size_t count = keys.size() / stride;
  std::vector<float> out(stride - 1, 0.f);
  // A track without one whole key gives zeros, and Sample applies them: a scale of 0, or an object
  // switched off.
  if (count == 0) return out;
  auto value = [&](size_t key, size_t c) { return keys[key * stride + 1 + c]; };
  size_t next = 0;
  while (next < count && keys[next * stride] <= time) ++next;
  // `next` is the first key later than `time`. With no key on one side, or for "active", a single
  // key's value is held instead of blended.
  if (next == 0 || next == count || property == "active") {
    size_t key = next == 0 ? 0 : next - 1;
    for (size_t c = 0; c + 1 < stride; ++c) out[c] = value(key, c);
    return out;
  }
  float t0 = keys[(next - 1) * stride], t1 = keys[next * stride];
  float u = t1 > t0 ? (time - t0) / (t1 - t0) : 1.f;
  for (size_t c = 0; c + 1 < stride; ++c) out[c] = value(next - 1, c) + (value(next, c) - value(next - 1, c)) * u;
  return out;
}

void AnimationClip::VisitFields(Fields& fields) {
  fields.Value("name", name);
  fields.Value("length", length);
  fields.Value("loop", loop);
  fields.Value("events", events);
  fields.Value("tracks", tracks);
}

// Tracks apply in order, so a later one on the same property wins. A path that finds nothing is
// skipped.
void AnimationClip::Sample(GameObject& root, float time) const {
  for (const AnimationTrack& track : tracks) {
    GameObject* target = track.path.empty() ? &root : root.Find(track.path);
    if (!target) continue;
    std::vector<float> v = track.Evaluate(time);
    Transform& t = target->transform();
    if (track.property == "position") {
      // Interface objects move by their anchored position; others keep their own z, since tracks
      // carry only x and y.
      if (auto* rect = dynamic_cast<RectTransform*>(&t)) rect->SetAnchoredPosition({v[0], v[1]});
      else t.SetLocalPosition({v[0], v[1], t.LocalPosition().z});
    } else if (track.property == "scale") {
      t.SetLocalScale({v[0], v[1], t.LocalScale().z});
    } else if (track.property == "rotation") {
      t.SetLocalRotation(v[0]);
    } else if (track.property == "alpha") {
      // A CanvasGroup is preferred over the object's own Graphic; with neither, the track does
      // nothing.
      if (auto* group = target->GetComponent<CanvasGroup>()) group->SetAlpha(v[0]);
      else if (auto* graphic = target->GetComponent<Graphic>()) graphic->SetAlpha(v[0]);
    } else if (track.property == "active") {
      target->SetActive(v[0] >= 0.5f);
    }
  }
}

std::optional<AnimationClip> AnimationClip::Load(std::string_view path) {
  Resources& resources = Engine::Current().GetResources();
  if (!resources.HasText(path)) {
    Log::Error("[Animation] clip not found: " + std::string(path));
    return std::nullopt;
  }
  Json j = resources.LoadJson(path).value_or(Json());
  if (!j.is_object()) {
    Log::Error("[Animation] clip " + std::string(path) + " is not a JSON object");
    return std::nullopt;
  }
  AnimationClip clip;
  SceneFile::ReadRecord(j, path, [&clip](Fields& f) { clip.VisitFields(f); });
  // Players look clips up by name, so a nameless one takes the last part of its path:
  // "Anim/pop_open" becomes "pop_open". Without a slash, rfind gives npos, npos + 1 wraps to 0,
  // and the whole path is used.
  if (clip.name.empty()) clip.name = std::string(path.substr(path.rfind('/') + 1));
  return clip;
}

}  // namespace engine
