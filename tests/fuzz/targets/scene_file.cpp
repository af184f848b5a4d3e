#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "fuzz/targets/feeds.h"
#include "fuzz/targets/scratch.h"

namespace fuzz {

// A dialog's scene file: read, built into live objects (components read their fields, references are
// resolved), run for a frame, copied, and destroyed.
void FeedSceneFile(std::span<const uint8_t> input) {
  WriteBytes(ResourcesDir() / "Dialogs" / "Fuzz_Dialog.prefab", AsText(input));
  std::unique_ptr<engine::Engine> engine = MakeEngine();
  engine::GameObject* root = engine->GetResources().Instantiate("Dialogs/Fuzz_Dialog");
  if (!root) return;
  engine->StepFrames(1);
  engine::Instantiate(*root, nullptr, false);
  engine->StepFrames(1);
}

}  // namespace fuzz
