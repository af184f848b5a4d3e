#include "engine/ui/ui_frame.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/world/frame_renderer.h"

namespace engine {

UiFrame::UiFrame(Engine& engine) : engine_(engine) {
  layoutHook_ = engine_.AddFrameHook(FramePhase::Layout, [this] { Layout(); });
  drawHook_ = engine_.AddFrameHook(FramePhase::Draw, [this] { Draw(); });
}

UiFrame::~UiFrame() {
  engine_.RemoveFrameHook(layoutHook_);
  engine_.RemoveFrameHook(drawHook_);
}

void UiFrame::Build() {
  list_ = CollectUiDrawList(engine_.GetScene());  // lays out the root canvases first
  builtAtFreeCount_ = engine_.GetScene().FreeCount();
  builtAtRevision_ = engine_.GetScene().Revision();  // after the layout the build ran
  built_ = true;
  ++buildCount_;
}

// Every change that can alter the list or its layout raises the revision; what it does not cover
// (colours, sprites, text) the painter reads from the graphics each frame.
bool UiFrame::SceneUnchanged() const {
  const Scene& scene = engine_.GetScene();
  return built_ && scene.Revision() == builtAtRevision_ && scene.FreeCount() == builtAtFreeCount_;
}

void UiFrame::Layout() {
  if (!SceneUnchanged()) Build();
  builtInFrame_ = engine_.GetTime().frameCount;
}

void UiFrame::Draw() {
  if (target_) FrameRenderer::RenderFrame(engine_.GetScene(), list_, *target_);
}

// The list of a layout phase serves the rest of that frame (layout, draw) and the next frame's input
// phase, which runs before any handler could change the scene; nothing freed since, so no pointer in
// it dangles.
bool UiFrame::FrameListServes() const {
  if (builtInFrame_ < 0 || engine_.GetScene().FreeCount() != builtAtFreeCount_) return false;
  const std::optional<FramePhase> phase = engine_.RunningPhase();
  const int64_t frame = engine_.GetTime().frameCount;
  if (phase == FramePhase::Layout || phase == FramePhase::Draw) return frame == builtInFrame_;
  return phase == FramePhase::Input && frame == builtInFrame_ + 1;
}

const std::vector<UiDrawItem>& UiFrame::DrawList() {
  if (!SceneUnchanged() && !FrameListServes()) {
    Build();
    builtInFrame_ = -1;
  }
  return list_;
}

}  // namespace engine
