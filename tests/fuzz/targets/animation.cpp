/*
 * Puts one input into a single resource file and loads it by the same path through three readers,
 * so text that one reader refuses can still reach the others.
 */
#include "engine/anim/animation_clip.h"
#include "engine/anim/skeleton_data.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/json_parse.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"

namespace fuzz {

// One text read as an animation clip, as an animator's controller and as skeleton data, each then played.
void FeedAnimation(std::span<const uint8_t> input) {
  // Written before the engine exists, so whatever the engine loads comes from this input.
  WriteBytes(ResourcesDir() / "Anim" / "fuzz.json", AsText(input));
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  if (std::optional<engine::AnimationClip> clip = engine::AnimationClip::Load("Anim/fuzz")) {
    engine::GameObject* target = engine::GameObject::Create("Target", nullptr);
    clip->Sample(*target, 0);
    // Start, middle and end cover both edges of the clip; the length comes from the input itself.
    clip->Sample(*target, clip->length * 0.5f);
    clip->Sample(*target, clip->length);
  }
  // This scene text is fixed and valid, so the result is dereferenced unchecked; the fuzzed part
  // is the controller it names.
  const engine::Json scene = *engine::ParseJson(R"({"name": "Animated", "components": [
      {"type": "Animator", "controller": "Anim/fuzz"}]})");
  engine::SceneFile::Build(scene, nullptr, "fuzz animator");
  engine::SkeletonData::Load("Anim/fuzz");
  engine->StepFrames(8);
}

}  // namespace fuzz
