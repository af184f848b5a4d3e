// UiFrame: the UI's share of the engine's frame. In the layout phase it lays out the root canvases and
// builds the frame's one draw list; the draw phase paints that list to the frame's target (the window,
// or an offscreen image for a screenshot), and the next frame's input raycasts use the same list, so
// a pointer hits what the player saw. A list asked for anywhere else (game code between phases, a
// test between frames) is built afresh unless the scene has not changed since (Scene::Revision): a
// frame where nothing moved, appeared or changed state lays out nothing and keeps the list.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Renderer;

class UiFrame final : public EngineService {
 public:
  explicit UiFrame(Engine& engine);
  ~UiFrame() override;
  static UiFrame& Get() { return Engine::Current().GetService<UiFrame>(); }

  // Drawing: each frame's draw phase paints to `target` (none: nothing is drawn). The target must
  // outlive its use; set none before it goes.
  void SetTarget(Renderer* target) { target_ = target; }
  Renderer* Target() const { return target_; }

  // The draw list that matches the scene as drawn (see above). Valid until the scene next changes.
  const std::vector<UiDrawItem>& DrawList();
  // Lists built since the engine started, for tests and benchmarks.
  int64_t BuildCount() const { return buildCount_; }

 private:
  void Layout();
  void Draw();
  void Build();
  bool FrameListServes() const;
  bool SceneUnchanged() const;

  Engine& engine_;
  Renderer* target_ = nullptr;
  std::vector<UiDrawItem> list_;
  int64_t builtInFrame_ = -1;     // the frame whose layout phase built list_; -1: built on demand
  uint64_t builtAtFreeCount_ = 0;
  uint64_t builtAtRevision_ = 0;
  bool built_ = false;
  int64_t buildCount_ = 0;
  int layoutHook_ = 0;
  int drawHook_ = 0;
};

}  // namespace engine
