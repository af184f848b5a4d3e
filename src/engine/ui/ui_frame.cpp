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
  ++buildCount_;
}

void UiFrame::Layout() {
  Build();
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
  if (!FrameListServes()) {
    Build();
    builtInFrame_ = -1;
  }
  return list_;
}

}  // namespace engine
