// Animation clips: a length, a loop switch, timed events and keyframed tracks that move, scale, turn,
// fade or switch objects of the animated tree. Game logic waits on clip lengths, so a clip always has
// one, tracks or not. Clips live inline in scene files or as resources ("Anim/pop_open" finds
// Anim/pop_open.json): {"name", "length", "loop", "events": [{"time", "name", "value"}],
//  "tracks": [{"path": "Panel", "property": "scale", "keys": [t, x, y, t, x, y]}]}.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Fields;
class GameObject;

struct AnimationEvent {
  float time = 0;
  std::string name;   // what listeners are told
  std::string value;  // a parameter, such as a sound name
  std::function<void()> call;  // added at run time; not saved
  void VisitFields(Fields& fields);
};

// One animated property of one object. Keys are flat: the time, then the value's components.
struct AnimationTrack {
  std::string path;      // from the animated object; empty: the object itself
  std::string property;  // "position" (x, y), "scale" (x, y), "rotation", "alpha", "active"
  std::vector<float> keys;
  void VisitFields(Fields& fields);

  static int Components(std::string_view property);
  // The value at `time`: clamped before the first and after the last key; "active" steps.
  std::vector<float> Evaluate(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  // Initialised here so clips written as {.name, .length, .loop} need not list them.
  std::vector<AnimationEvent> events{};
  std::vector<AnimationTrack> tracks{};
  void VisitFields(Fields& fields);

  // Sets every track's property on the tree under `root` at `time`.
  void Sample(GameObject& root, float time) const;
  // A clip resource by path, or nothing (with an error log) when missing or malformed.
  static std::optional<AnimationClip> Load(std::string_view path);
};

}  // namespace engine
